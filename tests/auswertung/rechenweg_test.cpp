// The computation trail: the steps the engines and payroll runs record, checked against the
// worked examples of the engine, against the result fields, and against the figures of an
// unobserved window; and its forms for the command line and the printer.

#include "auswertung/rechenweg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "auswertung/fall.h"
#include "auswertung/namen.h"
#include "numfmt/zahlen.h"

namespace quorvel {
namespace {

// A case as quorvel-rechner --vorgaben takes it, computed with or without its trail.
std::unique_ptr<Gerechnet> gerechnet(std::string_view kennung, std::vector<std::string> eingaben,
                                     bool rechenweg = true) {
    const Fensterart* art = findeFensterart(kennung);
    EXPECT_NE(art, nullptr) << kennung;
    Protokoll p;
    // A window is opened here just to read its defaults, with a log of its own that is dropped
    // afterwards. The case's inputs go behind the defaults, so a case lists just what differs from
    // them, such as zeitraum=Jahr.
    std::vector<std::string> alle = vorgaben(*art->oeffnen(p));
    alle.insert(alle.end(), eingaben.begin(), eingaben.end());
    // The last member asks for the trail. With false the window computes the same case but its
    // rechenweg() is null, which AendertKeineZahl relies on.
    return rechne({art, alle, rechenweg});
}

// Looks a step up by pass and key together, since the annual keys stand in pass 1 as well as in
// pass 2. The result is null when the pass has no such step. It points into the trail, so it must
// be used before the window computes again or is destroyed.
const Rechenschritt* finde(const Rechenweg& weg, int durchgang, std::string_view schluessel) {
    for (const Rechenschritt& s : weg.schritte())
        if (s.durchgang == durchgang && s.schluessel == schluessel) return &s;
    return nullptr;
}

// Whether the year's window has the input: 2004 asks for neither Saxony nor the childless, 2006
// for no pension payments.
bool gibt(std::string_view kennung, std::string_view eingabe) {
    // An input is written name=value, so the prefix alone decides: for 2004 both sachsen=ja and
    // kinderlos=ja are left out, whatever value follows. Tests that run one list of inputs through
    // all three years filter it here first.
    if (kennung == "lohnsteuer2004")
        return !eingabe.starts_with("sachsen") && !eingabe.starts_with("kinderlos");
    if (kennung == "lohnsteuer2006") return !eingabe.starts_with("versorgungsbezuege");
    return true;
}

// One expected step: the window, the inputs that go on top of its defaults, the key of the step
// and its number. A case with several expected steps is repeated as several rows, and each row
// computes its window afresh.
struct Zeile {
    std::string_view fenster;
    std::vector<std::string> eingaben;
    std::string_view schluessel;
    // The number of the step, not its printed form. Codes such as tarifzone and soli_regel are
    // therefore compared as plain numbers, and a rate such as jahressatz keeps all its digits.
    double wert;
};

// GoogleTest finds this operator through the namespace of Zeile and prints a failing row with it,
// for instance as "lohnsteuer2005 lohn=30000 zeitraum=Jahr kirchensteuersatz=9: zve = 26959".
// Without it the row would appear as raw bytes.
std::ostream& operator<<(std::ostream& o, const Zeile& z) {
    o << z.fenster;
    for (const std::string& e : z.eingaben) o << " " << e;
    return o << ": " << z.schluessel << " = " << z.wert;
}

// Carries no state. The three tables below, for wage tax, income tax and pension, are all run
// through its single test.
class Beispiel : public ::testing::TestWithParam<Zeile> {};

// The worked examples of the allowances, the provision allowance and the annual taxes, as the
// first pass of the trail shows them (a yearly run without other payments: both passes alike).
TEST_P(Beispiel, StehtImErstenDurchgang) {
    const Zeile& z = GetParam();
    const auto g = gerechnet(z.fenster, z.eingaben);
    const Rechenweg* weg = g->fenster->rechenweg();
    // Both checks must be fatal: the next line dereferences the pointer, and a trail that is not
    // there has no steps to look up, so its reason is printed instead.
    ASSERT_NE(weg, nullptr);
    ASSERT_TRUE(weg->vorhanden()) << weg->grund();
    // The wage-tax windows record their annual steps in passes 1 and 2, the other windows put all
    // of theirs in pass 0. No row sets sonstige_bezuege, so both annual passes must show the same
    // number. A row that did set it could not be checked against one value.
    const std::vector<int> durchgaenge =
        z.fenster.starts_with("lohnsteuer") ? std::vector<int>{1, 2} : std::vector<int>{0};
    for (int durchgang : durchgaenge) {
        const Rechenschritt* s = finde(*weg, durchgang, z.schluessel);
        ASSERT_NE(s, nullptr) << "Durchgang " << durchgang;
        // Equal to within four units in the last place, which allows for the binary form of
        // amounts like 267.30 and for the mini-job base that its row works out as an expression.
        // It leaves no room for a cent: 5.5 percent of 3167 is 174.185, and the row expects
        // 174.18.
        EXPECT_DOUBLE_EQ(s->wert, z.wert) << "Durchgang " << durchgang;
    }
}

// The base case of most rows, used for 2004 and 2006 too despite its name. Its 2005 figures hang
// together: the larger of 2001 and 2085 plus 956 gives 3041, 30000 less 3041 gives 26959, and the
// tax of 4860 yields 267.30 at 5.5 percent and 437.40 at 9 percent.
const std::vector<std::string> jahr05{"lohn=30000", "zeitraum=Jahr", "kirchensteuersatz=9"};
// Takes both lists by value and returns the extended copy, so jahr05 stays as it is for the next
// row. With kinderfreibetraege=1 added, the allowance rises from 3041 to 8849 and the base of the
// surcharges falls to 3167, while the wage tax itself stays at 4860.
std::vector<std::string> mit(std::vector<std::string> a, std::vector<std::string> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// More rows that can be followed by hand. Class III: 40000 less 4994 is 35006, and zve is its
// half, 17503. Class V: the tax of 9102.56 enters the base as 9102. Pension payments of 1000 a
// month: 30000 less 3000, 102, 900 and 2983 leaves 23015. With 100 a month the supplement is held
// to what remains, 1200 less 480 and 102, so 618. Old age in 2004: 30000 less 2400 and 1908 is
// 25692. A changed figure usually moves the rows that build on it.
INSTANTIATE_TEST_SUITE_P(
    Lohnsteuer, Beispiel,
    ::testing::Values(
        // 2005, w = 30000, class 1
        Zeile{"lohnsteuer2005", jahr05, "vorsorge_alt", 2001},
        Zeile{"lohnsteuer2005", jahr05, "vorsorge_neu", 2085},
        Zeile{"lohnsteuer2005", jahr05, "vorsorge", 2085},
        Zeile{"lohnsteuer2005", jahr05, "pauschbetraege", 956},
        Zeile{"lohnsteuer2005", jahr05, "vorsorgepauschale", 3041},
        Zeile{"lohnsteuer2005", jahr05, "zve", 26959}, Zeile{"lohnsteuer2005", jahr05, "tarifzone", 3},
        Zeile{"lohnsteuer2005", jahr05, "lohnsteuer_jahr", 4860},
        Zeile{"lohnsteuer2005", jahr05, "soli_regel", 2},
        Zeile{"lohnsteuer2005", jahr05, "soli_jahr", 267.30},
        Zeile{"lohnsteuer2005", jahr05, "kirchensteuer_jahr", 437.40},
        // with one child allowance
        Zeile{"lohnsteuer2005", mit(jahr05, {"kinderfreibetraege=1"}), "vorsorgepauschale_kinder", 8849},
        Zeile{"lohnsteuer2005", mit(jahr05, {"kinderfreibetraege=1"}), "bemessungsgrundlage", 3167},
        Zeile{"lohnsteuer2005", mit(jahr05, {"kinderfreibetraege=1"}), "soli_jahr", 174.18},
        Zeile{"lohnsteuer2005", mit(jahr05, {"kinderfreibetraege=1"}), "kirchensteuer_jahr", 285.03},
        Zeile{"lohnsteuer2005", mit(jahr05, {"kinderfreibetraege=1"}), "lohnsteuer_jahr", 4860},
        // 2004 and 2006, the same wage
        Zeile{"lohnsteuer2004", jahr05, "vorsorge", 2001},
        Zeile{"lohnsteuer2004", jahr05, "vorsorgepauschale", 2957},
        Zeile{"lohnsteuer2004", jahr05, "lohnsteuer_jahr", 4999},
        Zeile{"lohnsteuer2004", jahr05, "soli_jahr", 274.94},
        Zeile{"lohnsteuer2004", jahr05, "kirchensteuer_jahr", 449.91},
        Zeile{"lohnsteuer2006", jahr05, "vorsorgepauschale", 3158},
        Zeile{"lohnsteuer2006", jahr05, "lohnsteuer_jahr", 4824},
        Zeile{"lohnsteuer2006", jahr05, "soli_jahr", 265.32},
        Zeile{"lohnsteuer2006", jahr05, "kirchensteuer_jahr", 434.16},
        // the transition of the surcharge and its 5.5 percent
        Zeile{"lohnsteuer2005", {"lohn=16200", "zeitraum=Jahr", "kirchensteuersatz=9"}, "zve", 12767},
        Zeile{"lohnsteuer2005", {"lohn=16200", "zeitraum=Jahr", "kirchensteuersatz=9"}, "tarifzone", 3},
        Zeile{
            "lohnsteuer2005", {"lohn=16200", "zeitraum=Jahr", "kirchensteuersatz=9"}, "lohnsteuer_jahr", 995},
        Zeile{"lohnsteuer2005", {"lohn=16200", "zeitraum=Jahr", "kirchensteuersatz=9"}, "soli_regel", 1},
        Zeile{"lohnsteuer2005", {"lohn=16200", "zeitraum=Jahr", "kirchensteuersatz=9"}, "soli_jahr", 4.60},
        Zeile{"lohnsteuer2005", {"lohn=20000", "zeitraum=Jahr", "kirchensteuersatz=9"}, "soli_jahr", 113.46},
        // class III with two child allowances and 8 percent: splitting, surcharge free
        Zeile{
            "lohnsteuer2005",
            {"lohn=40000", "zeitraum=Jahr", "steuerklasse=3", "kinderfreibetraege=2", "kirchensteuersatz=8"},
            "vorsorgepauschale",
            4994},
        Zeile{
            "lohnsteuer2005",
            {"lohn=40000", "zeitraum=Jahr", "steuerklasse=3", "kinderfreibetraege=2", "kirchensteuersatz=8"},
            "zve",
            17503},
        Zeile{
            "lohnsteuer2005",
            {"lohn=40000", "zeitraum=Jahr", "steuerklasse=3", "kinderfreibetraege=2", "kirchensteuersatz=8"},
            "lohnsteuer_jahr",
            4364},
        Zeile{
            "lohnsteuer2005",
            {"lohn=40000", "zeitraum=Jahr", "steuerklasse=3", "kinderfreibetraege=2", "kirchensteuersatz=8"},
            "vorsorgepauschale_kinder",
            16610},
        Zeile{
            "lohnsteuer2005",
            {"lohn=40000", "zeitraum=Jahr", "steuerklasse=3", "kinderfreibetraege=2", "kirchensteuersatz=8"},
            "bemessungsgrundlage",
            1496},
        Zeile{
            "lohnsteuer2005",
            {"lohn=40000", "zeitraum=Jahr", "steuerklasse=3", "kinderfreibetraege=2", "kirchensteuersatz=8"},
            "soli_regel",
            0},
        Zeile{
            "lohnsteuer2005",
            {"lohn=40000", "zeitraum=Jahr", "steuerklasse=3", "kinderfreibetraege=2", "kirchensteuersatz=8"},
            "kirchensteuer_jahr",
            119.68},
        // class V: the flat allowance only, the tariff of classes V and VI
        Zeile{"lohnsteuer2005", mit(jahr05, {"steuerklasse=5"}), "vorsorgepauschale", 920},
        Zeile{"lohnsteuer2005", mit(jahr05, {"steuerklasse=5"}), "zve", 29080},
        Zeile{"lohnsteuer2005", mit(jahr05, {"steuerklasse=5"}), "tarifzone", 5},
        Zeile{"lohnsteuer2005", mit(jahr05, {"steuerklasse=5"}), "lohnsteuer_jahr", 9102.56},
        Zeile{"lohnsteuer2005", mit(jahr05, {"steuerklasse=5"}), "bemessungsgrundlage", 9102},
        Zeile{"lohnsteuer2005", mit(jahr05, {"steuerklasse=5"}), "soli_jahr", 500.61},
        // the special table: the shortened allowance, the newer rule without the pension share
        Zeile{"lohnsteuer2005", mit(jahr05, {"tabelle=besondere"}), "vorsorge_alt", 1134},
        Zeile{"lohnsteuer2005", mit(jahr05, {"tabelle=besondere"}), "vorsorge", 1500},
        Zeile{"lohnsteuer2005", mit(jahr05, {"tabelle=besondere"}), "vorsorgepauschale", 2456},
        Zeile{"lohnsteuer2005", mit(jahr05, {"tabelle=besondere"}), "rv_jahr", 0},
        // 2005 pension payments of 1000 and of 100 a month in a monthly wage of 2500
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=1000"}, "versorgungsfreibetrag", 3000},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=1000"}, "lohn_nach_freibetraegen", 27000},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=1000"}, "werbungskosten_versorgung", 102},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=1000"}, "versorgungszuschlag", 900},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=1000"}, "vorsorgepauschale", 2983},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=1000"}, "zve", 23015},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=1000"}, "lohnsteuer_jahr", 3693},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=100"}, "versorgungsfreibetrag", 480},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=100"}, "versorgungszuschlag", 618},
        Zeile{"lohnsteuer2005", {"lohn=2500", "versorgungsbezuege=100"}, "zve", 25768},
        // old age: 2005 and 2006 capped, 2004 with pension payments of 500 a month
        Zeile{"lohnsteuer2005", mit(jahr05, {"ueber64=ja"}), "altersentlastungsbetrag", 1900},
        Zeile{"lohnsteuer2005", mit(jahr05, {"ueber64=ja"}), "lohn_nach_freibetraegen", 28100},
        Zeile{"lohnsteuer2006", mit(jahr05, {"ueber64=ja"}), "lohn_nach_freibetraegen", 28100},
        Zeile{
            "lohnsteuer2006", {"lohn=3000", "zeitraum=Jahr", "ueber64=ja"}, "altersentlastungsbetrag", 1200},
        Zeile{"lohnsteuer2004",
              {"lohn=2500", "versorgungsbezuege=500", "ueber64=ja"},
              "versorgungsfreibetrag",
              2400},
        Zeile{"lohnsteuer2004",
              {"lohn=2500", "versorgungsbezuege=500", "ueber64=ja"},
              "altersentlastungsbetrag",
              1908},
        Zeile{"lohnsteuer2004",
              {"lohn=2500", "versorgungsbezuege=500", "ueber64=ja"},
              "lohn_nach_freibetraegen",
              25692},
        // the mini-job base of 2006 in the sliding zone
        Zeile{"lohnsteuer2006",
              {"lohn=6000", "zeitraum=Jahr", "minijob=ja"},
              "minijob_basis",
              0.5967 * 4800 + (2 - 0.5967) * (6000 - 4800)}));

