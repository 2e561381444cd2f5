#include "rente/rente.h"

#include <array>
#include <string_view>

namespace quorvel {

namespace {

constexpr double grenzanteil = 62;  // share of the ceiling, in percent, from which the rate falls
constexpr double grundsatz = 1.09;  // yearly rate in percent up to that share
constexpr double abfall = 0.0075;   // fall of the rate per percentage point above it
constexpr double jahreBis65 = 45;   // from the 20th year of life
constexpr double rentenfaktor = 0.8611;
constexpr double eigenanteil = 8.75;  // health and care insurance, percent of the gross pension

struct Zeile {
    std::string_view brutto, eigen, netto;
    double wenigerJahre;
    double abschlag;  // reduction factor for retiring early
};

// Retirement at 65, 64, 63, 62. The row 64 counts two years fewer, not one.
constexpr std::array<Zeile, 4> stufen{{
    {"Text4", "Text7", "Text10", 0, 1},
    {"Text5", "Text8", "Text11", 2, 0.928},
    {"Text6", "Text9", "Text12", 3, 0.892},
    {"Text14", "Text15", "Text16", 3, 0.82},
}};

std::string_view euro(double wert, Zahlpuffer& p) { return waehrungsText(wert, 0, p); }

bool einkommenFehlt(const Felder& f, const Rentenfelder& rf) {
    if (!f.istZahl(rf.text1)) return true;
    // The amount as shown with two decimals: 0,004 counts as nothing.
    Zahlpuffer p;
    return zahlAusText(musterText(f.zahl(rf.text1), 2, p)) == 0;
}

bool jahreUngueltig(const Felder& f, const Rentenfelder& rf) {
    return !f.istZahl(rf.text3) || f.zahl(rf.text3) < 0;
}

}  // namespace

Rentenfelder::Rentenfelder(const Felder& f)
    : text1(f.griff("Text1")),
      text3(f.griff("Text3")),
      label1(f.griff("Label1")),
      label2(f.griff("Label2")),
      text13(f.griff("Text13")),
      text17(f.griff("Text17")),
      text18(f.griff("Text18")),
      text28(f.griff("Text28")),
      text29(f.griff("Text29")) {
    for (std::size_t i = 0; i < stufen.size(); ++i)
        zeilen[i] = {f.griff(stufen[i].brutto), f.griff(stufen[i].eigen), f.griff(stufen[i].netto)};
}

void schaetzeRente(Felder& f, Meldungsport& port, const Rentengebiet& gebiet) {
    schaetzeRente(f, Rentenfelder(f), port, gebiet);
}

void schaetzeRente(Felder& f, const Rentenfelder& rf, Meldungsport& port, const Rentengebiet& gebiet) {
    Zahlpuffer p;
    if (einkommenFehlt(f, rf))
        meldung(port, "Bitte geben Sie bei Bruttoeinkünfte eine gültige Zahl ein", symbolKeins);
    if (einkommenFehlt(f, rf)) f.setze(rf.text1, "0");
    if (jahreUngueltig(f, rf))
        meldung(port, "Bitte geben Sie bei sozialversicherungsfreie Zeit eine gültige Zahl ein, mindstens 0",
                symbolKeins);
    if (jahreUngueltig(f, rf)) f.setze(rf.text3, "0");

    if (f.istZahl(rf.text1) && f.zahl(rf.text1) > gebiet.monatsgrenze)
        f.setze(rf.text1, zahlText(gebiet.monatsgrenze, p));

    // Values never assigned count as 0, as everywhere in the window.
    double e = 0, s = 0;
    if (f.istZahl(rf.text1)) e = f.zahl(rf.text1) * 12;
    s = e / gebiet.jahresgrenze * 100;
    f.setze(rf.label2, zahlText(s, p));
    {
        // The test reads the share as the label shows it; the formula takes the exact one.
        // An unreadable label lets the guarded branch run.
        const bool faellt = !f.istZahl(rf.label2) || f.zahl(rf.label2) >= grenzanteil;
        const double r = faellt ? (grundsatz - (s - grenzanteil) * abfall) / 100 : grundsatz / 100;
        f.setze(rf.label1, zahlText(r, p));
    }

    double n = 0;
    if (f.istZahl(rf.text3)) n = jahreBis65 - f.zahl(rf.text3);

    const auto zahlen = [&](Griff a, Griff b = Griff()) {
        return f.istZahl(a) && (!b.gueltig() || f.istZahl(b));
    };
    for (std::size_t i = 0; i < stufen.size(); ++i)
        if (zahlen(rf.label1)) {
            const double r = f.zahl(rf.label1);
            const Zeile& z = stufen[i];
            f.setze(rf.zeilen[i].brutto,
                    euro(e * r * (n - z.wenigerJahre) * rentenfaktor * z.abschlag / 12, p));
        }
    for (const Rentenfelder::Zeile& z : rf.zeilen)
        if (zahlen(z.brutto)) f.setze(z.eigen, euro(f.zahl(z.brutto) * (eigenanteil / 100), p));
    for (const Rentenfelder::Zeile& z : rf.zeilen)
        if (zahlen(z.brutto, z.eigen)) f.setze(z.netto, euro(f.zahl(z.brutto) - f.zahl(z.eigen), p));

    // Reduced earning capacity from the net pension at 63; the widows' pensions from that.
    if (zahlen(rf.zeilen[2].netto)) f.setze(rf.text13, euro(f.zahl(rf.zeilen[2].netto) / 101 * 100, p));
    if (zahlen(rf.text13)) f.setze(rf.text17, euro(f.zahl(rf.text13) / 2, p));
    if (zahlen(rf.text13)) f.setze(rf.text18, euro(f.zahl(rf.text13) * (60.0 / 100), p));
    if (zahlen(rf.text13)) f.setze(rf.text28, euro(f.zahl(rf.text13) * (55.0 / 100), p));
    if (zahlen(rf.text13)) f.setze(rf.text29, euro(f.zahl(rf.text13) * (25.0 / 100), p));
}

}  // namespace quorvel
