#include "print/datei.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace quorvel {

namespace {

// Removes the new file unless it has become the target.
class NeueDatei {
public:
    explicit NeueDatei(std::filesystem::path pfad) : pfad_(std::move(pfad)) {}
    ~NeueDatei() {
        std::error_code egal;
        if (!uebernommen_) std::filesystem::remove(pfad_, egal);
    }
    NeueDatei(const NeueDatei&) = delete;
    NeueDatei& operator=(const NeueDatei&) = delete;
    const std::filesystem::path& pfad() const { return pfad_; }
    void uebernommen() { uebernommen_ = true; }

private:
    std::filesystem::path pfad_;
    bool uebernommen_ = false;
};

}  // namespace

std::string ersetzeDatei(const std::filesystem::path& ziel,
                         const std::function<std::string(const std::filesystem::path& neu)>& schreibe) {
    namespace fs = std::filesystem;
    if (!ziel.has_filename()) return "kein Dateiname";
    std::error_code fehler;
    if (fs::is_directory(ziel, fehler)) return "ist ein Verzeichnis";

    // Beside the target, so that renaming replaces it in one step on the same file system.
    const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
    fs::path pfad;
    for (int n = 0;; ++n) {
        pfad = ordner / ("." + ziel.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(n) +
                         ".tmp");
        // "x": only a file that did not exist yet, so no one else's file is overwritten.
        if (std::FILE* f = std::fopen(pfad.c_str(), "wx")) {
            std::fclose(f);
            break;
        }
        const int nr = errno;
        // Only a name that is taken is worth another try.
        if (nr != EEXIST || n == 99) return std::strerror(nr);
    }
    NeueDatei neu(pfad);

    if (std::string grund = schreibe(neu.pfad()); !grund.empty()) return grund;
    fs::rename(neu.pfad(), ziel, fehler);
    if (fehler) return fehler.message();
    neu.uebernommen();
    return {};
}

}  // namespace quorvel
