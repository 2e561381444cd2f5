// Any byte string, read as a sequence of user actions on one window model (see fensterlauf.h):
// nothing crashes, no handler throws, and every check of the run holds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/fensterlauf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const quorvel::Laufbericht bericht =
        quorvel::fensterlauf(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    if (!bericht.fehler.empty()) {
        std::fprintf(stderr, "fensterlauf: %s\n", bericht.fehler.c_str());
        std::abort();
    }
    return 0;
}
