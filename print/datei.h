#pragma once
// The one way the program writes a file. An ordinary file is written beside its target and
// replaces it only when complete, with the old file's mode and owner; a device or FIFO is
// written into directly; an open descriptor named as /dev/stdout, /dev/fd/N or
// /proc/self/fd/N is written through that descriptor (so that `>>` appends); nothing else is
// ever replaced. A symbolic link is followed: the link stays, its destination gets the file.
// A failure leaves the old target as it was. A file the call reads is never an output.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// The system calls whose failure the writing must notice; tests replace one to make it fail.
struct Systemaufrufe {
    std::function<ssize_t(int, const void*, std::size_t)> schreibe;  // write(2)
    std::function<int(int)> sync;                                    // fsync(2)
    std::function<int(int)> schliesse;                               // close(2)
    std::function<int(const char*, const char*)> umbenenne;          // rename(2)
    Systemaufrufe();
};

// The text of a system error number: German for the errors a user meets writing or reading a
// file, the system's own text otherwise.
std::string systemfehler(int nummer);

struct Ausgabe {
    std::filesystem::path ziel;  // the name as given, bytes as the shell passed them
    std::string_view inhalt;
};

// Which output failed and why (an empty reason: none failed).
struct Dateifehler {
    std::size_t ausgabe = 0;
    std::string grund;
    explicit operator bool() const { return !grund.empty(); }
};

// Whether every target can be written, no file is named twice (also through another spelling
// or a link) and none is one of `eingaben` (the files the call reads; also through a link, a
// hard link or a descriptor), without writing anything. Writability follows the system's own
// rules for the real user (root may write a read-only file).
Dateifehler pruefeZiele(std::span<const std::filesystem::path> ziele,
                        std::span<const std::filesystem::path> eingaben = {});

// Whether the open descriptor `fd` writes into one of `eingaben` (as `>> input` would):
// the input's name then, else empty.
std::string eingabeAlsAusgabe(int fd, std::span<const std::filesystem::path> eingaben);

// Several outputs written in pieces, all or none: each ordinary target gets a new file beside
// it, renamed over it only when every output is complete and on disk; devices, FIFOs and
// descriptors are written as the pieces come. Until abschliessen() has succeeded nothing is
// replaced; a run that fails or ends before (the object destroyed, or SIGINT, SIGTERM or SIGHUP
// arriving) removes its new files and leaves every target as it was. A target is opened when
// its first piece (or abschliessen) comes, so that a FIFO is not waited for before there is
// something to write.
class Schreibvorgang {
public:
    Schreibvorgang(std::vector<std::filesystem::path> ziele, std::vector<std::filesystem::path> eingaben = {},
                   const Systemaufrufe& aufrufe = {});
    ~Schreibvorgang();
    Schreibvorgang(const Schreibvorgang&) = delete;
    Schreibvorgang& operator=(const Schreibvorgang&) = delete;

    // The check of pruefeZiele; the other calls fail with its answer.
    Dateifehler pruefe();
    // Appends to output i.
    Dateifehler schreibe(std::size_t ausgabe, std::string_view stueck);
    // Every output complete: the new files on disk and closed, then renamed into place (the
    // earlier ones put back when a later rename fails).
    Dateifehler abschliessen();

private:
    friend Dateifehler schreibeDateien(std::span<const Ausgabe>, const Systemaufrufe&);
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

// Writes every output or none: all new files are complete and every device written before
// the first target is replaced; when anything fails, the new files are removed and the
// targets already replaced get their old files back (where the file system has hard links).
Dateifehler schreibeDateien(std::span<const Ausgabe> ausgaben, const Systemaufrufe& aufrufe = {});

// One output: an empty string when written, else the reason.
std::string schreibeDatei(const std::filesystem::path& ziel, std::string_view inhalt,
                          const Systemaufrufe& aufrufe = {});

// All of `text` to the descriptor at its offset, a short or interrupted write resumed: an
// empty string, else the reason.
std::string schreibeVoll(int fd, std::string_view text);

// A scratch file without a name in $TMPDIR (else /tmp), read and written by the caller, gone
// with its descriptor: -1 with errno when none can be made.
int zwischendatei();

// The program's name in the one line that says a signal ended a write ("quorvel-rechner").
void setzeProgrammname(const char* name);

}  // namespace quorvel