// The income-tax window: the tariff of the whole income or, splitting, of its half, doubled.
INSTANTIATE_TEST_SUITE_P(
    Einkommensteuer, Beispiel,
    ::testing::Values(Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "zve_haelfte", 50000},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "tarifzone", 3},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "steuer_haelfte", 13096},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "einkommensteuer", 26192},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "soli_regel", 2},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "soli", 1441},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "kirchensteuer", 2357},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "gesamt", 29990},
                      Zeile{"einkommensteuer", {"Text1=100000", "Option5", "Option3"}, "prozent", 29.99},
                      Zeile{"einkommensteuer", {"Text1=10000"}, "tarifart", 1},
                      Zeile{"einkommensteuer", {"Text1=10000"}, "tarifzone", 2},
                      Zeile{"einkommensteuer", {"Text1=10000"}, "soli_regel", 0},
                      Zeile{"einkommensteuer", {"Text1=5000"}, "tarifzone", 1},
                      Zeile{"einkommensteuer", {"Text1=5000"}, "einkommensteuer", 0},
                      Zeile{"einkommensteuer", {"Text1=60000"}, "tarifzone", 4}));

// The pension estimate, the worked examples of both regions and of an income above the ceiling.
INSTANTIATE_TEST_SUITE_P(
    Rente, Beispiel,
    ::testing::Values(Zeile{"rente", {"Text1=2000", "Text3=5", "Option1"}, "jahresbrutto", 24000},
                      Zeile{"rente", {"Text1=2000", "Text3=5", "Option1"}, "jahressatz", 0.0109},
                      Zeile{"rente", {"Text1=2000", "Text3=5", "Option1"}, "versicherungsjahre", 40},
                      Zeile{"rente", {"Text1=2000", "Text3=5", "Option1"}, "bruttorente62", 570},
                      Zeile{"rente", {"Text1=2000", "Text3=5", "Option1"}, "eigenanteil62", 50},
                      Zeile{"rente", {"Text1=2000", "Text3=5", "Option1"}, "nettorente62", 520},
                      Zeile{"rente", {"Text1=2000", "Text3=5", "Option1"}, "witwenrente_klein", 140},
                      Zeile{"rente", {"Text1=3500", "Text3=2", "Option2"}, "jahressatz", 0.00951551724137931},
                      Zeile{"rente", {"Text1=3500", "Text3=2", "Option2"}, "bruttorente65", 1233},
                      Zeile{"rente", {"Text1=3500", "Text3=2", "Option2"}, "erwerbsminderung_voll", 924},
                      Zeile{"rente", {"Text1=6000", "Text3=0", "Option1"}, "monatsbrutto", 5150},
                      Zeile{"rente", {"Text1=6000", "Text3=0", "Option1"}, "anteil_grenze", 100},
                      Zeile{"rente", {"Text1=6000", "Text3=0", "Option1"}, "jahressatz", 0.00805},
                      Zeile{"rente", {"Text1=6000", "Text3=0", "Option1"}, "witwenrente60", 725}));

