/*
 * Checks the tax-class comparison of a couple against the command line's own results for the same
 * inputs, and the text table built from that comparison. Sample cases are run once through the
 * comparison and, per class pair, twice through the command line, once for each partner, and the
 * shown texts must agree. Progress reports, cancelling, heading lines and rejected inputs have
 * their own tests. The table tests skip the computation and use a hand-made result whose cell
 * texts name their own origin, so a swapped row or column shows up.
 */
#include "auswertung/vergleich.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "numfmt/zahlen.h"
#include "tests/auswertung/kommandozeile.h"

namespace quorvel {
namespace {

// The fields the command line shows for the case with more inputs after its own.
nlohmann::json felderDerKommandozeile(const Fall& fall, const std::vector<std::string>& mehr) {
    // The extra inputs go last because the tests count on a later entry replacing an earlier one
    // for the same control, e.g. a second "Text1=" giving partner 2's wage.
    const auto j = test::rechnerJson(fall, mehr);
    // A message here would mean the inputs were not accepted as they stand, which would make the
    // fields a poor yardstick. The check does not stop the test, so the fields are still returned.
    EXPECT_TRUE(j["meldungen"].empty()) << j.dump();
    return j["felder"];
}

// Turns a shown amount back into a number so that two can be added. The field must be present,
// since subscripting a const json object does not insert a missing key.
double zahl(const nlohmann::json& felder, const char* feld) {
    return zahlAusText(felder[feld].get<std::string>());
}

struct Paarfall {
    Fall fall;
    // Partner 2's wage stays text, so that the comparison and the command line both parse the very
    // same string.
    std::string lohn2;
    std::string klassenliste;  // the year's tax-class list
    // The factors rest on a year of 360 days: 360 for a day, 360 / 7 (about 51.43) for a week, 12
    // for a month and 1 for a year.
    double jahresfaktor;       // pay periods a year as the payroll run counts them
};

// The period must remain the first entry: the trace message prints the front entry, and the test
// for a missing period erases it. Entries in mehr follow the defaults, so "Combo7:1.0" takes the
// place of "Combo7:0.0".
Fall fall2006(std::string zeitraum, std::string lohn, std::vector<std::string> mehr = {}) {
    Fall f{findeFensterart("lohnsteuer2006"),
           {"Combo10:" + zeitraum, "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%",
            "Combo11:nein", "Combo12:nein", "Text1=" + lohn}};
    for (std::string& e : mehr) f.eingaben.push_back(std::move(e));
    return f;
}

const std::vector<Paarfall>& paarfaelle() {
    static const std::vector<Paarfall> faelle{
        {fall2006("Monat", "3500"), "1500", "Combo9", 12},
        {fall2006("Tag", "150", {"Combo7:1.0", "Option8"}), "0", "Combo9", 360},
        {Fall{findeFensterart("lohnsteuer2005"),
              {"Combo10:Woche", "Combo9:zwei", "Combo8:allgemeine", "Combo7:0.0", "Combo6:8%", "Combo11:ja",
               "Combo12:ja", "Text1=900", "Text13=250"}},
         "612,34", "Combo9", 360.0 / 7},
        {Fall{findeFensterart("lohnsteuer2004"),
              {"Combo1:Jahr", "Combo2:eins", "Combo3:allgemeine", "Combo4:2.0", "Combo5:keine",
               "Text1=60000"}},
         "20.000", "Combo2", 1},
        // Partner 1's class left unpicked: the comparison picks it.
        {Fall{findeFensterart("lohnsteuer2004"),
              {"Combo1:Monat", "Combo3:allgemeine", "Combo4:0.0", "Combo5:9%", "Option5", "Text1=2000"}},
         "390", "Combo2", 12},
    };
    return faelle;
}

// Every figure is the window's for that class and wage, as the command line computes it; the
// couple's are sums of the shown amounts, per year times the periods; the highest net marked.
TEST(Steuerklassenvergleich, JedeZahlIstDieDesFensters) {
    // Fixes both the expected order of the pairs and who gets which class: in row 0 partner 1 has
    // "drei" and partner 2 "fünf", in row 1 the reverse.
    const std::vector<std::array<std::string, 3>> paare{
        {"III/V", "drei", "fünf"}, {"V/III", "fünf", "drei"}, {"IV/IV", "vier", "vier"}};
    for (const Paarfall& pf : paarfaelle()) {
        SCOPED_TRACE(std::string(pf.fall.art->kennung) + " " + pf.fall.eingaben.front() + " Lohn 2 " +
                     pf.lohn2);
        const Vergleich v = steuerklassenvergleich(pf.fall, pf.lohn2);
        long long hoechst = 0;
        std::vector<long long> netto;
        for (std::size_t i = 0; i < 3; ++i) {
            const Klassenpaar& p = v.paare[i];
            SCOPED_TRACE(paare[i][0]);
            EXPECT_EQ(p.klassen, paare[i][0]);
            // The appended class overrides the one in the case, and supplies it where the case has
            // none. Partner 2 differs from partner 1 only in class and wage; all other inputs are
            // shared.
            const auto f1 = felderDerKommandozeile(pf.fall, {pf.klassenliste + ":" + paare[i][1]});
            const auto f2 =
                felderDerKommandozeile(pf.fall, {pf.klassenliste + ":" + paare[i][2], "Text1=" + pf.lohn2});
            for (const auto& [werte, felder] : {std::pair{&p.partner1, &f1}, std::pair{&p.partner2, &f2}}) {
                EXPECT_EQ(werte->lohnsteuer, (*felder)["Text14"]);
                EXPECT_EQ(werte->soli, (*felder)["Text15"]);
                EXPECT_EQ(werte->kirchensteuer, (*felder)["Text16"]);
                EXPECT_EQ(werte->sozialversicherung, (*felder)["Text25"]);
                EXPECT_EQ(werte->netto, (*felder)["Text22"]);
            }
            const double steuern = zahl(f1, "Text24") + zahl(f2, "Text24");
            const double zusammen = zahl(f1, "Text22") + zahl(f2, "Text22");
            EXPECT_EQ(p.steuern, waehrungsText(steuern, 2));
            EXPECT_EQ(p.netto, waehrungsText(zusammen, 2));
            // The sum goes through its shown text and back before it is multiplied, so the yearly
            // figure starts from the amount the user sees. A weekly 100,00 € gives 100 * 360 / 7,
            // about 5142.86; unrounded cents would otherwise grow with the factor.
            EXPECT_EQ(p.steuernJahr,
                      waehrungsText(zahlAusText(waehrungsText(steuern, 2)) * pf.jahresfaktor, 2));
            EXPECT_EQ(p.nettoJahr,
                      waehrungsText(zahlAusText(waehrungsText(zusammen, 2)) * pf.jahresfaktor, 2));
            // Whole cents make equal sums compare equal, whatever tiny differences the
            // floating-point additions leave: 1503.79 becomes 150379.
            netto.push_back(std::llround(zusammen * 100));
        }
        hoechst = *std::max_element(netto.begin(), netto.end());
        // On a tie each pair that reaches the maximum must carry the mark, not just the first one.
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(v.paare[i].besser, netto[i] == hoechst) << i;
    }
}

// With equal wages, swapping III and V only swaps the partners, so partner 1 of the first pair
// must match partner 2 of the second.
TEST(Steuerklassenvergleich, GleicheLoehneMarkierenIIIVundVIIIGleich) {
    const Vergleich v = steuerklassenvergleich(fall2006("Monat", "2500"), "2500");
    EXPECT_EQ(v.paare[0].netto, v.paare[1].netto);
    EXPECT_EQ(v.paare[0].besser, v.paare[1].besser);
    EXPECT_EQ(v.paare[0].partner1.netto, v.paare[1].partner2.netto);
    // The first two pairs share their mark, so checking the first and the third is enough to prove
    // that some pair is marked.
    EXPECT_TRUE(v.paare[0].besser || v.paare[2].besser);
}

TEST(Steuerklassenvergleich, MeldetJedesPaarUndLaesstSichAbbrechen) {
    const Fall fall = fall2006("Monat", "3500");
    std::vector<std::pair<std::size_t, std::size_t>> gemeldet;
    Laufart lauf;
    // Records each report as pairs done and pairs in total; a full run must give 1, 2 and 3 of 3,
    // in that order.
    lauf.melde = [&](std::size_t fertig, std::size_t gesamt) { gemeldet.push_back({fertig, gesamt}); };
    const auto v = steuerklassenvergleich(fall, "1500", lauf);
    ASSERT_TRUE(v);
    EXPECT_EQ(gemeldet, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
    // Watching the progress must not change the result: the table equals that of the overload
    // without a Laufart.
    EXPECT_EQ(vergleichstabelle(*v).zeilen, vergleichstabelle(steuerklassenvergleich(fall, "1500")).zeilen);

    // Cancelled after the first pair: nothing, and no further pair computed.
    std::atomic<bool> abbruch{false};
    // The three reports of the full run have to go first, or the count at the end would include
    // them.
    gemeldet.clear();
    lauf.abbruch = &abbruch;
    lauf.melde = [&](std::size_t fertig, std::size_t gesamt) {
        gemeldet.push_back({fertig, gesamt});
        // The flag is raised from inside the first report, so the run has to look at it again
        // before the next pair. A second report would show that it went on.
        abbruch = true;
    };
    EXPECT_FALSE(steuerklassenvergleich(fall, "1500", lauf));
    EXPECT_EQ(gemeldet.size(), 1u);
}

TEST(Steuerklassenvergleich, KopfHinweisUndTitel) {
    const Vergleich v = steuerklassenvergleich(fall2006("Monat", "3500", {"Text13=100"}), "1500");
    EXPECT_EQ(v.titel, "Steuerklassenvergleich 2006");
    EXPECT_EQ(v.zeitraum, "Monat");
    // Whole lines are compared, but neither their order nor further lines matter. The 14,9 is not
    // among the case's inputs, so the heading must also show values the case leaves alone.
    for (const char* zeile :
         {"Lohn Partner 1: 3.500,00 €", "Lohn Partner 2: 1.500,00 €", "Berechnungszeitraum: Monat",
          "Kirchensteuer: 9%", "Sachsen: nein", "MiniJob?: nein",
          "Krankenversicherung 0=privat, z.B 14,9: 14,9", "sonstige Bezüge, Einmalzahlung: 100,00 €"})
        EXPECT_NE(std::find(v.kopf.begin(), v.kopf.end(), zeile), v.kopf.end()) << zeile;
    // The class is what the comparison varies; the wage has its lines per partner.
    for (const std::string& z : v.kopf) {
        EXPECT_FALSE(z.starts_with("Steuerklasse")) << z;
        EXPECT_FALSE(z.starts_with("Steuerpflichtiger Arbeitslohn")) << z;
    }
    EXPECT_NE(v.hinweis.find("Splittingtarif"), std::string::npos);
    // The article follows the gender of the period, "jeden Monat" but "jede Woche", so the wording
    // cannot be one fixed word before the period's name.
    EXPECT_NE(v.hinweis.find("jeden Monat"), std::string::npos);
    EXPECT_NE(steuerklassenvergleich(fall2006("Woche", "700"), "300").hinweis.find("jede Woche"),
              std::string::npos);

    // Index 3 is the yearly 2004 case; a new case inserted before it in paarfaelle() would shift
    // this test to another one.
    const Vergleich v2004 = steuerklassenvergleich(paarfaelle()[3].fall, "1000");
    EXPECT_EQ(v2004.titel, "Steuerklassenvergleich 2004");
    EXPECT_EQ(v2004.zeitraum, "Jahr");
}

// Each amount is a tag instead of a number: "K21" is the church tax of partner 2 in pair 1, V/III.
// As nothing can be compared by size, the table must take the best pair from the flags passed in.
Vergleich beispiel(bool b1, bool b2, bool b3) {
    Vergleich v;
    v.titel = "Steuerklassenvergleich 2005";
    v.zeitraum = "Woche";
    v.kopf = {"Lohn Partner 1: 900,00 €", "Lohn Partner 2: 300,00 €"};
    v.hinweis = "Die Veranlagung gleicht aus.";
    const std::array<const char*, 3> klassen{"III/V", "V/III", "IV/IV"};
    const std::array<bool, 3> besser{b1, b2, b3};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        v.paare[i] = {klassen[i],
                      {"L1" + n, "S1" + n, "K1" + n, "V1" + n, "N1" + n},
                      {"L2" + n, "S2" + n, "K2" + n, "V2" + n, "N2" + n},
                      "St" + n,
                      "Ne" + n,
                      "StJ" + n,
                      "NeJ" + n,
                      besser[i]};
    }
    return v;
}

// Returns a reference into t, so the table must outlive it. A missing label fails the test but
// yields four empty cells, which keeps the callers' access to cells 1 to 3 within range.
const std::vector<std::string>& zeile(const Texttabelle& t, const std::string& beschriftung) {
    for (const auto& z : t.zeilen)
        if (z.front() == beschriftung) return z;
    ADD_FAILURE() << "keine Zeile " << beschriftung;
    static const std::vector<std::string> leer(4);
    return leer;
}

TEST(Vergleichstabelle, JedeZahlAnIhremPlatz) {
    const Texttabelle t = vergleichstabelle(beispiel(false, true, false));
    EXPECT_EQ(t.titel, "Steuerklassenvergleich 2005");
    EXPECT_EQ(t.kopf, beispiel(false, true, false).kopf);
    EXPECT_EQ(t.spalten, (std::vector<std::string>{"", "III/V", "V/III", "IV/IV"}));
    for (const auto& z : t.zeilen) EXPECT_EQ(z.size(), t.spalten.size()) << z.front();
    const std::vector<std::pair<std::string, std::string>> erwartet{
        {"Partner 1: Lohnsteuer", "L1"},
        {"Partner 1: Solidaritätszuschlag", "S1"},
        {"Partner 1: Kirchensteuer", "K1"},
        {"Partner 1: Sozialversicherung", "V1"},
        {"Partner 1: Nettolohn", "N1"},
        {"Partner 2: Lohnsteuer", "L2"},
        {"Partner 2: Solidaritätszuschlag", "S2"},
        {"Partner 2: Kirchensteuer", "K2"},
        {"Partner 2: Sozialversicherung", "V2"},
        {"Partner 2: Nettolohn", "N2"},
        {"Steuern zusammen je Woche", "St"},
        {"Nettolohn zusammen je Woche", "Ne"},
        {"Steuern zusammen im Jahr", "StJ"},
        {"Nettolohn zusammen im Jahr", "NeJ"},
    };
    for (const auto& [beschriftung, vorsilbe] : erwartet) {
        const auto& z = zeile(t, beschriftung);
        // Cell 0 holds the label, so pair i stands in cell i + 1: "St1" is expected in cell 2,
        // under V/III.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(z[i + 1], vorsilbe + std::to_string(i)) << beschriftung;
    }
    EXPECT_EQ(zeile(t, "Höchster Nettolohn zusammen"),
              (std::vector<std::string>{"Höchster Nettolohn zusammen", "", "ja", ""}));
    // The sentence naming the best pair comes first, then the comparison's own hint unchanged.
    EXPECT_EQ(t.fuss, (std::vector<std::string>{"Den höchsten Nettolohn zusammen bringt V/III.",
                                                "Die Veranlagung gleicht aus."}));
}

TEST(Vergleichstabelle, GleichstandNenntAlleBesten) {
    const Texttabelle t = vergleichstabelle(beispiel(true, true, false));
    EXPECT_EQ(zeile(t, "Höchster Nettolohn zusammen"),
              (std::vector<std::string>{"Höchster Nettolohn zusammen", "ja", "ja", ""}));
    // Two winners change the verb as well, "bringen" instead of "bringt", and are joined by "und".
    EXPECT_EQ(t.fuss.front(), "Den höchsten Nettolohn zusammen bringen III/V und V/III.");
}

TEST(Steuerklassenvergleich, FalscheEingaben) {
    for (std::string_view lohn : {"abc", "", "1.2.3,4,5"}) {
        try {
            (void)steuerklassenvergleich(fall2006("Monat", "3000"), lohn);
            ADD_FAILURE() << "keine Fehleingabe für \"" << lohn << "\"";
        } catch (const Fehleingabe& f) {
            // The message must quote the wage exactly as given; for the empty wage that means a
            // bare pair of quotation marks.
            EXPECT_NE(std::string(f.what()).find("\"" + std::string(lohn) + "\""), std::string::npos)
                << f.what();
        }
    }
    Fall ohneZeitraum = fall2006("Monat", "3000");
    // Removes the period, which fall2006 puts first. The wage for partner 2 is valid here, so the
    // missing period is what must be reported, as a Fallfehler and not a Fehleingabe.
    ohneZeitraum.eingaben.erase(ohneZeitraum.eingaben.begin());
    try {
        (void)steuerklassenvergleich(ohneZeitraum, "1000");
        ADD_FAILURE() << "kein Fallfehler";
    } catch (const Fallfehler& f) {
        EXPECT_EQ(f.meldung.text, "Bitte wählen Sie einen Berechnungszeitraum");
    }
    // A window of another kind is refused even though its input and the second wage are well
    // formed.
    EXPECT_THROW(
        (void)steuerklassenvergleich(Fall{findeFensterart("einkommensteuer"), {"Text1=50000"}}, "1000"),
        Fehleingabe);
    // The 10% follows the valid 9% from fall2006; it must raise an error and not quietly leave the
    // earlier choice in force.
    EXPECT_THROW((void)steuerklassenvergleich(fall2006("Monat", "3000", {"Combo6:10%"}), "1000"),
                 Fehleingabe);
}

}  // namespace
}  // namespace quorvel
