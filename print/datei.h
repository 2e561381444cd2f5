#pragma once
// The one way the program writes a file. An ordinary file is written beside its target and
// replaces it only when complete, with the old file's mode and owner; a device or FIFO is
// written into directly; nothing else is ever replaced. A symbolic link is followed: the link
// stays, its destination gets the file. A failure leaves the old target as it was.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quorvel {

// The system calls whose failure the writing must notice; tests replace one to make it fail.
struct Systemaufrufe {
    std::function<ssize_t(int, const void*, std::size_t)> schreibe;  // write(2)
    std::function<int(int)> sync;                                    // fsync(2)
    std::function<int(int)> schliesse;                               // close(2)
    std::function<int(const char*, const char*)> umbenenne;          // rename(2)
    Systemaufrufe();
};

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

// Whether every target can be written, and no file is named twice (also through another
// spelling or a link), without writing anything. Writability follows the system's own rules
// for the real user (root may write a read-only file).
Dateifehler pruefeZiele(std::span<const std::filesystem::path> ziele);

// Writes every output or none: all new files are complete and every device written before
// the first target is replaced; when anything fails, the new files are removed and the
// targets already replaced get their old files back (where the file system has hard links).
Dateifehler schreibeDateien(std::span<const Ausgabe> ausgaben, const Systemaufrufe& aufrufe = {});

// One output: an empty string when written, else the reason.
std::string schreibeDatei(const std::filesystem::path& ziel, std::string_view inhalt,
                          const Systemaufrufe& aufrufe = {});

}  // namespace quorvel