// The period amounts of the trail are the result fields: every result field has its step in
// pass 0, with the field's text and its number; both annual passes are there before it.
class Periode : public ::testing::TestWithParam<std::tuple<std::string_view, std::string_view>> {};

TEST_P(Periode, GleichDenErgebnisfeldern) {
    const auto [kennung, zeitraum] = GetParam();
    // The inputs are chosen so that the results are uneven amounts: a wage with cents, half a
    // child allowance, and other payments, which are what sets the second annual pass apart from
    // the first. Amounts are written with a decimal comma, as the window takes them.
    const auto g =
        gerechnet(kennung, {"lohn=2345,67", "zeitraum=" + std::string(zeitraum), "sonstige_bezuege=800",
                            "kirchensteuersatz=8", "kinderfreibetraege=1,5", "ost=ja"});
    const Rechenweg& weg = *g->fenster->rechenweg();
    ASSERT_TRUE(weg.vorhanden()) << weg.grund();
    const Felder& f = g->fenster->felder();
    std::set<std::string_view> gesehen;
    for (const Rechenschritt& s : weg.schritte()) {
        // Steps without a field are intermediate results that the window does not display, so
        // there is no text to compare them with.
        if (s.feld.empty()) continue;
        SCOPED_TRACE(std::string(s.schluessel));
        // Only the period amounts may name a field. An annual step that did so would claim that
        // the window shows a yearly figure there.
        EXPECT_EQ(s.durchgang, 0);
        EXPECT_EQ(s.text, f.text(s.feld));
        // The number may carry more digits than the text, which is read back here. Half a cent is
        // the most that rounding to cents can take away.
        EXPECT_NEAR(s.wert, zahlAusText(f.text(s.feld)), 0.005);
        gesehen.insert(s.feld);
    }
    // The loop above goes from the steps to the fields and would pass if a step were missing. This
    // one goes from the fields to the steps and finds a result that no step accounts for.
    for (const Fenster::Ergebniszeile& z : g->fenster->ergebnisse())
        EXPECT_TRUE(gesehen.count(z.feld)) << z.feld;
    EXPECT_NE(finde(weg, 1, "lohnsteuer_jahr"), nullptr);
    EXPECT_NE(finde(weg, 2, "lohnsteuer_jahr"), nullptr);
    // The passes follow one another: 1, then 2, then the period.
    int vorher = 1;
    for (const Rechenschritt& s : weg.schritte()) {
        // The period is pass 0 but is recorded last, so it ranks as 3 here. The ranks may then
        // repeat but never fall: 1, 1, 2, 2, 3 is in order, while a step of pass 1 after one of
        // pass 2 fails.
        const int rang = s.durchgang == 0 ? 3 : s.durchgang;
        EXPECT_GE(rang, vorher) << s.schluessel;
        vorher = rang;
    }
}

