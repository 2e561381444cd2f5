#include "print/datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

namespace quorvel {

Systemaufrufe::Systemaufrufe() : schreibe(::write), sync(::fsync), schliesse(::close), umbenenne(::rename) {}

namespace {

namespace fs = std::filesystem;

std::string systemfehler(int nr) { return std::strerror(nr); }

enum class Art {
    Neu,     // no file yet: a new one is written beside it and renamed
    Datei,   // an ordinary file: likewise, with the old file's mode and owner
    Direkt,  // a device or FIFO: written into
};

struct Ziel {
    Art art = Art::Neu;
    fs::path pfad;  // Neu, Datei: the destination with every link resolved; Direkt: as given
    struct stat alt {};
};

fs::path ordnerVon(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

// What writing `ziel` means, or why it cannot be written.
std::string bestimme(const fs::path& ziel, Ziel& z) {
    if (!ziel.has_filename()) return "kein Dateiname";
    struct stat st {};
    if (::stat(ziel.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "ist ein Verzeichnis";
        if (S_ISSOCK(st.st_mode)) return "ist ein Socket";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
            z = {Art::Direkt, ziel, st};
            return ::access(ziel.c_str(), W_OK) == 0 ? "" : systemfehler(errno);
        }
        if (!S_ISREG(st.st_mode)) return "ist keine gewöhnliche Datei";
        std::error_code fehler;
        fs::path echt = fs::canonical(ziel, fehler);
        if (fehler) return fehler.message();
        if (::access(echt.c_str(), W_OK) != 0) return systemfehler(errno);
        z = {Art::Datei, std::move(echt), st};
    } else {
        if (errno != ENOENT) return systemfehler(errno);
        // Nothing there, or a link to a name that does not exist yet: the file goes where the
        // last link points.
        fs::path p = ziel;
        for (int schritte = 0;; ++schritte) {
            struct stat l {};
            if (::lstat(p.c_str(), &l) != 0 || !S_ISLNK(l.st_mode)) break;
            if (schritte == 40) return systemfehler(ELOOP);
            std::error_code fehler;
            const fs::path weiter = fs::read_symlink(p, fehler);
            if (fehler) return fehler.message();
            p = weiter.is_absolute() ? weiter : ordnerVon(p) / weiter;
        }
        if (!p.has_filename()) return "kein Dateiname";
        std::error_code fehler;
        const fs::path ordner = fs::canonical(ordnerVon(p), fehler);
        if (fehler) return fehler.message();
        z = {Art::Neu, ordner / p.filename(), {}};
    }
    // The new file is made beside the target.
    const fs::path ordner = z.pfad.parent_path();
    if (::access(ordner.c_str(), W_OK | X_OK) != 0)
        return "Ordner \"" + ordner.string() + "\": " + systemfehler(errno);
    return {};
}

bool gleich(const Ziel& a, const Ziel& b) {
    if ((a.art == Art::Neu) != (b.art == Art::Neu)) return false;
    if (a.art == Art::Neu) return a.pfad == b.pfad;
    return a.alt.st_dev == b.alt.st_dev && a.alt.st_ino == b.alt.st_ino;
}

Dateifehler bestimmeAlle(std::span<const fs::path> ziele, std::vector<Ziel>& z) {
    z.assign(ziele.size(), {});
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        if (std::string grund = bestimme(ziele[i], z[i]); !grund.empty()) return {i, grund};
        for (std::size_t j = 0; j < i; ++j)
            if (gleich(z[i], z[j])) return {i, "dieselbe Datei wie \"" + ziele[j].string() + "\""};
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

// Closes in any case; the close's own failure counts (NFS reports a full disk there).
std::string schliesse(int fd, std::string grund, const Systemaufrufe& sys) {
    if (sys.schliesse(fd) != 0 && grund.empty()) grund = systemfehler(errno);
    return grund;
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

// The complete new file beside an ordinary target, written and on disk, not yet in its place.
std::string vorbereiten(const Ziel& z, std::string_view inhalt, fs::path& neu, const Systemaufrufe& sys) {
    std::string vorlage = (z.pfad.parent_path() / ".qvXXXXXX").native();
    const int fd = ::mkostemp(vorlage.data(), O_CLOEXEC);
    if (fd < 0) return systemfehler(errno);
    neu = vorlage;
    mode_t rechte = neueRechte();
    if (z.art == Art::Datei) {
        rechte = z.alt.st_mode & 07777;
        if (::fchown(fd, z.alt.st_uid, z.alt.st_gid) != 0) {
            // Keeping the owner takes root or being the owner; the group, belonging to it. What
            // the system refuses stays the writer's.
            [[maybe_unused]] const int nurGruppe = ::fchown(fd, static_cast<uid_t>(-1), z.alt.st_gid);
        }
    }
    std::string grund;
    if (::fchmod(fd, rechte) != 0) grund = systemfehler(errno);
    if (grund.empty()) grund = schreibeAlles(fd, inhalt, sys);
    // On disk before it replaces the old file, which a crash would otherwise take along.
    if (grund.empty() && sys.sync(fd) != 0) grund = systemfehler(errno);
    return schliesse(fd, std::move(grund), sys);
}

std::string direkt(const Ziel& z, std::string_view inhalt, const Systemaufrufe& sys) {
    // No O_CREAT: had the device gone meanwhile, no ordinary file takes its place.
    const int fd = ::open(z.pfad.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return systemfehler(errno);
    std::string grund = schreibeAlles(fd, inhalt, sys);
    if (grund.empty() && S_ISBLK(z.alt.st_mode) && sys.sync(fd) != 0) grund = systemfehler(errno);
    return schliesse(fd, std::move(grund), sys);
}

// Removes the files it holds unless they were handed on.
struct Aufraeumen {
    std::vector<fs::path> pfade;
    ~Aufraeumen() {
        for (const fs::path& p : pfade)
            if (!p.empty()) ::unlink(p.c_str());
    }
};

}  // namespace

Dateifehler pruefeZiele(std::span<const fs::path> ziele) {
    std::vector<Ziel> z;
    return bestimmeAlle(ziele, z);
}

Dateifehler schreibeDateien(std::span<const Ausgabe> ausgaben, const Systemaufrufe& sys) {
    std::vector<fs::path> namen;
    for (const Ausgabe& a : ausgaben) namen.push_back(a.ziel);
    std::vector<Ziel> ziele;
    if (Dateifehler f = bestimmeAlle(namen, ziele)) return f;

    // First every new file complete, then every device, then the renames: up to the renames
    // a failure has replaced nothing.
    Aufraeumen neu;
    neu.pfade.resize(ausgaben.size());
    for (std::size_t i = 0; i < ausgaben.size(); ++i) {
        if (ziele[i].art == Art::Direkt) continue;
        if (std::string grund = vorbereiten(ziele[i], ausgaben[i].inhalt, neu.pfade[i], sys); !grund.empty())
            return {i, grund};
    }
    for (std::size_t i = 0; i < ausgaben.size(); ++i) {
        if (ziele[i].art != Art::Direkt) continue;
        if (std::string grund = direkt(ziele[i], ausgaben[i].inhalt, sys); !grund.empty()) return {i, grund};
    }

    std::vector<std::size_t> reihe;
    for (std::size_t i = 0; i < ausgaben.size(); ++i)
        if (ziele[i].art != Art::Direkt) reihe.push_back(i);
    // Every replaced file but the last keeps a second name until all are in place, so that a
    // failed rename can put the earlier ones back.
    Aufraeumen alte;
    alte.pfade.resize(ausgaben.size());
    std::mt19937 zufall(std::random_device{}());
    std::vector<std::size_t> ersetzt;
    for (std::size_t k = 0; k < reihe.size(); ++k) {
        const std::size_t i = reihe[k];
        const Ziel& z = ziele[i];
        if (z.art == Art::Datei && k + 1 < reihe.size()) {
            for (int versuch = 0; versuch < 100; ++versuch) {
                const fs::path name = freierName(z.pfad.parent_path(), zufall);
                if (::link(z.pfad.c_str(), name.c_str()) == 0) {
                    alte.pfade[i] = name;
                    break;
                }
                if (errno != EEXIST) break;
            }
        }
        if (sys.umbenenne(neu.pfade[i].c_str(), z.pfad.c_str()) != 0) {
            const Dateifehler f{i, systemfehler(errno)};
            for (const std::size_t j : ersetzt) {
                if (ziele[j].art == Art::Neu) {
                    ::unlink(ziele[j].pfad.c_str());
                } else if (!alte.pfade[j].empty() &&
                           ::rename(alte.pfade[j].c_str(), ziele[j].pfad.c_str()) == 0) {
                    alte.pfade[j].clear();
                }
            }
            return f;
        }
        neu.pfade[i].clear();
        ersetzt.push_back(i);
    }
    return {};
}

std::string schreibeDatei(const fs::path& ziel, std::string_view inhalt, const Systemaufrufe& aufrufe) {
    const Ausgabe a{ziel, inhalt};
    return schreibeDateien(std::span(&a, 1), aufrufe).grund;
}

}  // namespace quorvel
