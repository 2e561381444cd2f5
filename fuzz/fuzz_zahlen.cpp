// For any byte string: istZahl and zahlAusText agree, nothing crashes, and every text written
// for the value read reads back to the value it shows.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numfmt/zahlen.h"

using namespace quorvel;

namespace {

void pruefe(bool bedingung) {
    if (!bedingung) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    double wert = 0;
    bool gelesen = true;
    try {
        wert = zahlAusText(text);
    } catch (const KeineZahl&) {
        gelesen = false;
    }
    pruefe(gelesen == istZahl(text));
    if (!gelesen) return 0;

    const std::string z = zahlText(wert);
    pruefe(zahlText(zahlAusText(z)) == z);
    for (int dezimalen : {0, 2}) {
        const std::string w = waehrungsText(wert, dezimalen);
        pruefe(waehrungsText(zahlAusText(w), dezimalen) == w);
    }
    const std::string m = musterText(wert, "##,##0.00");
    pruefe(musterText(zahlAusText(m), 2) == m);
    return 0;
}