// Three years times four periods make twelve tests.
INSTANTIATE_TEST_SUITE_P(JahrUndZeitraum, Periode,
                         ::testing::Combine(::testing::Values("lohnsteuer2004", "lohnsteuer2005",
                                                              "lohnsteuer2006"),
                                            ::testing::Values("Jahr", "Monat", "Woche", "Tag")));

// An observer changes no figure: every text and option of the window is the same as without.
TEST(Rechenweg, AendertKeineZahl) {
    // Four cases that lead through different parts of the computation: other payments with child
    // allowances, the mini-job with the Saxony and childless inputs, pension payments with old age
    // and class 6, and a high weekly wage in class 3 with the special table.
    const std::vector<std::vector<std::string>> faelle{
        {"lohn=2345,67", "sonstige_bezuege=800", "kinderfreibetraege=1,5", "kirchensteuersatz=9"},
        {"lohn=700", "minijob=ja", "sachsen=ja", "kinderlos=ja"},
        {"lohn=2500", "versorgungsbezuege=300", "ueber64=ja", "steuerklasse=6", "freibetrag=1000,567"},
        {"lohn=90000", "zeitraum=Woche", "steuerklasse=3", "tabelle=besondere"},
    };
    for (std::string_view kennung : {"lohnsteuer2004", "lohnsteuer2005", "lohnsteuer2006"})
        for (const auto& fall : faelle) {
            std::vector<std::string> eingaben;
            // The same four cases serve every year, less the inputs a window does not have. For
            // 2006 the third case thus runs without its pension payments, for 2004 the second one
            // without sachsen and kinderlos.
            for (const std::string& e : fall)
                if (gibt(kennung, e)) eingaben.push_back(e);
            // Within this loop the name mit is the window with a trail and hides the helper
            // function of that name.
            const auto mit = gerechnet(kennung, eingaben, true);
            const auto ohne = gerechnet(kennung, eingaben, false);
            // A window that was not asked for a trail has none at all. That differs from a failed
            // computation, where the trail object exists but vorhanden() is false.
            EXPECT_EQ(ohne->fenster->rechenweg(), nullptr);
            ASSERT_TRUE(mit->fenster->rechenweg()->vorhanden()) << mit->fenster->rechenweg()->grund();
            // Goes over all elements the window describes, inputs as well as results, so that a
            // trail that altered an input or an option would show up too.
            for (const Steuerelement& e : mit->fenster->beschreibung().elemente) {
                SCOPED_TRACE(std::string(kennung) + " " + std::string(e.name));
                EXPECT_EQ(mit->fenster->felder().text(e.name), ohne->fenster->felder().text(e.name));
                EXPECT_EQ(mit->fenster->felder().option(e.name), ohne->fenster->felder().option(e.name));
            }
            // Recording must not add or swallow a message either. Only the number of messages is
            // compared, not their wording.
            EXPECT_EQ(mit->protokoll.meldungen.size(), ohne->protokoll.meldungen.size());
        }
}

