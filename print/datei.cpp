#include "print/datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <system_error>

namespace quorvel {

Systemaufrufe::Systemaufrufe() : schreibe(::write), sync(::fsync), schliesse(::close), umbenenne(::rename) {}

std::string systemfehler(int nr) {
    switch (nr) {
        case EACCES:
        case EPERM:
            return "keine Berechtigung";
        case ENOSPC:
            return "kein Platz mehr auf dem Gerät";
        case EDQUOT:
            return "Speicherkontingent überschritten";
        case EROFS:
            return "das Dateisystem ist nur lesbar";
        case ENOENT:
            return "Datei oder Verzeichnis nicht gefunden";
        case ENOTDIR:
            return "ist kein Verzeichnis";
        case EISDIR:
            return "ist ein Verzeichnis";
        case ELOOP:
            return "zu viele Ebenen symbolischer Links";
        case ENAMETOOLONG:
            return "Dateiname zu lang";
        case EIO:
            return "Ein-/Ausgabefehler";
        case EBADF:
            return "ungültiger Dateideskriptor";
        case EPIPE:
            return "die Gegenseite hat die Leitung geschlossen";
        case ETXTBSY:
            return "die Datei ist in Benutzung";
        case EFBIG:
            return "die Datei wird zu groß";
        default:
            return std::strerror(nr);
    }
}

namespace {

namespace fs = std::filesystem;

// Temporary files not yet in place, for the signal handler to remove. The handler takes a name
// out before it removes the file, the writer before it frees the name: whoever gets it owns it.
constexpr std::size_t plaetze = 64;
std::array<std::atomic<char*>, plaetze> offeneDateien{};
std::atomic<const char*> programmname{"quorvel"};

void schreibeStderr(const char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0) {
        const ssize_t w = ::write(2, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

extern "C" void beiSignal(int nr) {
    const int gesichert = errno;
    bool entfernt = false;
    for (auto& platz : offeneDateien)
        if (char* name = platz.exchange(nullptr)) {
            ::unlink(name);
            entfernt = true;
        }
    if (entfernt) {
        schreibeStderr(programmname.load());
        schreibeStderr(nr == SIGINT    ? ": unterbrochen (SIGINT)"
                       : nr == SIGTERM ? ": beendet (SIGTERM)"
                                       : ": beendet (SIGHUP)");
        schreibeStderr(", die Ausgabedateien bleiben, wie sie waren\n");
    }
    // The default action ends the process, with the status a shell reads as this signal.
    ::signal(nr, SIG_DFL);
    ::raise(nr);
    errno = gesichert;
}

// Only where the signal would end the program anyway: an ignored one stays ignored, a handler
// of the caller's stays. Looked at for every new file, since the caller may have changed them.
void signaleEinrichten() {
    static std::mutex sperre;
    const std::lock_guard gesperrt(sperre);
    for (const int nr : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction alt {};
        if (::sigaction(nr, nullptr, &alt) != 0 || alt.sa_handler != SIG_DFL) continue;
        struct sigaction neu {};
        neu.sa_handler = beiSignal;
        sigemptyset(&neu.sa_mask);
        for (const int andere : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&neu.sa_mask, andere);
        ::sigaction(nr, &neu, nullptr);
    }
}

char* anmelden(const fs::path& p) {
    signaleEinrichten();
    char* name = ::strdup(p.c_str());
    if (!name) return nullptr;
    for (auto& platz : offeneDateien) {
        char* leer = nullptr;
        if (platz.compare_exchange_strong(leer, name)) return name;
    }
    std::free(name);  // more at once than the handler keeps: this one it cannot remove
    return nullptr;
}

void abmelden(char*& name) {
    if (!name) return;
    for (auto& platz : offeneDateien) {
        char* erwartet = name;
        if (platz.compare_exchange_strong(erwartet, nullptr)) {
            std::free(name);
            break;
        }
    }
    name = nullptr;
}

enum class Art {
    Neu,         // no file yet: a new one is written beside it and renamed
    Datei,       // an ordinary file: likewise, with the old file's mode and owner
    Direkt,      // a device or FIFO: written into
    Deskriptor,  // a descriptor the program has open: written through it
};

struct Ziel {
    Art art = Art::Neu;
    fs::path pfad;  // Neu, Datei: the destination with every link resolved; Direkt: as given
    int fd = -1;    // Deskriptor
    struct stat alt {};
};

fs::path ordnerVon(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

// The descriptor a name stands for: /dev/stdout, /dev/stderr, /dev/stdin, /dev/fd/N,
// /proc/self/fd/N; -1 for any other name.
int deskriptorVon(const fs::path& p) {
    const std::string s = p.lexically_normal().string();
    if (s == "/dev/stdin") return 0;
    if (s == "/dev/stdout") return 1;
    if (s == "/dev/stderr") return 2;
    for (const std::string_view vorne : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!s.starts_with(vorne)) continue;
        const std::string_view zahl = std::string_view(s).substr(vorne.size());
        int fd = -1;
        const auto [ende, fehler] = std::from_chars(zahl.data(), zahl.data() + zahl.size(), fd);
        if (fehler == std::errc() && ende == zahl.data() + zahl.size() && !zahl.empty() && fd >= 0) return fd;
    }
    return -1;
}

std::string deskriptor(int fd, Ziel& z) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1) return "Deskriptor " + std::to_string(fd) + ": " + systemfehler(errno);
    if ((flags & O_ACCMODE) == O_RDONLY)
        return "Deskriptor " + std::to_string(fd) + " ist nicht zum Schreiben geöffnet";
    struct stat st {};
    if (::fstat(fd, &st) != 0) return systemfehler(errno);
    if (S_ISDIR(st.st_mode)) return systemfehler(EISDIR);
    z = {Art::Deskriptor, {}, fd, st};
    return {};
}

// Follows the links from `ziel` to the last name (`letzter`), at most 40; a name for a
// descriptor on the way ends the walk there (`fd`). The reason when a link cannot be followed.
std::string folgeVerweisen(const fs::path& ziel, fs::path& letzter, int& fd) {
    letzter = ziel;
    for (int schritte = 0;; ++schritte) {
        if ((fd = deskriptorVon(letzter)) >= 0) return {};
        struct stat l {};
        if (::lstat(letzter.c_str(), &l) != 0 || !S_ISLNK(l.st_mode)) return {};
        if (schritte == 40) return systemfehler(ELOOP);
        std::error_code fehler;
        const fs::path weiter = fs::read_symlink(letzter, fehler);
        if (fehler) return systemfehler(fehler.value());
        letzter = weiter.is_absolute() ? weiter : ordnerVon(letzter) / weiter;
    }
}

// What writing `ziel` means, or why it cannot be written.
std::string bestimme(const fs::path& ziel, Ziel& z) {
    if (!ziel.has_filename()) return "kein Dateiname";
    // A name for an open descriptor, also behind links of the user's: the descriptor itself is
    // written, never the file it leads to (which a rename would replace).
    fs::path letzter;
    int fd = -1;
    const std::string verweisfehler = folgeVerweisen(ziel, letzter, fd);
    if (fd >= 0) return deskriptor(fd, z);
    struct stat st {};
    if (::stat(ziel.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "ist ein Verzeichnis";
        if (S_ISSOCK(st.st_mode)) return "ist ein Socket";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
            z = {Art::Direkt, ziel, -1, st};
            return ::access(ziel.c_str(), W_OK) == 0 ? "" : systemfehler(errno);
        }
        if (!S_ISREG(st.st_mode)) return "ist keine gewöhnliche Datei";
        std::error_code fehler;
        fs::path echt = fs::canonical(ziel, fehler);
        if (fehler) return systemfehler(fehler.value());
        if (::access(echt.c_str(), W_OK) != 0) return systemfehler(errno);
        z = {Art::Datei, std::move(echt), -1, st};
    } else {
        if (errno != ENOENT) return systemfehler(errno);
        // Nothing there, or a link to a name that does not exist yet: the file goes where the
        // last link points.
        if (!verweisfehler.empty()) return verweisfehler;
        const fs::path& p = letzter;
        if (!p.has_filename()) return "kein Dateiname";
        std::error_code fehler;
        const fs::path ordner = fs::canonical(ordnerVon(p), fehler);
        if (fehler) return systemfehler(fehler.value());
        z = {Art::Neu, ordner / p.filename(), -1, {}};
    }
    // The new file is made beside the target.
    const fs::path ordner = z.pfad.parent_path();
    if (::access(ordner.c_str(), W_OK | X_OK) != 0)
        return "Ordner \"" + ordner.string() + "\": " + systemfehler(errno);
    return {};
}

bool dieselbe(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool gleich(const Ziel& a, const Ziel& b) {
    if ((a.art == Art::Neu) != (b.art == Art::Neu)) return false;
    if (a.art == Art::Neu) return a.pfad == b.pfad;
    return dieselbe(a.alt, b.alt);
}

// The input a target is, by its file (so also through a link or a hard link): its name, or empty.
std::string alsEingabe(const struct stat& ziel, std::span<const fs::path> eingaben) {
    if (!S_ISREG(ziel.st_mode)) return {};
    for (const fs::path& e : eingaben) {
        struct stat st {};
        if (::stat(e.c_str(), &st) == 0 && S_ISREG(st.st_mode) && dieselbe(st, ziel)) return e.string();
    }
    return {};
}

Dateifehler bestimmeAlle(std::span<const fs::path> ziele, std::span<const fs::path> eingaben,
                         std::vector<Ziel>& z) {
    z.assign(ziele.size(), {});
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        if (std::string grund = bestimme(ziele[i], z[i]); !grund.empty()) return {i, grund};
        for (std::size_t j = 0; j < i; ++j)
            if (gleich(z[i], z[j])) return {i, "dieselbe Datei wie \"" + ziele[j].string() + "\""};
        if (z[i].art != Art::Neu)
            if (const std::string e = alsEingabe(z[i].alt, eingaben); !e.empty())
                return {i, "ist die Eingabedatei \"" + e + "\""};
    }
    return {};
}

std::string schreibeAlles(int fd, std::string_view inhalt, const Systemaufrufe& sys) {
    while (!inhalt.empty()) {
        const ssize_t n = sys.schreibe(fd, inhalt.data(), inhalt.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return systemfehler(errno);
        if (n == 0) return systemfehler(EIO);
        inhalt.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

mode_t neueRechte() {
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// A short name beside the target: the target's own name may already take all 255 bytes.
fs::path freierName(const fs::path& ordner, std::mt19937& zufall) {
    static constexpr char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".qv";
    for (int i = 0; i < 8; ++i) name += zeichen[zufall() % (sizeof zeichen - 1)];
    return ordner / name;
}

bool ersetzbar(Art a) { return a == Art::Neu || a == Art::Datei; }

}  // namespace

struct Schreibvorgang::Zustand {
    std::vector<fs::path> namen, eingaben;
    Systemaufrufe sys;
    std::vector<Ziel> ziele;
    struct Offen {
        int fd = -1;
        bool offen = false;  // opened (fd may be the caller's descriptor)
        fs::path neu;        // the new file beside an ordinary target, until it is in place
        char* angemeldet = nullptr;
        bool bereit = false;  // a new file on disk and closed
    };
    std::vector<Offen> offen;
    bool geprueft = false;
    Dateifehler fehler;  // the first failure; every later call answers with it
    bool fertig = false;

    Dateifehler scheitern(std::size_t i, std::string grund) {
        if (!fehler) fehler = {i, std::move(grund)};
        return fehler;
    }

    Dateifehler pruefe() {
        if (!geprueft) {
            geprueft = true;
            if (Dateifehler f = bestimmeAlle(namen, eingaben, ziele)) fehler = f;
            offen.resize(ziele.size());
        }
        return fehler;
    }

    // Closes in any case; the close's own failure counts (NFS reports a full disk there).
    std::string schliesse(Offen& o, std::string grund) {
        if (o.fd >= 0 && sys.schliesse(o.fd) != 0 && grund.empty()) grund = systemfehler(errno);
        o.fd = -1;
        return grund;
    }

    std::string oeffne(std::size_t i) {
        Offen& o = offen[i];
        const Ziel& z = ziele[i];
        o.offen = true;
        if (z.art == Art::Deskriptor) {
            o.fd = z.fd;
            return {};
        }
        if (z.art == Art::Direkt) {
            // No O_CREAT: had the device gone meanwhile, no ordinary file takes its place.
            o.fd = ::open(z.pfad.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            return o.fd < 0 ? systemfehler(errno) : std::string();
        }
        std::string vorlage = (z.pfad.parent_path() / ".qvXXXXXX").native();
        o.fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
        if (o.fd < 0) return systemfehler(errno);
        o.neu = vorlage;
        o.angemeldet = anmelden(o.neu);
        mode_t rechte = neueRechte();
        if (z.art == Art::Datei) {
            rechte = z.alt.st_mode & 07777;
            if (::fchown(o.fd, z.alt.st_uid, z.alt.st_gid) != 0) {
                // Keeping the owner takes root or being the owner; the group, belonging to it.
                // What the system refuses stays the writer's.
                [[maybe_unused]] const int nurGruppe = ::fchown(o.fd, static_cast<uid_t>(-1), z.alt.st_gid);
            }
        }
        return ::fchmod(o.fd, rechte) != 0 ? systemfehler(errno) : std::string();
    }

    Dateifehler schreibe(std::size_t i, std::string_view stueck) {
        if (pruefe()) return fehler;
        if (i >= ziele.size()) return scheitern(i, "keine solche Ausgabe");
        if (fertig) return scheitern(i, "die Ausgabe ist schon abgeschlossen");
        if (!offen[i].offen)
            if (std::string grund = oeffne(i); !grund.empty()) return scheitern(i, std::move(grund));
        if (std::string grund = schreibeAlles(offen[i].fd, stueck, sys); !grund.empty())
            return scheitern(i, std::move(grund));
        return {};
    }

    // The new files complete: on disk and closed, not yet in their places.
    Dateifehler dateienFertig() {
        if (pruefe()) return fehler;
        for (std::size_t i = 0; i < ziele.size(); ++i) {
            if (!ersetzbar(ziele[i].art) || offen[i].bereit) continue;
            Offen& o = offen[i];
            o.bereit = true;
            std::string grund = o.offen ? std::string() : oeffne(i);
            // On disk before it replaces the old file, which a crash would otherwise take along.
            if (grund.empty() && sys.sync(o.fd) != 0) grund = systemfehler(errno);
            grund = schliesse(o, std::move(grund));
            if (!grund.empty()) return scheitern(i, std::move(grund));
        }
        return {};
    }

    Dateifehler geraeteFertig() {
        for (std::size_t i = 0; i < ziele.size(); ++i) {
            const Ziel& z = ziele[i];
            if (ersetzbar(z.art)) continue;
            Offen& o = offen[i];
            if (!o.offen)
                if (std::string grund = oeffne(i); !grund.empty()) return scheitern(i, std::move(grund));
            if (z.art == Art::Deskriptor) continue;  // the caller's to close
            std::string grund;
            if (S_ISBLK(z.alt.st_mode) && sys.sync(o.fd) != 0) grund = systemfehler(errno);
            grund = schliesse(o, std::move(grund));
            if (!grund.empty()) return scheitern(i, std::move(grund));
        }
        return {};
    }

    Dateifehler umbenennen() {
        std::vector<std::size_t> reihe;
        for (std::size_t i = 0; i < ziele.size(); ++i)
            if (ersetzbar(ziele[i].art)) reihe.push_back(i);
        // Every replaced file but the last keeps a second name until all are in place, so that
        // a failed rename can put the earlier ones back.
        std::vector<fs::path> alte(ziele.size());
        std::mt19937 zufall(std::random_device{}());
        std::vector<std::size_t> ersetzt;
        Dateifehler f;
        for (std::size_t k = 0; k < reihe.size() && !f; ++k) {
            const std::size_t i = reihe[k];
            const Ziel& z = ziele[i];
            if (z.art == Art::Datei && k + 1 < reihe.size()) {
                for (int versuch = 0; versuch < 100; ++versuch) {
                    const fs::path name = freierName(z.pfad.parent_path(), zufall);
                    if (::link(z.pfad.c_str(), name.c_str()) == 0) {
                        alte[i] = name;
                        break;
                    }
                    if (errno != EEXIST) break;
                }
            }
            if (sys.umbenenne(offen[i].neu.c_str(), z.pfad.c_str()) != 0) {
                f = {i, systemfehler(errno)};
                for (const std::size_t j : ersetzt) {
                    if (ziele[j].art == Art::Neu) {
                        ::unlink(ziele[j].pfad.c_str());
                    } else if (!alte[j].empty() && ::rename(alte[j].c_str(), ziele[j].pfad.c_str()) == 0) {
                        alte[j].clear();
                    }
                }
                break;
            }
            abmelden(offen[i].angemeldet);
            offen[i].neu.clear();
            ersetzt.push_back(i);
        }
        for (const fs::path& p : alte)
            if (!p.empty()) ::unlink(p.c_str());
        if (f) return scheitern(f.ausgabe, f.grund);
        return {};
    }

    Dateifehler abschliessen() {
        if (pruefe()) return fehler;
        if (fertig) return {};
        if (Dateifehler f = dateienFertig()) return f;
        if (Dateifehler f = geraeteFertig()) return f;
        if (Dateifehler f = umbenennen()) return f;
        fertig = true;
        return {};
    }

    ~Zustand() {
        for (std::size_t i = 0; i < offen.size(); ++i) {
            Offen& o = offen[i];
            if (o.fd >= 0 && ziele[i].art != Art::Deskriptor) ::close(o.fd);
            if (!o.neu.empty()) ::unlink(o.neu.c_str());
            abmelden(o.angemeldet);
        }
    }
};

Schreibvorgang::Schreibvorgang(std::vector<fs::path> ziele, std::vector<fs::path> eingaben,
                               const Systemaufrufe& aufrufe)
    : z_(std::make_unique<Zustand>()) {
    z_->namen = std::move(ziele);
    z_->eingaben = std::move(eingaben);
    z_->sys = aufrufe;
}

Schreibvorgang::~Schreibvorgang() = default;

Dateifehler Schreibvorgang::pruefe() { return z_->pruefe(); }

Dateifehler Schreibvorgang::schreibe(std::size_t ausgabe, std::string_view stueck) {
    return z_->schreibe(ausgabe, stueck);
}

Dateifehler Schreibvorgang::abschliessen() { return z_->abschliessen(); }

Dateifehler pruefeZiele(std::span<const fs::path> ziele, std::span<const fs::path> eingaben) {
    std::vector<Ziel> z;
    return bestimmeAlle(ziele, eingaben, z);
}

std::string eingabeAlsAusgabe(int fd, std::span<const fs::path> eingaben) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return alsEingabe(st, eingaben);
}

Dateifehler schreibeDateien(std::span<const Ausgabe> ausgaben, const Systemaufrufe& sys) {
    std::vector<fs::path> namen;
    for (const Ausgabe& a : ausgaben) namen.push_back(a.ziel);
    Schreibvorgang::Zustand z;
    z.namen = std::move(namen);
    z.sys = sys;
    if (Dateifehler f = z.pruefe()) return f;
    // First every new file complete, then every device, then the renames: up to the renames a
    // failure has replaced nothing, and no device has been written while a file could fail.
    for (std::size_t i = 0; i < ausgaben.size(); ++i)
        if (ersetzbar(z.ziele[i].art))
            if (Dateifehler f = z.schreibe(i, ausgaben[i].inhalt)) return f;
    if (Dateifehler f = z.dateienFertig()) return f;
    for (std::size_t i = 0; i < ausgaben.size(); ++i)
        if (!ersetzbar(z.ziele[i].art))
            if (Dateifehler f = z.schreibe(i, ausgaben[i].inhalt)) return f;
    return z.abschliessen();
}

std::string schreibeDatei(const fs::path& ziel, std::string_view inhalt, const Systemaufrufe& aufrufe) {
    const Ausgabe a{ziel, inhalt};
    return schreibeDateien(std::span(&a, 1), aufrufe).grund;
}

void setzeProgrammname(const char* name) { programmname = name; }

std::string schreibeVoll(int fd, std::string_view text) {
    static const Systemaufrufe system;
    return schreibeAlles(fd, text, system);
}

int zwischendatei() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string ordner = tmp && *tmp ? tmp : "/tmp";
    int fd = ::open(ordner.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    // A file system without unnamed files: a name that is removed at once.
    std::string vorlage = ordner + "/.qvXXXXXX";
    fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(vorlage.c_str());
    return fd;
}

}  // namespace quorvel
