/*
 * Estimates monthly pensions from two inputs, the monthly earnings and the years free of social
 * insurance, and writes them into the window's fields. The fields are also the working memory:
 * schaetzeRente corrects the inputs in place, stores share and yearly rate in the two labels, then
 * fills gross, own share and net for four retirement ages, and last the pensions derived from the
 * net at 63. Later steps read what earlier ones wrote, rounding included, so their order matters.
 * The tables at the top supply field names, reductions and trail keys for each age.
 */
#include "rente/rente.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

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
    // Taken off the insured years before multiplying: 45 years count as 42 in the row for 63.
    double wenigerJahre;
    double abschlag;  // reduction factor for retiring early
    std::string_view alter;  // the keys of the trail end in it
};

// Retirement at 65, 64, 63, 62. The row 64 counts two years fewer, not one.
constexpr std::array<Zeile, 4> stufen{{
    {"Text4", "Text7", "Text10", 0, 1, "65"},
    {"Text5", "Text8", "Text11", 2, 0.928, "64"},
    {"Text6", "Text9", "Text12", 3, 0.892, "63"},
    {"Text14", "Text15", "Text16", 3, 0.82, "62"},
}};

// The keys of the rows' amounts, by row.
constexpr std::array<std::string_view, 4> bruttoSchluessel{"bruttorente65", "bruttorente64", "bruttorente63",
                                                           "bruttorente62"};
// Indexed by the same i as stufen and Rentenfelder::zeilen, so the order 65, 64, 63, 62 has to
// agree in all of them.
constexpr std::array<std::string_view, 4> eigenSchluessel{"eigenanteil65", "eigenanteil64", "eigenanteil63",
                                                          "eigenanteil62"};
constexpr std::array<std::string_view, 4> nettoSchluessel{"nettorente65", "nettorente64", "nettorente63",
                                                          "nettorente62"};

std::string mitVerfahren(std::string regel) { return regel + "; " + std::string(rentenverfahren); }

// Returns a view and not a string; schaetzeRente uses one buffer for all its calls, so a text
// built into a longer one is first copied into a std::string.
std::string_view euro(double wert, Zahlpuffer& p) { return waehrungsText(wert, 0, p); }
// A field's amount in whole euros, its text formed when it is read.
Zahlwert inEuro(double wert) { return {Textform::waehrung0, wert}; }

bool einkommenFehlt(const Felder& f, const Rentenfelder& rf) {
    if (!f.istZahl(rf.text1)) return true;
    // The amount as shown with two decimals: 0,004 counts as nothing.
    Zahlpuffer p;
    return zahlAusText(musterText(f.zahl(rf.text1), 2, p)) == 0;
}

// Unlike the income, 0 is a valid entry here; only an unreadable or negative one is rejected.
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
    // Row i of the handles belongs to row i of stufen; the calculation pairs them by index.
    for (std::size_t i = 0; i < stufen.size(); ++i)
        zeilen[i] = {f.griff(stufen[i].brutto), f.griff(stufen[i].eigen), f.griff(stufen[i].netto)};
}

// Looks the handles up anew on each call and keeps no trail; a caller with a Rentenfelder at hand
// can use the other overload.
void schaetzeRente(Felder& f, Meldungsport& port, const Rentengebiet& gebiet) {
    schaetzeRente(f, Rentenfelder(f), port, gebiet);
}