// The other windows: every result field has its step, with the field's text.
TEST(Rechenweg, EinkommensteuerUndRenteStehenInIhrenFeldern) {
    // The first case can be followed by hand: twice 13096 is 26192, 5.5 percent of it rounds to
    // 1441 and 9 percent to 2357, and together they make 29990, which is 29.99 percent of 100000.
    for (const auto& [kennung, eingaben] :
         std::vector<std::pair<std::string_view, std::vector<std::string>>>{
             {"einkommensteuer", {"Text1=100000", "Option5", "Option3"}},
             {"einkommensteuer", {"Text1=23456", "Option2"}},
             {"rente", {"Text1=3500", "Text3=2", "Option2"}}}) {
        // Calls rechne directly, so these windows run on the listed inputs alone, without the
        // defaults that gerechnet would put in front.
        const auto g = rechne({findeFensterart(kennung), eingaben, true});
        const Rechenweg& weg = *g->fenster->rechenweg();
        ASSERT_TRUE(weg.vorhanden()) << weg.grund();
        std::set<std::string_view> gesehen;
        for (const Rechenschritt& s : weg.schritte()) {
            EXPECT_EQ(s.durchgang, 0);
            // A label equal to its key counts as missing, because the reader would then see the
            // bare key in the printed trail.
            EXPECT_NE(bezeichnung(s.schluessel), s.schluessel) << s.schluessel;
            if (s.feld.empty()) continue;
            EXPECT_EQ(s.text, g->fenster->felder().text(s.feld)) << s.schluessel;
            gesehen.insert(s.feld);
        }
        for (const Fenster::Ergebniszeile& z : g->fenster->ergebnisse())
            EXPECT_TRUE(gesehen.count(z.feld)) << kennung << " " << z.feld;
        // With all steps in pass 0 there is nothing to tell apart, so the text must not contain a
        // pass heading.
        EXPECT_FALSE(mehrereDurchgaenge(weg));
        EXPECT_EQ(rechenwegText(*g->fenster).find("Durchgang"), std::string::npos);
    }
}

