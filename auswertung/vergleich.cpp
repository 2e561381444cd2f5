/*
 * Computes the same case six times, for three class pairs with two partners each, and turns the
 * shown results into a table. Partner 2 is partner 1's case with class and wage set on top. Every
 * figure is read back from the texts of a computed window, so totals, annual amounts and the
 * choice of the best pair rest on rounded amounts. The best pair can only be marked once all three
 * are done; the table then just lays out the finished result.
 */
#include "auswertung/vergleich.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "auswertung/netto.h"
#include "lohnsteuer/gehaltsrechner.h"
#include "ui/lohnsteuer.h"
#include "ui/lohnsteuer_tabelle.h"

namespace quorvel {

namespace {

// The window's list with these entries: every year names its lists differently.
const Auswahlliste& liste(const Lohnsteuerfenster& fenster, std::span<const Listeneintrag> eintraege) {
    // A list is recognised by its content: same entries, same order, text and code both equal. The
    // first match wins.
    for (const Auswahlliste& l : fenster.lohnentwurf().listen)
        if (std::ranges::equal(l.eintraege, eintraege, [](const auto& a, const auto& b) {
                return a.text == b.text && a.code == b.code;
            }))
            return l;
    throw std::logic_error("Das Lohnsteuerfenster hat keine solche Auswahlliste");
}

std::string_view eintrag(const Auswahlliste& l, double code) {
    for (const Listeneintrag& e : l.eintraege)
        if (e.code == code) return e.text;
    throw std::logic_error("Die Auswahlliste hat keinen solchen Eintrag");
}

// Filled by position, so the order must follow the members of Partnerwerte: Text25 is the social
// insurance, Text22 the net wage. Swapping members there would mix up figures without an error.
Partnerwerte werte(const Felder& f) {
    return {f.text("Text14"), f.text("Text15"), f.text("Text16"), f.text("Text25"), f.text("Text22")};
}

// Rounds instead of truncating, as an amount times 100 may land a hair below the whole cent.
long long inCent(double euro) { return std::llround(euro * 100); }

// Sums and annual amounts as the window shows an amount: from the texts as shown.
std::string betrag(double euro) { return waehrungsText(euro, 2); }

// Any period other than the three named gets the monthly wording.
std::string hinweisFuer(std::string_view zeitraum) {
    const std::string wann = zeitraum == "Woche"  ? "jede Woche"
                             : zeitraum == "Tag"  ? "jeden Tag"
                             : zeitraum == "Jahr" ? "mit dem Lohn des Jahres"
                                                  : "jeden Monat";
    return "Die Veranlagung nach dem Splittingtarif gleicht den Unterschied nach Ablauf des Jahres aus; der "
           "Vergleich zeigt nur, wie viel " +
           wann + " ausgezahlt wird.";
}

// One line per input as the user sees it, the wages first; the class is what is compared.
std::vector<std::string> kopfzeilen(const Lohnsteuerfenster& p1, const Fenster& p2,
                                    const Auswahlliste& klassen) {
    const Felder& f = p1.felder();
    const Lohnsteuerentwurf& e = p1.lohnentwurf();
    const auto zeile = [&](std::string_view label, std::string_view wert) {
        return ohneBlanksRechts(f.text(label)) + ": " + std::string(wert);
    };
    std::vector<std::string> kopf{"Lohn Partner 1: " + f.text("Text1"),
                                  "Lohn Partner 2: " + p2.felder().text("Text1")};
    // The class list is left out because its choice changes from pair to pair.
    for (const Auswahlliste& l : e.listen)
        if (l.liste != klassen.liste) kopf.push_back(zeile(l.beschriftung, f.text(l.liste)));
    // Shows the caption of the chosen option; when `ja` is not set, that of `nein`.
    for (const Optionspaar& p : e.paare)
        kopf.push_back(zeile(p.beschriftung, f.text(f.option(p.ja) ? p.ja : p.nein)));
    // Text1 already stands in the first two lines. The remaining inputs are the same for both
    // partners, so partner 1's window is enough.
    for (const Eingabezeile& z : e.eingaben)
        if (z.feld != "Text1") kopf.push_back(zeile(z.beschriftung, f.text(z.feld)));
    return kopf;
}

}  // namespace

Vergleich steuerklassenvergleich(const Fall& partner1, std::string_view lohn2) {
    // Dereferencing relies on the default Laufart carrying no cancel flag, since cancelling is the
    // one way to get nothing back.
    return *steuerklassenvergleich(partner1, lohn2, Laufart{});
}

std::optional<Vergleich> steuerklassenvergleich(const Fall& partner1, std::string_view lohn2,
                                                const Laufart& lauf) {
    // Checked before the text is built into an input, so that the message can name partner 2's
    // wage.
    if (!istZahl(lohn2))
        throw Fehleingabe("Der Lohn von Partner 2 \"" + std::string(lohn2) + "\" ist keine Zahl");
    // The lists of the window, before anything is computed: partner 1's class may be unpicked.
    Protokoll still;
    // `offen` has to live to the end of the function, as `fenster` points to the window it holds.
    const auto offen = partner1.art->oeffnen(still);
    const auto* fenster = dynamic_cast<const Lohnsteuerfenster*>(offen.get());
    if (!fenster)
        throw Fehleingabe("Das Fenster " + std::string(partner1.art->kennung) +
                          " ist kein Lohnsteuerfenster");
    const Auswahlliste& klassen = liste(*fenster, lohnsteuertabelle::steuerklassen);
    const Auswahlliste& zeitraeume = liste(*fenster, lohnsteuertabelle::zeitraeume);
    // Builds a pick in the form "list:entry", like "Combo9:eins", with the names this window uses.
    const auto wahl = [&](double klasse) {
        return std::string(klassen.liste) + ":" + std::string(eintrag(klassen, klasse));
    };
    const std::string lohn = "Text1=" + std::string(lohn2);

    Vergleich v;
    // Codes of partner 1 and partner 2. The order here is also the order of the table's columns.
    constexpr std::array<std::pair<double, double>, 3> paare{{{3, 5}, {5, 3}, {4, 4}}};
    std::unique_ptr<Gerechnet> erster1, erster2;
    for (std::size_t i = 0; i < paare.size(); ++i) {
        // Looked at before each pair only: a pair already begun is finished, and a cancel during
        // the third still yields the full result.
        if (lauf.abbruch && lauf.abbruch->load()) return std::nullopt;
        const auto [k1, k2] = paare[i];
        const std::vector<std::string> mehr1{wahl(k1)}, mehr2{wahl(k2), lohn};
        auto g1 = rechneLohn(partner1, mehr1);
        auto g2 = rechneLohn(partner1, mehr2);
        const Felder &f1 = g1->fenster->felder(), &f2 = g2->fenster->felder();
        Klassenpaar& p = v.paare[i];
        p.klassen = std::string(k1 == 3   ? "III"
                                : k1 == 4 ? "IV"
                                          : "V") +
                    "/" +
                    (k2 == 3   ? "III"
                     : k2 == 4 ? "IV"
                               : "V");
        p.partner1 = werte(f1);
        p.partner2 = werte(f2);
        // Adding the shown texts makes the couple's net equal the sum of the two net rows in the
        // table.
        const double steuern = zahlAusText(f1.text("Text24")) + zahlAusText(f2.text("Text24"));
        const double netto = zahlAusText(f1.text("Text22")) + zahlAusText(f2.text("Text22"));
        p.steuern = betrag(steuern);
        p.netto = betrag(netto);
        // Partner 1's window will do, since both partners share the period.
        const double faktor = lohnsteuer::zeitraum(zahlAusText(f1.text(zeitraeume.codefeld))).faktor;
        // Multiplies the rounded total: 500.00 a week times 360/7 gives 25714.29 a year.
        p.steuernJahr = betrag(zahlAusText(p.steuern) * faktor);
        p.nettoJahr = betrag(zahlAusText(p.netto) * faktor);
        // The first pair's windows are kept for the heading. Moving the pointers leaves the
        // windows where they are.
        if (i == 0) {
            erster1 = std::move(g1);
            erster2 = std::move(g2);
        }
        if (lauf.melde) lauf.melde(i + 1, paare.size());
    }
    // Whole cents make ties exact: with nets of 3000.10, 3000.10 and 2950.00 the first two are
    // both marked. Starting from the first pair instead of zero keeps this right for negative
    // nets.
    long long hoechst = inCent(zahlAusText(v.paare[0].netto));
    for (const Klassenpaar& p : v.paare) hoechst = std::max(hoechst, inCent(zahlAusText(p.netto)));
    for (Klassenpaar& p : v.paare) p.besser = inCent(zahlAusText(p.netto)) == hoechst;

    const auto& p1 = dynamic_cast<const Lohnsteuerfenster&>(*erster1->fenster);
    v.kopf = kopfzeilen(p1, *erster2->fenster, klassen);
    v.zeitraum = p1.felder().text(zeitraeume.liste);
    v.hinweis = hinweisFuer(v.zeitraum);
    const std::string_view klasse = partner1.art->klasse;
    // Takes the last four characters of the name, or all of a shorter one; without the minimum the
    // unsigned subtraction would wrap around.
    v.titel = "Steuerklassenvergleich " +
              std::string(klasse.substr(klasse.size() - std::min<std::size_t>(4, klasse.size())));
    return v;
}

Texttabelle vergleichstabelle(const Vergleich& v) {
    Texttabelle t;
    t.titel = v.titel;
    t.kopf = v.kopf;
    // The empty heading stands over the row labels, so each row has one label and then a cell per
    // pair.
    t.spalten = {""};
    for (const Klassenpaar& p : v.paare) t.spalten.push_back(p.klassen);
    const auto zeile = [&](std::string beschriftung, auto wert) {
        std::vector<std::string> z{std::move(beschriftung)};
        for (const Klassenpaar& p : v.paare) z.push_back(wert(p));
        t.zeilen.push_back(std::move(z));
    };
    // Member pointers let the same five rows be written for either partner.
    const std::array<std::pair<const char*, std::string Partnerwerte::*>, 5> posten{{
        {"Lohnsteuer", &Partnerwerte::lohnsteuer},
        {"Solidaritätszuschlag", &Partnerwerte::soli},
        {"Kirchensteuer", &Partnerwerte::kirchensteuer},
        {"Sozialversicherung", &Partnerwerte::sozialversicherung},
        {"Nettolohn", &Partnerwerte::netto},
    }};
    // Not structured bindings: clang before 16 cannot capture them.
    for (const auto& eintrag : posten) {
        const auto feld = eintrag.second;
        zeile(std::string("Partner 1: ") + eintrag.first,
              [&](const Klassenpaar& p) { return p.partner1.*feld; });
    }
    for (const auto& eintrag : posten) {
        const auto feld = eintrag.second;
        zeile(std::string("Partner 2: ") + eintrag.first,
              [&](const Klassenpaar& p) { return p.partner2.*feld; });
    }
    const std::string je = " je " + v.zeitraum;
    zeile("Steuern zusammen" + je, [](const Klassenpaar& p) { return p.steuern; });
    zeile("Nettolohn zusammen" + je, [](const Klassenpaar& p) { return p.netto; });
    zeile("Steuern zusammen im Jahr", [](const Klassenpaar& p) { return p.steuernJahr; });
    zeile("Nettolohn zusammen im Jahr", [](const Klassenpaar& p) { return p.nettoJahr; });
    zeile("Höchster Nettolohn zusammen",
          [](const Klassenpaar& p) { return std::string(p.besser ? "ja" : ""); });

    std::string beste;
    int anzahl = 0;
    // Joins all marked pairs, for example "III/V und V/III", and the count then picks "bringt" or
    // "bringen".
    for (const Klassenpaar& p : v.paare)
        if (p.besser) beste += (anzahl++ ? " und " : "") + p.klassen;
    // A Vergleich with no pair marked gets no such sentence, only the note below.
    if (anzahl)
        t.fuss.push_back("Den höchsten Nettolohn zusammen " +
                         std::string(anzahl > 1 ? "bringen " : "bringt ") + beste + ".");
    t.fuss.push_back(v.hinweis);
    return t;
}

}  // namespace quorvel
