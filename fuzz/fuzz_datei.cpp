// Any byte string, read as a set of output files of one run and a system call that fails, is
// written through the one routine that writes files, in a fresh folder. Checked: when it
// reports success, every target holds exactly its content (a link stays a link and its
// destination gets the file, an existing file keeps its mode, a device is still a device);
// when it reports a failure, every old file is as it was and no new one is left; never is a
// stray file left in the folder, and a file named twice is refused before anything is written.
//
// One line an output, "<art><n>:<inhalt>" (<n> one digit), with <art>:
//   n  a new file "n<n>"               r  an existing file "r<n>" (mode by n: 644, 600, 444)
//   l  a link "l<n>" to the file "zl<n>"  h  a link "h<n>" to "zh<n>", which does not exist
//   v  a folder "v<n>"                 o  "fehlt/o<n>" in a folder that does not exist
//   g  a null device "g<n>"            s  a socket "s<n>"
// and a line "!<aufruf><k>" makes the k-th call of write (w), fsync (s), close (c) or rename (u)
// fail. The same <art><n> twice names one file twice.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "print/datei.h"

namespace fs = std::filesystem;
using namespace quorvel;

namespace {

[[noreturn]] void verletzt(const std::string& was) {
    std::fprintf(stderr, "verletzt: %s\n", was.c_str());
    std::abort();
}

std::string lies(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
}

void schreibe(const fs::path& p, std::string_view text, mode_t rechte) {
    std::ofstream(p, std::ios::binary) << text;
    ::chmod(p.c_str(), rechte);
}

struct Vorher {
    std::string inhalt;
    mode_t rechte = 0;
};

// Every regular file below the folder and what it held, links not followed.
std::map<std::string, Vorher> bestand(const fs::path& ordner) {
    std::map<std::string, Vorher> b;
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        b[fs::relative(e.path(), ordner).string()] = {lies(e.path()), st.st_mode & 07777};
    }
    return b;
}

struct Ausgang {
    char art;
    int n;
    std::string inhalt;
};

class Ordner {
public:
    Ordner() {
        const char* tmp = std::getenv("TMPDIR");
        std::string muster = std::string(tmp && *tmp ? tmp : "/tmp") + "/quorvel-datei-XXXXXX";
        if (!::mkdtemp(muster.data())) verletzt("kein Ordner");
        pfad = muster;
    }
    ~Ordner() {
        std::error_code egal;
        fs::remove_all(pfad, egal);
    }
    fs::path pfad;
};

std::string name(const Ausgang& a) { return std::string(1, a.art) + std::to_string(a.n); }