// A window whose check failed, whose input could not be read, or whose amounts grew too large
// shows no figures and has no trail, only the reason.
TEST(Rechenweg, FehltNachFehlgeschlagenerBerechnung) {
    // vorgaben tells whether the window's defaults go in before the inputs, and grund is a part of
    // the reason that must appear, not its full wording.
    struct Fehlfall {
        std::string_view fenster;
        std::vector<std::string> eingaben;
        bool vorgaben;
        std::string_view grund;
    };
    // The cases fail at different stages: at the check, at a further field that cannot be read
    // although the wage can, and at a wage that is readable but too large to compute with. For an
    // unreadable field the reason has to name that field.
    const std::vector<Fehlfall> faelle{
        {"lohnsteuer2005", {"Text1=2500"}, false, "Prüfung"},  // no period picked
        {"lohnsteuer2006", {"Text1=abc"}, true, "Prüfung"},
        {"lohnsteuer2005", {"Text1=2500", "Text28=abc"}, true, "Text28"},
        {"lohnsteuer2004", {"Text1=2500", "Text12=abc"}, true, "Text12"},
        {"lohnsteuer2006", {"Text1=1E+307"}, true, "zu groß"},
        {"einkommensteuer", {"Text1=abc"}, false, "ließen sich nicht berechnen"},
    };
    for (const Fehlfall& f : faelle) {
        // Labels the case by its last input, so each list needs at least one.
        SCOPED_TRACE(std::string(f.fenster) + " " + f.eingaben.back());
        const Fensterart* art = findeFensterart(f.fenster);
        Protokoll p;
        // Without defaults the list starts empty, which leaves the period of the first case
        // unpicked. With them, the faulty input comes last and so takes the place of the default.
        std::vector<std::string> eingaben =
            f.vorgaben ? vorgaben(*art->oeffnen(p)) : std::vector<std::string>();
        eingaben.insert(eingaben.end(), f.eingaben.begin(), f.eingaben.end());
        const auto g = rechne({art, eingaben, true});
        const Rechenweg& weg = *g->fenster->rechenweg();
        EXPECT_FALSE(weg.vorhanden());
        // Steps recorded before the failure must be gone as well, or a caller that skips
        // vorhanden() would show half a computation.
        EXPECT_TRUE(weg.schritte().empty());
        EXPECT_NE(weg.grund().find(f.grund), std::string::npos) << weg.grund();
        // Text and JSON are empty after a failure and say nothing of the reason. Only the table
        // carries it, as the single line of its footer, so a printed page explains why it has no
        // steps.
        EXPECT_EQ(rechenwegText(*g->fenster), "");
        EXPECT_TRUE(rechenwegJson(*g->fenster).empty());
        EXPECT_EQ(rechenwegTabelle(*g->fenster).fuss, std::vector<std::string>{weg.grund()});
        EXPECT_FALSE(g->protokoll.meldungen.empty());
    }
}