void schaetzeRente(Felder& f, const Rentenfelder& rf, Meldungsport& port, const Rentengebiet& gebiet,
                   Rechenweg* weg) {
    Zahlpuffer p;
    if (einkommenFehlt(f, rf))
        meldung(port, "Bitte geben Sie bei Bruttoeinkünfte eine gültige Zahl ein", symbolKeins);
    // The test is made again once the message has returned, so the field's content at that moment
    // decides. After "0" the run continues with a share of 0, the flat rate and gross pensions of
    // 0.
    if (einkommenFehlt(f, rf)) f.setze(rf.text1, "0");
    if (jahreUngueltig(f, rf))
        meldung(port, "Bitte geben Sie bei sozialversicherungsfreie Zeit eine gültige Zahl ein, mindstens 0",
                symbolKeins);
    if (jahreUngueltig(f, rf)) f.setze(rf.text3, "0");

    // The cap is written into the input field itself, so all later reads see it. In alteLaender
    // 6000 becomes 5150; times 12 that is 61800, a share of exactly 100 percent.
    if (f.istZahl(rf.text1) && f.zahl(rf.text1) > gebiet.monatsgrenze)
        f.setze(rf.text1, Zahlwert{Textform::zahl, gebiet.monatsgrenze});

    // Values never assigned count as 0, as everywhere in the window.
    double e = 0, s = 0;
    if (weg && f.istZahl(rf.text1))
        weg->schritt("monatsbrutto", f.zahl(rf.text1),
                     "wie eingegeben, höchstens " + std::string(euro(gebiet.monatsgrenze, p)) + " im Monat");
    if (f.istZahl(rf.text1)) e = f.zahl(rf.text1) * 12;
    if (weg) weg->schritt("jahresbrutto", e, "Monatsbrutto mal 12");
    s = e / gebiet.jahresgrenze * 100;
    f.setze(rf.label2, Zahlwert{Textform::zahl, s});
    if (weg)
        weg->schritt("anteil_grenze", s,
                     mitVerfahren("Jahresbrutto in Prozent der Jahresgrenze von " +
                                  std::string(euro(gebiet.jahresgrenze, p))));
    {
        // The test reads the share as the label shows it; the formula takes the exact one.
        // An unreadable label lets the guarded branch run.
        const bool faellt = !f.istZahl(rf.label2) || f.zahl(rf.label2) >= grenzanteil;
        // Both branches give 1.09 percent at a share of 62, so the rate has no jump there. At 100
        // percent it is 1.09 - 38 * 0.0075 = 0.805 percent, stored as the fraction 0.00805.
        const double r = faellt ? (grundsatz - (s - grenzanteil) * abfall) / 100 : grundsatz / 100;
        f.setze(rf.label1, Zahlwert{Textform::zahl, r});
        if (weg)
            weg->schritt("jahressatz", f.zahl(rf.label1),
                         mitVerfahren(faellt ? "ab 62 % der Grenze: 1,09 % weniger 0,0075 Punkte je Prozentpunkt "
                                               "über 62, als Anteil"
                                             : "unter 62 % der Grenze: 1,09 %, als Anteil"));
    }

    double n = 0;
    if (f.istZahl(rf.text3)) n = jahreBis65 - f.zahl(rf.text3);
    if (weg) weg->schritt("versicherungsjahre", n, "45 Jahre ab dem 20. Lebensjahr weniger die freien Jahre");

    // Tests one field or two: a default Griff stands for "no second field" and is recognised by
    // gueltig().
    const auto zahlen = [&](Griff a, Griff b = Griff()) {
        return f.istZahl(a) && (!b.gueltig() || f.istZahl(b));
    };
    for (std::size_t i = 0; i < stufen.size(); ++i)
        if (zahlen(rf.label1)) {
            // Read back from the label, not taken from the r computed above, so the pensions
            // follow the rate as the field holds it.
            const double r = f.zahl(rf.label1);
            const Zeile& z = stufen[i];
            // With 2500 a month in alteLaender and no free years, e is 30000, the rate 0.0109 and
            // n 45: at 65 this gives 30000 * 0.0109 * 45 * 0.8611 / 12 = 1055.92, written as 1056.
            // At 63, with 42 years and the factor 0.892, it gives 879.
            f.setze(rf.zeilen[i].brutto,
                    euro(e * r * (n - z.wenigerJahre) * rentenfaktor * z.abschlag / 12, p));
            if (weg)
                weg->schritt(bruttoSchluessel[i], f.zahl(rf.zeilen[i].brutto),
                             mitVerfahren("Jahresbrutto · Jahressatz · (Versicherungsjahre − " +
                                          zahlText(z.wenigerJahre) + ") · 0,8611 · " + zahlText(z.abschlag) +
                                          " / 12, auf volle Euro gerundet"),
                             z.brutto);
        }
    for (std::size_t i = 0; i < stufen.size(); ++i) {
        const Rentenfelder::Zeile& z = rf.zeilen[i];
        if (!zahlen(z.brutto)) continue;
        // Starts from the rounded gross amount: 8.75 percent of 1056 is 92.4, written as 92.
        f.setze(z.eigen, inEuro(f.zahl(z.brutto) * (eigenanteil / 100)));
        if (weg)
            weg->schritt(eigenSchluessel[i], f.zahl(z.eigen),
                         "8,75 % der Bruttorente wie angezeigt, auf volle Euro gerundet", stufen[i].eigen);
    }
    for (std::size_t i = 0; i < stufen.size(); ++i) {
        const Rentenfelder::Zeile& z = rf.zeilen[i];
        // Needs both amounts of the row, which is why this pass comes after the one for the own
        // share.
        if (!zahlen(z.brutto, z.eigen)) continue;
        // Subtracting the displayed amounts makes the three columns add up on screen: 1056 - 92 =
        // 964.
        f.setze(z.netto, inEuro(f.zahl(z.brutto) - f.zahl(z.eigen)));
        if (weg) weg->schritt(nettoSchluessel[i], f.zahl(z.netto), "Bruttorente weniger Eigenanteil", stufen[i].netto);
    }

    // Reduced earning capacity from the net pension at 63; the widows' pensions from that.
    const auto melde = [&](std::string_view schluessel, Griff g, std::string_view feld, std::string regel) {
        // Reads the amount back from the field, so it must be called after setze; the trail then
        // reports the rounded figure.
        if (weg) weg->schritt(schluessel, f.zahl(g), mitVerfahren(std::move(regel) + ", auf volle Euro gerundet"), feld);
    };
    // Index 2 is the row for 63. A net pension of 802 there gives 802 / 101 * 100 = 794.06,
    // written as 794.
    if (zahlen(rf.zeilen[2].netto)) {
        f.setze(rf.text13, inEuro(f.zahl(rf.zeilen[2].netto) / 101 * 100));
        melde("erwerbsminderung_voll", rf.text13, "Text13", "Nettorente mit 63 durch 101 mal 100");
    }
    if (zahlen(rf.text13)) {
        f.setze(rf.text17, inEuro(f.zahl(rf.text13) / 2));
        melde("erwerbsminderung_teilweise", rf.text17, "Text17", "die Hälfte der vollen Erwerbsminderungsrente");
    }
    // This and the two amounts below each start from the rounded Text13, not from one another: 794
    // gives 476 at 60 percent and 437 at 55 percent.
    if (zahlen(rf.text13)) {
        f.setze(rf.text18, inEuro(f.zahl(rf.text13) * (60.0 / 100)));
        melde("witwenrente60", rf.text18, "Text18", "60 % der vollen Erwerbsminderungsrente");
    }
    if (zahlen(rf.text13)) {
        f.setze(rf.text28, inEuro(f.zahl(rf.text13) * (55.0 / 100)));
        melde("witwenrente55", rf.text28, "Text28", "55 % der vollen Erwerbsminderungsrente");
    }
    if (zahlen(rf.text13)) {
        f.setze(rf.text29, inEuro(f.zahl(rf.text13) * (25.0 / 100)));
        melde("witwenrente_klein", rf.text29, "Text29", "25 % der vollen Erwerbsminderungsrente");
    }
}

}  // namespace quorvel