// Creates what an output names and returns its path.
fs::path lege(const fs::path& ordner, const Ausgang& a) {
    const std::string d = name(a), z = "z" + d;
    const fs::path p = ordner / d;
    std::error_code egal;
    switch (a.art) {
        case 'r':
            if (!fs::exists(p)) schreibe(p, "alt " + d, a.n % 3 == 0 ? 0644 : a.n % 3 == 1 ? 0600 : 0444);
            return p;
        case 'l':
        case 'h':
            if (!fs::is_symlink(p)) {
                if (a.art == 'l') schreibe(ordner / z, "alt " + z, 0640);
                fs::create_symlink(z, p, egal);
            }
            return p;
        case 'v':
            fs::create_directory(p, egal);
            return p;
        case 'o':
            return ordner / "fehlt" / d;
        case 'g':
            // A null device of its own, so that a fault can never replace the system's.
            if (!fs::exists(p) && ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return "/dev/null";
            return p;
        case 's': {
            if (fs::exists(p)) return p;
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            if (p.native().size() < sizeof adresse.sun_path) {
                std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", p.c_str());
                (void)::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
            }
            ::close(s);
            return p;
        }
        default:
            return p;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
    std::vector<Ausgang> ausgaenge;
    char aufruf = 0;
    int bei = 0;
    while (!eingabe.empty()) {
        const auto ende = eingabe.find('\n');
        const std::string_view zeile = eingabe.substr(0, ende);
        eingabe = ende == std::string_view::npos ? std::string_view{} : eingabe.substr(ende + 1);
        if (zeile.size() >= 2 && zeile[0] == '!') {
            aufruf = zeile[1];
            bei = zeile.size() > 2 ? (zeile[2] - '0') % 10 : 1;
            continue;
        }
        if (zeile.size() < 2 || std::string_view("nrlhvogs").find(zeile[0]) == std::string_view::npos)
            continue;
        if (ausgaenge.size() == 3) break;
        const auto doppelpunkt = zeile.find(':');
        ausgaenge.push_back(
            {zeile[0], (zeile[1] - '0') % 10,
             std::string(doppelpunkt == std::string_view::npos ? "" : zeile.substr(doppelpunkt + 1))});
    }
    if (ausgaenge.empty()) return 0;

    Ordner ordner;
    std::vector<fs::path> ziele;
    std::set<std::string> namen;
    bool doppelt = false;
    for (const Ausgang& a : ausgaenge) {
        ziele.push_back(lege(ordner.pfad, a));
        // Writing the null device twice harms nothing; any other file named twice would be
        // written over by the other output.
        doppelt = (!namen.insert(name(a)).second && a.art != 'g') || doppelt;
    }
    const auto vorher = bestand(ordner.pfad);

    Systemaufrufe sys;
    int zaehler = 0;
    const auto scheitert = [&](char welcher) { return aufruf == welcher && ++zaehler == bei; };
    const Systemaufrufe echt;
    sys.schreibe = [&](int fd, const void* p, std::size_t n) -> ssize_t {
        if (scheitert('w')) return errno = ENOSPC, -1;
        return echt.schreibe(fd, p, n);
    };
    sys.sync = [&](int fd) { return scheitert('s') ? (errno = EIO, -1) : echt.sync(fd); };
    sys.schliesse = [&](int fd) {
        const int r = echt.schliesse(fd);
        return scheitert('c') ? (errno = EIO, -1) : r;
    };
    sys.umbenenne = [&](const char* a, const char* b) {
        return scheitert('u') ? (errno = EXDEV, -1) : echt.umbenenne(a, b);
    };

    const Dateifehler geprueft = pruefeZiele(ziele);
    if (doppelt && !geprueft) verletzt("eine Datei unter zwei Namen nicht abgelehnt");
    std::vector<Ausgabe> ausgaben;
    for (std::size_t i = 0; i < ziele.size(); ++i) ausgaben.push_back({ziele[i], ausgaenge[i].inhalt});
    const Dateifehler fehler = geprueft ? geprueft : schreibeDateien(ausgaben, sys);

    for (std::size_t i = 0; i < ausgaenge.size(); ++i) {
        const Ausgang& a = ausgaenge[i];
        if ((a.art == 'l' || a.art == 'h') && !fs::is_symlink(ziele[i])) verletzt("Verweis ersetzt");
        if (a.art == 'g' && !fs::is_character_file(ziele[i])) verletzt("Gerät ersetzt");
        if (a.art == 's' && fs::exists(ziele[i]) && !fs::is_socket(ziele[i])) verletzt("Socket ersetzt");
    }
    const auto nachher = bestand(ordner.pfad);
    if (fehler) {
        if (nachher.size() != vorher.size()) verletzt("nach einem Fehler neue Dateien: " + fehler.grund);
        for (const auto& [name, alt] : vorher) {
            const auto jetzt = nachher.find(name);
            if (jetzt == nachher.end() || jetzt->second.inhalt != alt.inhalt ||
                jetzt->second.rechte != alt.rechte)
                verletzt(name + " nach einem Fehler verändert: " + fehler.grund);
        }
        return 0;
    }
    // Success: every output where it belongs, nothing else new.
    std::set<std::string> erwartet;
    for (const auto& [name, alt] : vorher) erwartet.insert(name);
    for (std::size_t i = 0; i < ausgaenge.size(); ++i) {
        const Ausgang& a = ausgaenge[i];
        if (a.art == 'g') continue;
        if (a.art == 'v' || a.art == 'o' || a.art == 's') verletzt("ungültiges Ziel geschrieben");
        const std::string ort = (a.art == 'l' || a.art == 'h' ? "z" : "") + name(a);
        erwartet.insert(ort);
        const auto jetzt = nachher.find(ort);
        if (jetzt == nachher.end() || jetzt->second.inhalt != a.inhalt)
            verletzt(ort + " hält nicht seinen Inhalt");
        const auto alt = vorher.find(ort);
        if (alt != vorher.end() && alt->second.rechte != jetzt->second.rechte)
            verletzt(ort + " mit anderen Rechten");
    }
    if (nachher.size() != erwartet.size()) verletzt("fremde Dateien im Ordner");
    return 0;
}