// Each press leaves the trail of its own computation: nothing of an earlier one remains, and a
// good computation after a failed one has its trail again.
TEST(Rechenweg, FolgtJederBerechnung) {
    const auto g = gerechnet("lohnsteuer2005", {"lohn=30000", "zeitraum=Jahr"});
    Fenster& f = *g->fenster;
    // Kept as a number, because the next press replaces the steps it was counted from.
    const std::size_t anzahl = f.rechenweg()->schritte().size();
    // Setting an input does not compute. The trail changes only with the click that follows, so
    // the two always go together here.
    wende(f, "Text1=abc");
    f.klick(f.berechnenKnopf());
    EXPECT_FALSE(f.rechenweg()->vorhanden());
    // Only the wage is replaced. The yearly period set at the start still holds, which is why the
    // result below can be the 12767 of the worked example for 16200.
    wende(f, "Text1=16200");
    f.klick(f.berechnenKnopf());
    ASSERT_TRUE(f.rechenweg()->vorhanden());
    // The same count as in the first run shows that the steps were replaced. Had they been added
    // to the old ones, there would be twice as many.
    EXPECT_EQ(f.rechenweg()->schritte().size(), anzahl);
    EXPECT_DOUBLE_EQ(finde(*f.rechenweg(), 1, "zve")->wert, 12767);
}

// Every key the computations report has its label, and each key stands once in its pass.
TEST(Rechenweg, JederSchrittHatSeineBezeichnung) {
    for (std::string_view kennung : {"lohnsteuer2004", "lohnsteuer2005", "lohnsteuer2006"}) {
        // These inputs are there to bring out the steps that appear only in special cases: the
        // mini-job, pension payments and old age. A step that none of them triggers is not checked
        // for its label here.
        std::vector<std::string> eingaben;
        for (std::string e : {"lohn=700", "minijob=ja", "versorgungsbezuege=100", "ueber64=ja"})
            if (gibt(kennung, e)) eingaben.push_back(e);
        const auto g = gerechnet(kennung, eingaben);
        // Pass and key together must be unique, since finde returns the first match and would hide
        // a second one. The same key in another pass is fine.
        std::set<std::pair<int, std::string_view>> einmal;
        for (const Rechenschritt& s : g->fenster->rechenweg()->schritte()) {
            EXPECT_NE(bezeichnung(s.schluessel), s.schluessel) << kennung << " " << s.schluessel;
            EXPECT_FALSE(s.regel.empty()) << kennung << " " << s.schluessel;
            // insert reports false in second when the pair is already there, which is how a
            // repeated key is noticed.
            EXPECT_TRUE(einmal.insert({s.durchgang, s.schluessel}).second) << kennung << " " << s.schluessel;
        }
    }
}

// The legal basis of a year is that year's: the tariff of 2006 is quoted as the law of 2006.
TEST(Rechenweg, NenntDieRechtsgrundlageDesJahres) {
    // The first element names its type so that the braces after it can be read as pairs too.
    for (auto [kennung, jahr] :
         {std::pair{"lohnsteuer2004", "2004"}, {"lohnsteuer2005", "2005"}, {"lohnsteuer2006", "2006"}}) {
        const auto g = gerechnet(kennung, {"lohn=30000", "zeitraum=Jahr"});
        const Rechenschritt* zone = finde(*g->fenster->rechenweg(), 1, "tarifzone");
        ASSERT_NE(zone, nullptr);
        // The text of a step may say more than its number: the worked examples find 3 as the value
        // of this same key, while the reader sees "Zone 3".
        EXPECT_EQ(zone->text, "Zone 3");
        EXPECT_NE(zone->regel.find("§ 32a Abs. 1 EStG " + std::string(jahr)), std::string::npos)
            << zone->regel;
        // The contribution ceilings have a source of their own, so the year is checked there as
        // well as in the tariff.
        const Rechenschritt* rv = finde(*g->fenster->rechenweg(), 1, "rv_jahr");
        EXPECT_NE(rv->regel.find("Rechengrößenverordnung " + std::string(jahr)), std::string::npos)
            << rv->regel;
    }
}

