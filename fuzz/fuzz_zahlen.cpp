// For any byte string: istZahl and zahlAusText agree and nothing crashes. For the value read
// (unless it lies so near the largest double that no text can show it),
// every text zahlText, waehrungsText and musterText write has the form of its kind, reads back
// to exactly the value it shows (rounding included), lies within the rounding of the value, and
// writes itself again.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numfmt/zahlen.h"

using namespace quorvel;

namespace {

void pruefe(bool bedingung, const char* was, std::string_view text) {
    if (bedingung) return;
    std::fprintf(stderr, "verletzt: %s bei \"%.*s\"\n", was, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool ziffer(char c) { return c >= '0' && c <= '9'; }

// The value a written text shows, read another way than zahlAusText does: drop the grouping
// points and the currency, turn the comma into a point and let strtod read it.
double gezeigt(std::string_view text) {
    std::string c;
    for (char z : text) {
        if (z == '.' || z == ' ') continue;
        if (z == ',')
            c += '.';
        else if (z == 'E')
            c += 'e';
        else if (z == '-' || z == '+' || ziffer(z))
            c += z;
        else
            break;  // the "€"
    }
    return std::strtod(c.c_str(), nullptr);
}

// "-1.234.567,89": an optional minus, groups of three digits after the first group of one to
// three without a leading zero, and `dezimalen` decimals after a comma.
bool gruppiertesFormat(std::string_view t, int dezimalen) {
    if (t.starts_with('-')) t.remove_prefix(1);
    const auto komma = t.find(',');
    std::string_view ganz = t.substr(0, komma);
    if (dezimalen == 0) {
        if (komma != std::string_view::npos) return false;
    } else {
        if (komma == std::string_view::npos) return false;
        const std::string_view bruch = t.substr(komma + 1);
        if (bruch.size() != static_cast<std::size_t>(dezimalen)) return false;
        for (char z : bruch)
            if (!ziffer(z)) return false;
    }
    if (ganz.empty() || ganz.size() % 4 == 0 || (ganz.size() > 1 && ganz[0] == '0')) return false;
    // From the right: three digits, a point, three digits, ...
    for (std::size_t i = 0; i < ganz.size(); ++i) {
        const bool punkt = (ganz.size() - 1 - i) % 4 == 3;
        if (punkt ? ganz[i] != '.' : !ziffer(ganz[i])) return false;
    }
    return true;
}

bool nullText(std::string_view t) { return gezeigt(t) == 0; }

// How far a text of `dezimalen` decimals may lie from the value: half a unit of the last
// decimal, after the value has been cut to its 15 significant digits, and the smallest step
// of a double.
double spielraum(double wert, int dezimalen) {
    return 0.5 * std::pow(10.0, -dezimalen) + std::fabs(wert) * 1e-14 + 5e-324;
}

void pruefeGruppiert(double wert, const std::string& text, int dezimalen, bool waehrung) {
    std::string_view t = text;
    if (waehrung) {
        pruefe(t.ends_with(" \xE2\x82\xAC"), "Währungstext endet auf \" €\"", text);
        t.remove_suffix(4);
    }
    pruefe(gruppiertesFormat(t, dezimalen), "gruppierte Form", text);
    const double gelesen = zahlAusText(text);
    pruefe(gelesen == gezeigt(text), "liest den gezeigten Wert", text);
    pruefe(std::fabs(gelesen - wert) <= spielraum(wert, dezimalen), "gerundet an der richtigen Stelle", text);
    pruefe(!(t.starts_with('-') && nullText(t)), "keine negative Null", text);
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
    pruefe(gelesen == istZahl(text), "istZahl stimmt mit zahlAusText überein", text);
    if (!gelesen) return 0;
    pruefe(std::isfinite(wert), "endlicher Wert", text);

    // Next to the largest double, the 15 digits round up beyond the range of numbers: then no
    // form can show the value, and nowhere else.
    std::string z;
    try {
        z = zahlText(wert);
    } catch (const ZuGross&) {
        pruefe(std::fabs(wert) > 1.7976931348623e308, "ZuGross nur am Rand des Zahlenbereichs", text);
        for (int dezimalen : {0, 2}) {
            bool zuGross = false;
            try {
                waehrungsText(wert, dezimalen);
            } catch (const ZuGross&) {
                zuGross = true;
            }
            pruefe(zuGross, "waehrungsText zeigt, was zahlText nicht zeigen kann", text);
        }
        return 0;
    }
    pruefe(zahlAusText(z) == gezeigt(z), "zahlText liest den gezeigten Wert", z);
    pruefe(std::fabs(zahlAusText(z) - wert) <= std::fabs(wert) * 1e-14 + 5e-324, "zahlText auf 15 Stellen",
           z);
    pruefe(zahlText(zahlAusText(z)) == z, "zahlText schreibt sich wieder", z);
    pruefe(z.find('.') == std::string::npos, "zahlText ohne Gruppierung", z);

    for (int dezimalen : {0, 2}) {
        const std::string w = waehrungsText(wert, dezimalen);
        pruefeGruppiert(wert, w, dezimalen, true);
        pruefe(waehrungsText(zahlAusText(w), dezimalen) == w, "waehrungsText schreibt sich wieder", w);
        pruefe(waehrungsText(text, dezimalen) == w, "waehrungsText aus dem Text wie aus dem Wert", w);
    }
    const std::string m = musterText(wert, "##,##0.00");
    pruefeGruppiert(wert, m, 2, false);
    pruefe(musterText(zahlAusText(m), 2) == m, "musterText schreibt sich wieder", m);
    pruefe(musterText(text, "##,##0.00") == m, "musterText aus dem Text wie aus dem Wert", m);
    return 0;
}
