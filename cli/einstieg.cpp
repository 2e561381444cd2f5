// quorvel-rechner: a plain computation runs here, without the toolkit; a call with --bild or
// --drucken is handed, arguments unchanged, to quorvel-rechner-qt, which runs the same
// computation and draws with Qt. The helper lies beside this program (the build tree) or in
// ../libexec/quorvel/ (an installed tree); its path comes from this program's own place, never
// from the environment or the arguments.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/rechner.h"
#include "print/datei.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* helfer = "quorvel-rechner-qt";

}  // namespace

int main(int argc, char** argv) {
    quorvel::standardstroemeBelegen();
    quorvel::setzeProgrammname("quorvel-rechner");
    const std::vector<std::string_view> argumente(argv + 1, argv + argc);
    if (!quorvel::brauchtQt(argumente)) return quorvel::rechner(argumente, std::cout, std::cerr);

    std::error_code fehler;
    const fs::path ich = fs::read_symlink("/proc/self/exe", fehler);
    int grund = fehler ? fehler.value() : ENOENT;
    if (!fehler) {
        for (const fs::path& ort :
             {ich.parent_path() / helfer, ich.parent_path() / "../libexec/quorvel" / helfer}) {
            ::execv(ort.c_str(), argv);
            // Only a missing helper is worth looking for elsewhere.
            grund = errno;
            if (grund != ENOENT) break;
        }
    }
    std::cerr << "quorvel-rechner: --bild und --drucken brauchen " << helfer << ": " << std::strerror(grund)
              << "\n";
    return 2;
}