// The forms: a line per step with amount and rule, the passes headed; the JSON entries.
TEST(Rechenweg, AlsTextJsonUndTabelle) {
    // A monthly wage of 2500 makes 30000 a year. The annual figures are therefore those of the
    // yearly example with one child allowance, among them the base of 3167 looked for below.
    const auto g = gerechnet("lohnsteuer2005", {"lohn=2500", "kinderfreibetraege=1"});
    const std::string text = rechenwegText(*g->fenster);
    EXPECT_TRUE(
        text.starts_with("Rechenweg\nDurchgang 1: Jahr ohne sonstige Bezüge\n  Jahresbruttolohn: 30000 ["))
        << text;
    EXPECT_NE(text.find("\nDurchgang 2: Jahr mit sonstigen Bezügen\n"), std::string::npos);
    // The amount is taken from the window's own field, so this checks that text and window agree
    // without fixing the figure here. The heading also shows that the period is not numbered as a
    // pass.
    EXPECT_NE(
        text.find("\nZeitraum der Abrechnung\n  Lohnsteuer: " + g->fenster->felder().text("Text14") + " ["),
        std::string::npos);
    EXPECT_NE(
        text.find("  Bemessungsgrundlage für Solidaritätszuschlag und Kirchensteuer: 3167 [Tarif auf den "
                  "Jahresbetrag mit Kinderfreibeträgen in vollen Euro; § 51a Abs. 2a EStG]\n"),
        std::string::npos)
        << text;

    const Json j = rechenwegJson(*g->fenster);
    // One entry per step, without entries for the headings. Each entry carries its pass as a
    // number instead.
    ASSERT_EQ(j.size(), g->fenster->rechenweg()->schritte().size());
    // The whole object is compared, so a key added to the entries of annual steps makes this fail.
    // wert is a number and text its displayed form.
    EXPECT_EQ(j[0], (Json{{"durchgang", 1},
                          {"schritt", "jahresbrutto"},
                          {"bezeichnung", "Jahresbruttolohn"},
                          {"wert", 30000.0},
                          {"text", "30000"},
                          {"regel", "Lohn des Zeitraums mal Zeiträume im Jahr"}}));

    const Texttabelle t = rechenwegTabelle(*g->fenster);
    EXPECT_EQ(t.titel, "Rechenweg");
    EXPECT_EQ(t.spalten, (std::vector<std::string>{"Schritt", "Betrag", "Regel"}));
    // The window, then its inputs as it shows them.
    EXPECT_EQ(t.kopf.front(), "Lohnsteuer2005") << t.kopf.front();
    EXPECT_NE(std::find(t.kopf.begin(), t.kopf.end(), "Berechnungszeitraum: Monat"), t.kopf.end());
    // The steps and a heading row for each of the three passes.
    EXPECT_EQ(t.zeilen.size(), j.size() + 3);
    // A heading row fills the first column only. The other two cells are empty but present, so all
    // rows keep three columns.
    EXPECT_EQ(t.zeilen[0], (std::vector<std::string>{"Durchgang 1: Jahr ohne sonstige Bezüge", "", ""}));
}

// For print, a long rule goes on over rows of its own, broken between words and whole again
// when read in order; the screen keeps a step to a row.
TEST(Rechenweg, DruckRegelnUmbrochen) {
    const auto g = gerechnet("lohnsteuer2005", {"lohn=2500", "kinderfreibetraege=1"});
    const Texttabelle ganz = rechenwegTabelle(*g->fenster);
    // The second argument is the width of the rule column in characters. Left out, as in the line
    // above, rules are not broken.
    const Texttabelle schmal = rechenwegTabelle(*g->fenster, 40);
    // Makes sure that at least one rule really was broken. Otherwise the comparison below would
    // hold without testing anything.
    EXPECT_GT(schmal.zeilen.size(), ganz.zeilen.size());
    // Runs through the narrow table while the loop runs through the full one. Each full row takes
    // up one narrow row and whatever continuation rows follow it.
    std::size_t i = 0;
    for (const auto& zeile : ganz.zeilen) {
        ASSERT_LT(i, schmal.zeilen.size());
        EXPECT_EQ(schmal.zeilen[i][0], zeile[0]);
        EXPECT_EQ(schmal.zeilen[i][1], zeile[1]);
        std::string regel = schmal.zeilen[i][2];
        // A continuation row is known by its empty first cell, so no step or heading may have an
        // empty one. The parts are joined with one space, the space at which the rule was broken.
        for (++i; i < schmal.zeilen.size() && schmal.zeilen[i][0].empty(); ++i) {
            EXPECT_EQ(schmal.zeilen[i][1], "");
            regel += " " + schmal.zeilen[i][2];
        }
        EXPECT_EQ(regel, zeile[2]);
    }
    // All narrow rows must have been used up, so nothing was added after the last step.
    EXPECT_EQ(i, schmal.zeilen.size());
    for (const auto& zeile : schmal.zeilen) {
        std::size_t n = 0;
        // Counts characters, not bytes: in UTF-8 the bytes after the first of a character have the
        // form 10xxxxxx and are skipped. The sign § takes two bytes but counts once, so a rule
        // with umlauts is not taken for too long.
        for (unsigned char c : zeile[2]) n += (c & 0xC0) != 0x80;
        // A word longer than the width stands on a line of its own.
        EXPECT_TRUE(n <= 40 || zeile[2].find(' ') == std::string::npos) << zeile[2];
    }
}

}  // namespace
}  // namespace quorvel
