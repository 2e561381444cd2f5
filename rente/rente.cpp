#include "rente/rente.h"

#include <array>
#include <string_view>

namespace quorvel {

namespace {

constexpr double grenzanteil = 62;       // share of the ceiling, in percent, from which the rate falls
constexpr double grundsatz = 1.09;       // yearly rate in percent up to that share
constexpr double abfall = 0.0075;        // fall of the rate per percentage point above it
constexpr double jahreBis65 = 45;        // from the 20th year of life
constexpr double rentenfaktor = 0.8611;
constexpr double eigenanteil = 8.75;     // health and care insurance, percent of the gross pension

struct Zeile {
    std::string_view brutto, eigen, netto;
    double wenigerJahre;
    double abschlag;  // reduction factor for retiring early
};

// Retirement at 65, 64, 63, 62. The row 64 counts two years fewer, not one.
constexpr std::array<Zeile, 4> zeilen{{
    {"Text4", "Text7", "Text10", 0, 1},
    {"Text5", "Text8", "Text11", 2, 0.928},
    {"Text6", "Text9", "Text12", 3, 0.892},
    {"Text14", "Text15", "Text16", 3, 0.82},
}};

std::string euro(double wert) { return waehrungsText(wert, 0); }

bool einkommenFehlt(const Felder& f) {
    const std::string& t = f.text("Text1");
    // The amount as shown with two decimals: 0,004 counts as nothing.
    return t.empty() || !istZahl(t) || zahlAusText(musterText(t)) == 0;
}

bool jahreUngueltig(const Felder& f) {
    const std::string& t = f.text("Text3");
    return !istZahl(t) || zahlAusText(t) < 0;
}

}  // namespace

void schaetzeRente(Felder& f, Meldungsport& port, const Rentengebiet& gebiet) {
    if (einkommenFehlt(f)) meldung(port, "Bitte geben Sie bei Bruttoeinkünfte eine gültige Zahl ein", symbolKeins);
    if (einkommenFehlt(f)) f.setze("Text1", "0");
    if (jahreUngueltig(f))
        meldung(port, "Bitte geben Sie bei sozialversicherungsfreie Zeit eine gültige Zahl ein, mindstens 0",
                symbolKeins);
    if (jahreUngueltig(f)) f.setze("Text3", "0");

    versuche([&] {
        if (f.zahl("Text1") > gebiet.monatsgrenze) f.setze("Text1", zahlText(gebiet.monatsgrenze));
    });

    // Values never assigned count as 0, as everywhere in the window.
    double e = 0, s = 0;
    versuche([&] { e = f.zahl("Text1") * 12; });
    versuche([&] {
        s = e / gebiet.jahresgrenze * 100;
        f.setze("Label2", zahlText(s));
    });
    versuche([&] {
        // The test reads the share as the label shows it; the formula takes the exact one.
        bool faellt = true;  // an unreadable label lets the guarded branch run
        versuche([&] { faellt = f.zahl("Label2") >= grenzanteil; });
        const double r = faellt ? (grundsatz - (s - grenzanteil) * abfall) / 100 : grundsatz / 100;
        f.setze("Label1", zahlText(r));
    });

    double n = 0;
    versuche([&] { n = jahreBis65 - f.zahl("Text3"); });

    for (const Zeile& z : zeilen)
        versuche([&] {
            const double r = f.zahl("Label1");
            f.setze(z.brutto, euro(e * r * (n - z.wenigerJahre) * rentenfaktor * z.abschlag / 12));
        });
    for (const Zeile& z : zeilen)
        versuche([&] { f.setze(z.eigen, euro(f.zahl(z.brutto) * (eigenanteil / 100))); });
    for (const Zeile& z : zeilen) versuche([&] { f.setze(z.netto, euro(f.zahl(z.brutto) - f.zahl(z.eigen))); });

    // Reduced earning capacity from the net pension at 63; the widows' pensions from that.
    versuche([&] { f.setze("Text13", euro(f.zahl("Text12") / 101 * 100)); });
    versuche([&] { f.setze("Text17", euro(f.zahl("Text13") / 2)); });
    versuche([&] { f.setze("Text18", euro(f.zahl("Text13") * (60.0 / 100))); });
    versuche([&] { f.setze("Text28", euro(f.zahl("Text13") * (55.0 / 100))); });
    versuche([&] { f.setze("Text29", euro(f.zahl("Text13") * (25.0 / 100))); });
}

}  // namespace quorvel
