/*
 * Drives the wage-tax windows of 2004, 2005 and 2006 the way a user would and checks what they
 * show, say and ask of their owner. A Jahr maps roles such as "zeitraum" to the control names of
 * one window, so one test body can serve all three years. A Rechner owns the recording port and
 * one freshly opened window; a test fills the inputs, picks list entries, presses "berechnen" and
 * then reads the result fields, the recorded messages and the focus requests. List picks write
 * their codes at once, whereas option pairs reach their code fields only during a press. The last
 * part compares the control tables with a design written out row by row.
 */
#include "ui/lohnsteuer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "entwurf.h"
#include "ui/protokoll.h"

namespace quorvel {
namespace {

// The names under which one year's window has its controls.
struct Jahr {
    // Also serves as the suffix of the parameterised test names, where GoogleTest accepts only
    // letters, digits and underscores and wants each name once per suite.
    const char* name;
    // Opens the window on a given port. A function pointer suffices because the three window
    // classes are used through their common base Lohnsteuerfenster; the single place that needs
    // the concrete class is the pass helper in ErsterDruck.
    std::unique_ptr<Lohnsteuerfenster> (*neu)(Oberflaeche&);
    // The static description of the window: its control table, its lists with their code fields
    // and its option pairs. It can be read without opening a window, which the layout tests make
    // use of.
    const Lohnsteuerentwurf& (*entwurf)();
    // Control names of the lists, by role. They must come from here and not be written into a
    // test, since the same role sits in "Combo1" in 2004 and in "Combo10" in the two later years.
    const char *zeitraum, *klasse, *tabelle, *kinder, *kirche;
    // Code that walks the roles has to test these for null before using them as a name: beispiel
    // skips a null list, and the tests over all years leave the two roles out for 2004.
    const char *kinderlos, *sachsen;  // nullptr in 2004
    // The "ja" and "nein" option of each pair. The numbers give no hint which is which: in 2005
    // "Option8" is ja and "Option7" nein, but "Option11" is ja and "Option12" nein.
    const char *ostJa, *ostNein, *altJa, *altNein, *miniJa, *miniNein;
};

// Gives each window class a creating function of one and the same type, so that its address fits
// into Jahr. The unique_ptr to F converts to one to the base on return, which requires F to derive
// publicly from Lohnsteuerfenster; the window is later destroyed through that base.
template <class F>
std::unique_ptr<Lohnsteuerfenster> neu(Oberflaeche& o) {
    return std::make_unique<F>(o);
}

// The initialisers are positional: name, creator, description, five lists, the two lists that 2004
// lacks, then the six options as ja and nein in turn. Two strings swapped here still compile and
// show up only as failing tests.
const Jahr j2004{"2004",
                 &neu<Lohnsteuer2004>,
                 &Lohnsteuer2004::entwurf,
                 "Combo1",
                 "Combo2",
                 "Combo3",
                 "Combo4",
                 "Combo5",
                 nullptr,
                 nullptr,
                 "Option1",
                 "Option2",
                 "Option3",
                 "Option4",
                 "Option5",
                 "Option6"};
// The list numbers run downwards here, from "Combo10" for the period to "Combo6" for the church
// tax, with "Combo11" and "Combo12" for the two lists that 2004 does not have.
const Jahr j2005{"2005",
                 &neu<Lohnsteuer2005>,
                 &Lohnsteuer2005::entwurf,
                 "Combo10",
                 "Combo9",
                 "Combo8",
                 "Combo7",
                 "Combo6",
                 "Combo11",
                 "Combo12",
                 "Option8",
                 "Option7",
                 "Option10",
                 "Option9",
                 "Option11",
                 "Option12"};
// Same control names as 2005, yet an entry of its own: the window class and the description
// differ, and tests tell years apart by the address of the Jahr.
const Jahr j2006{"2006",
                 &neu<Lohnsteuer2006>,
                 &Lohnsteuer2006::entwurf,
                 "Combo10",
                 "Combo9",
                 "Combo8",
                 "Combo7",
                 "Combo6",
                 "Combo11",
                 "Combo12",
                 "Option8",
                 "Option7",
                 "Option10",
                 "Option9",
                 "Option11",
                 "Option12"};
// Pointers rather than copies, because tests compare them with &j2004 or &j2005 to pick what is
// particular to one year. A copied Jahr would have equal names and still fail those comparisons.
const Jahr* const jahre[] = {&j2004, &j2005, &j2006};

// A failing case shows its name rather than its bytes.
template <class Fall>
requires requires(const Fall& f) { std::string_view(f.name); }
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the same namespace
// as the case structs. The constraint admits structs whose own name converts to a string_view,
// such as Rechenfall, Pruefung and Abbruch.
void PrintTo(const Fall& fall, std::ostream* os) { *os << fall.name; }
template <class Fall>
requires requires(const Fall& f) { std::string_view(f.jahr->name); }
// For cases that have no name of their own and point to a Jahr instead, such as Erstdruck, Ostfall
// and Entwurfsfall. A struct that met both constraints would make the call ambiguous; Rechenfall
// and Abbruch do not, since their jahr is an int and has no name behind it.
void PrintTo(const Fall& fall, std::ostream* os) { *os << fall.jahr->name; }

// Turns the plain number of a case into its Jahr. A number other than 2004 or 2005 yields 2006
// without complaint, so a further year needs a branch here as well as an entry in jahre.
const Jahr& jahr(int j) { return j == 2004 ? j2004 : j == 2005 ? j2005 : j2006; }

// The result column from top to bottom, which is not the order of the numbers: "Text24" is the sum
// of the three taxes above it and "Text25" the sum of the four contributions above it, followed by
// the deductions and the net wage. Expected columns in the tests are written in this order, so
// index 3 is the tax sum and index 10 the net wage.
constexpr std::array<const char*, 11> ergebnisfelder{"Text14", "Text15", "Text16", "Text24",
                                                     "Text17", "Text18", "Text19", "Text20",
                                                     "Text25", "Text21", "Text22"};

// A message as "icon title: text".
std::string alsText(const Meldung& m) { return std::to_string(m.symbol) + " " + m.titel + ": " + m.text; }
// The form alsText gives to an input error with symbol 16 and the title "Fehler bei der Eingabe".
// Both functions have to change together, as the tests compare their results as whole strings.
std::string fehler(const std::string& text) { return "16 Fehler bei der Eingabe: " + text; }

// One open window of a year with the recording port, driven as the user drives it.
class Rechner {
public:
    // Opens the window on this object's own port. That port is already constructed at this point
    // because it is declared before f_; the order of declaration decides, not the order in this
    // initialiser list.
    explicit Rechner(const Jahr& j) : j_(j), f_(j.neu(ui)) {}

    // Has to stay declared above f_: members are built in this order and destroyed in the reverse
    // one, so the port exists before the window opens and outlives it. Public, because tests read
    // and clear its records directly.
    Protokoll ui;

    // For actions that have no short form here, such as selecting an option or pressing another
    // button. The reference holds as long as the Rechner does.
    Lohnsteuerfenster& fenster() { return *f_; }
    // Returns a copy, so a text read before a press can be compared with the one after it.
    std::string t(std::string_view name) const { return f_->felder().text(name); }
    bool an(std::string_view name) const { return f_->felder().option(name); }
    // Changes the text without a Click, even in a list. A list whose code is wanted has to go
    // through waehle instead.
    void tippe(std::string_view name, std::string text) { f_->tippe(name, std::move(text)); }
    // Picks an entry as a user does, with the Click that writes the entry's code into the list's
    // code field. The entry has to be given as the list spells it, for example "0.5" and not
    // "0,5".
    void waehle(const char* liste, std::string_view eintrag) { f_->waehleEintrag(liste, eintrag); }
    // "Command2" is the button captioned "berechnen" in each of the three designs. One press runs
    // two passes over the inputs, which is why a failed check is recorded twice.
    void berechnen() { f_->klick("Command2"); }

    // Every list picked as in the monthly example of 2005, except those left out by name.
    void beispiel(const char* lohn = "2500", const char* zeitraum = "Monat",
                  std::vector<std::string> ohne = {}) {
        // Leaves out a list that this year does not have as well as those named in ohne. An empty
        // string in ohne matches no list, and callers pass it to mean that nothing is left out.
        // The names in ohne must not be null, since they are turned into std::string before the
        // function is entered.
        const auto nimm = [&](const char* liste, const char* eintrag) {
            if (liste && std::find(ohne.begin(), ohne.end(), liste) == ohne.end()) waehle(liste, eintrag);
        };
        // With nullptr the wage keeps the empty start text, which is a different case from typing
        // something that is no number.
        if (lohn) tippe("Text1", lohn);
        // The picks leave "2" in Text2 for "Monat" and "0" in Text5 for "0.0". The option pairs
        // are not touched and so stay at "nein", and the health insurance rate stays at its start
        // text "14,9".
        nimm(j_.zeitraum, zeitraum);
        nimm(j_.klasse, "eins");
        nimm(j_.tabelle, "allgemeine");
        nimm(j_.kinder, "0.0");
        nimm(j_.kirche, "9%");
        nimm(j_.kinderlos, "nein");
        nimm(j_.sachsen, "nein");
    }

    // The messages in the order they were raised, repeats included. Comparing the whole vector
    // therefore checks how many there were as well as what they said.
    std::vector<std::string> gemeldet() const {
        std::vector<std::string> m;
        for (const Meldung& x : ui.meldungen) m.push_back(alsText(x));
        return m;
    }

    // The shown texts of the results in the order of ergebnisfelder, so that one comparison covers
    // amounts, rounding and currency form together.
    std::vector<std::string> spalte() const {
        std::vector<std::string> s;
        for (const char* feld : ergebnisfelder) s.push_back(t(feld));
        return s;
    }
    // The results of a fresh window are empty already, so an empty column after a press would
    // prove nothing by itself. With "alt" in every row first, it shows that the press cleared
    // them.
    void ergebnisseAlt() {
        for (const char* feld : ergebnisfelder) tippe(feld, "alt");
    }

private:
    const Jahr& j_;
    std::unique_ptr<Lohnsteuerfenster> f_;
};

// A column with no amounts, sized from ergebnisfelder so that it goes on matching spalte if a row
// is added.
const std::vector<std::string> leer(ergebnisfelder.size(), "");

// ---------------------------------------------------------------------------------------------
// The example of 2005: one press after opening shows the whole column in currency form.

TEST(Lohnsteuerfenster, Monatsbeispiel2005NachEinemDruck) {
    // The column can be followed by hand: 9.75 % of 2500 is 243,75 and half of the rate 14,9, that
    // is 7.45 %, is 186,25. The four contributions add up to 532,50, the three taxes to 463,71,
    // both together to 996,21, and 2500 less that leaves 1503,79.
    Rechner r(j2005);
    r.beispiel();
    r.berechnen();
    EXPECT_EQ(r.spalte(),
              (std::vector<std::string>{"405,00 €", "22,27 €", "36,44 €", "463,71 €", "243,75 €", "186,25 €",
                                        "21,25 €", "81,25 €", "532,50 €", "996,21 €", "1.503,79 €"}));
    // Neither a message nor a focus request is recorded when all the checks pass, although the
    // first pass starts from option codes that hold no number.
    EXPECT_TRUE(r.ui.meldungen.empty());
    EXPECT_TRUE(r.ui.fokusse.empty());
    // The inputs in currency form, the codes of the option pairs written; the rate, the month
    // count and the codes keep their plain texts.
    for (const char* feld : {"Text11", "Text12", "Text13", "Text28", "Text30"})
        EXPECT_EQ(r.t(feld), "0,00 €") << feld;
    EXPECT_EQ(r.t("Text1"), "2.500,00 €");
    EXPECT_EQ(r.t("Text7"), "14,9");
    EXPECT_EQ(r.t("Text29"), "12");
    // "Monat" is the second entry of its list and has the code 2; the child allowance "0.0" gives
    // the plain code "0", with no decimals.
    EXPECT_EQ(r.t("Text2"), "2");
    EXPECT_EQ(r.t("Text5"), "0");
    for (const char* feld : {"Text8", "Text9", "Text10", "Text26", "Text27"})
        EXPECT_EQ(r.t(feld), "0") << feld;

    // The next press reads the currency forms back and shows the same.
    const auto vorher = r.spalte();
    r.berechnen();
    EXPECT_EQ(r.spalte(), vorher);
    EXPECT_EQ(r.t("Text1"), "2.500,00 €");
    EXPECT_TRUE(r.ui.meldungen.empty());
}

// Ties the constant ergebnisfelder to the rows the window itself reports. Captions and field names
// are compared as ordered lists, because "Gesamt" occurs twice and a comparison as a set could not
// tell the tax sum from the contribution sum.
TEST(Lohnsteuerfenster, ErgebnisspalteMitIhrenBeschriftungen) {
    const std::vector<std::string> beschriftungen{"Lohnsteuer",
                                                  "Solidaritätszuschlag",
                                                  "Kirchensteuer",
                                                  "Gesamt",
                                                  "Rentenversicherung",
                                                  "Krankenversicherung",
                                                  "Pflegeversicherung",
                                                  "Arbeitslosenversicherung",
                                                  "Gesamt",
                                                  "Abzüge",
                                                  "Nettolohn"};
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        std::vector<std::string> texte, felder;
        for (const auto& z : r.fenster().ergebnisse()) {
            // The row holds the name of the caption's label; the words come from the label's text,
            // so a caption changed in the control table is noticed here.
            texte.push_back(r.t(z.beschriftung));
            felder.emplace_back(z.feld);
        }
        EXPECT_EQ(texte, beschriftungen) << j->name;
        EXPECT_EQ(felder, std::vector<std::string>(ergebnisfelder.begin(), ergebnisfelder.end())) << j->name;
    }
}

// ---------------------------------------------------------------------------------------------
// The first press: the first pass computes with the codes as they stand, the second with the
// codes the first has written.

struct Erstdruck {
    // Has to be the address of one of the three constants, as the test compares it with &j2004.
    const Jahr* jahr;
    // Expected wage tax after both passes, in currency form; rente below is the pension
    // contribution in "Text17".
    const char* lohnsteuer;
    const char* rente;
};

// Holds no state of its own and only binds the parameter type to the suite; each test opens its
// own windows.
class ErsterDruck : public ::testing::TestWithParam<Erstdruck> {};

// Checks the press from two sides: a whole click in one window, then the two passes called one by
// one in a second window. The second one must be fresh, because a window that has been computed
// already holds numeric option codes and could not show what the first pass does without them.
TEST_P(ErsterDruck, ZweiterDurchgangRechnetMitDenCodesDesErsten) {
    const Erstdruck& e = GetParam();
    {
        Rechner r(*e.jahr);
        r.beispiel();
        r.berechnen();
        EXPECT_EQ(r.t("Text14"), e.lohnsteuer);
        EXPECT_EQ(r.t("Text17"), e.rente);
        EXPECT_TRUE(r.ui.meldungen.empty());
    }
    // One pass alone, as the first half of that press.
    Rechner r(*e.jahr);
    r.beispiel();
    auto& f = r.fenster();
    // The method that runs one pass has a different name in each class, hence the casts. The
    // pointer casts give null for another class and fall through; the last one is a reference cast
    // and would throw std::bad_cast. A further window class needs its branch above it, and the
    // result type must be the same in all of them, as the lambda deduces a single one.
    const auto einDurchgang = [&] {
        if (auto* w = dynamic_cast<Lohnsteuer2004*>(&f)) return w->berechnung();
        if (auto* w = dynamic_cast<Lohnsteuer2005*>(&f)) return w->berechnen2();
        return dynamic_cast<Lohnsteuer2006&>(f).berechnen1();
    };
    // Two outcomes are kept apart here: pruefungFehlgeschlagen tells of an input check that
    // failed, fehlfeld names the field whose text stopped a computation. On this first pass the
    // checks succeed and a field is named all the same.
    const auto d = einDurchgang();
    EXPECT_FALSE(d.pruefungFehlgeschlagen);
    // The codes are written although the computation of this pass did not complete. The second
    // pass depends on that: it finds "0" where the first found the start text.
    EXPECT_EQ(r.t("Text8"), "0");
    EXPECT_EQ(r.t("Text10"), "0");
    if (e.jahr == &j2004) {
        // 2004 computes with the empty codes: Text9 fails the allowance routine, and the
        // mini-job code that holds no number lets the mini-job branch run (no contributions
        // on 30000 a year).
        EXPECT_EQ(d.fehlfeld, "Text9");
        EXPECT_EQ(r.t("Text17"), "0,00 €");
        EXPECT_EQ(r.t("Text20"), "0,00 €");
    } else {
        // The start text "Text8" is no number: the run stops there and writes nothing.
        EXPECT_EQ(d.fehlfeld, "Text8");
        EXPECT_EQ(r.spalte(), leer);
    }
    // A pass called directly reports nothing even though it names a field; the message about such
    // a field is seen only in tests that go through the button.
    EXPECT_TRUE(r.ui.meldungen.empty());
    // The same call again, with nothing changed in between except what the first pass wrote, must
    // now give the amounts of the complete click.
    einDurchgang();
    EXPECT_EQ(r.t("Text14"), e.lohnsteuer);
    EXPECT_EQ(r.t("Text17"), e.rente);
}

// The amounts are yearly taxes divided by twelve: 4999 / 12 = 416.58 for 2004, 4860 / 12 = 405 for
// 2005 and 4824 / 12 = 402 for 2006. The pension contribution of 9.75 % on 2500 is the same in all
// three.
INSTANTIATE_TEST_SUITE_P(Jahre, ErsterDruck,
                         ::testing::Values(Erstdruck{&j2004, "416,58 €", "243,75 €"},
                                           Erstdruck{&j2005, "405,00 €", "243,75 €"},
                                           Erstdruck{&j2006, "402,00 €", "243,75 €"}),
                         [](const auto& info) { return std::string(info.param.jahr->name); });

// The rows depend on one another: 5.5 % of 402,00 is 22,11 and 9 % is 36,18, which makes 460,29 in
// taxes. With 555,00 in contributions the deductions are 1015,29, and 2500 less that is 1484,71.
// The contributions are 22,50 above those of 2005 for the same inputs.
TEST(Lohnsteuerfenster, Summen2006AusDemLaufUndDerPruefung) {
    Rechner r(j2006);
    r.beispiel();
    r.berechnen();
    EXPECT_EQ(r.t("Text15"), "22,11 €");
    EXPECT_EQ(r.t("Text16"), "36,18 €");
    EXPECT_EQ(r.t("Text24"), "460,29 €");
    EXPECT_EQ(r.t("Text25"), "555,00 €");
    EXPECT_EQ(r.t("Text21"), "1.015,29 €");
    EXPECT_EQ(r.t("Text22"), "1.484,71 €");
}

// ---------------------------------------------------------------------------------------------
// Computations through the window: inputs typed and picked, one press, amounts in currency form.

struct Rechenfall {
    // Becomes the test name, so letters, digits and underscores only, and unique within the table.
    const char* name;
    // A number rather than a pointer, resolved by the function jahr.
    int jahr;
    // Entry of the period list. The wage below is the one of this period, so "457,05" with "Woche"
    // is a weekly wage.
    const char* zeitraum;
    const char* lohn;
    // Typed into "Text13" in each case; "0" equals the start text and means no other payments.
    const char* sonstige;
    // The entry as the list shows it, with a decimal point, and not the code with a comma that it
    // writes.
    const char* kinder;
    bool minijob;
    // Pairs of field and shown text. Fields that are not listed are not checked, so a case can
    // confine itself to the rows it is about. An input field may be listed too, to check its
    // currency form.
    std::vector<std::pair<const char*, const char*>> erwartet;
    std::vector<std::pair<const char*, const char*>> getippt = {};  // further inputs
};

class Rechenfaelle : public ::testing::TestWithParam<Rechenfall> {};

// Sets up the monthly example with the wage and period of the case, then applies what differs. The
// further inputs are typed last and therefore win over a text set before them; the amounts are
// those after a single press.
TEST_P(Rechenfaelle, ZeigenDieBetraege) {
    const Rechenfall& c = GetParam();
    const Jahr& j = jahr(c.jahr);
    Rechner r(j);
    // The child list is left out here because the case picks its own entry on the next line.
    r.beispiel(c.lohn, c.zeitraum, {j.kinder});
    r.waehle(j.kinder, c.kinder);
    r.tippe("Text13", c.sonstige);
    if (c.minijob) r.fenster().waehleOption(j.miniJa);
    for (auto [feld, text] : c.getippt) r.tippe(feld, text);
    r.berechnen();
    for (auto [feld, text] : c.erwartet) EXPECT_EQ(r.t(feld), text) << feld;
    EXPECT_TRUE(r.ui.meldungen.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Rechenfaelle,
    ::testing::Values(
        // The tax on the other payments falls wholly into the month: 16200 a year without them
        // (995.00 / 4.60 / 89.55), 20000 with them (2063.00 / 113.46 / 185.67).
        Rechenfall{"SonstigeBezuege2005",
                   2005,
                   "Monat",
                   "1350",
                   "3800",
                   "0.0",
                   false,
                   {{"Text14", "1.150,91 €"}, {"Text15", "109,24 €"}, {"Text16", "103,58 €"}}},
        // A year has 360 / 7 weeks; 3007 / (360 / 7) = 58.469 is cut, not rounded.
        Rechenfall{"Woche3000", 2005, "Woche", "457,05", "0", "0.0", false, {{"Text14", "58,33 €"}}},
        Rechenfall{"Woche3007", 2005, "Woche", "457,53", "0", "0.0", false, {{"Text14", "58,46 €"}}},
        // 2006 adds 0.0067, 0.0089, 0.0056 to the wage of a month, week, day: 9.75 % of the wage
        // ends in 0.004875 and crosses to the next cent only with the addend.
        Rechenfall{
            "ZuschlagMonat2006", 2006, "Monat", "2500,05", "0", "0.0", false, {{"Text17", "243,76 €"}}},
        Rechenfall{
            "ZuschlagMonat2005", 2005, "Monat", "2500,05", "0", "0.0", false, {{"Text17", "243,75 €"}}},
        Rechenfall{"ZuschlagWoche2006", 2006, "Woche", "500,05", "0", "0.0", false, {{"Text17", "48,76 €"}}},
        Rechenfall{"ZuschlagWoche2005", 2005, "Woche", "500,05", "0", "0.0", false, {{"Text17", "48,75 €"}}},
        Rechenfall{"ZuschlagTag2006", 2006, "Tag", "100,05", "0", "0.0", false, {{"Text17", "9,76 €"}}},
        Rechenfall{"ZuschlagTag2005", 2005, "Tag", "100,05", "0", "0.0", false, {{"Text17", "9,75 €"}}},
        Rechenfall{
            "KeinZuschlagJahr2006", 2006, "Jahr", "30000,05", "0", "0.0", false, {{"Text17", "2.925,00 €"}}},
        // 2006: surcharge and church tax of the other payments are 5.5 % and 9 % of their wage
        // tax (1540 a year): 91,91 € and 150,40 € as differences of the two passes.
        Rechenfall{"ZuschlaegeDerSonstigenBezuege2006",
                   2006,
                   "Monat",
                   "2500",
                   "5000",
                   "1.0",
                   false,
                   {{"Text14", "1.942,00 €"}, {"Text15", "99,06 €"}, {"Text16", "162,10 €"}}},
        // Mini-job: the test is on the wage with the other payments, the base without them.
        Rechenfall{"Minijob9599_99",
                   2005,
                   "Jahr",
                   "9000",
                   "599,99",
                   "0.0",
                   true,
                   {{"Text17", "830,14 €"}, {"Text20", "276,71 €"}}},
        Rechenfall{"Minijob9600",
                   2005,
                   "Jahr",
                   "9000",
                   "600",
                   "0.0",
                   true,
                   {{"Text17", "936,00 €"}, {"Text20", "312,00 €"}}},
        Rechenfall{"Minijob9599_99_2004",
                   2004,
                   "Jahr",
                   "9000",
                   "599,99",
                   "0.0",
                   true,
                   {{"Text17", "830,14 €"}, {"Text20", "276,71 €"}}},
        Rechenfall{"Minijob9600_2004",
                   2004,
                   "Jahr",
                   "9000",
                   "600",
                   "0.0",
                   true,
                   {{"Text17", "936,00 €"}, {"Text20", "312,00 €"}}},
        // 2006: the sliding zone ends below 9.600,10 € a year, so a few cents above 9.600 € are
        // still in it: its base exceeds the wage by 1,4033 times the cents, a cent's part more in
        // contributions that shows in the rounding.
        Rechenfall{"Gleitzone9600_02_2006",
                   2006,
                   "Jahr",
                   "9600,02",
                   "0",
                   "0.0",
                   true,
                   {{"Text17", "936,00 €"},
                    {"Text25", "2.131,21 €"},
                    {"Text21", "2.131,21 €"},
                    {"Text22", "7.468,81 €"}}},
        Rechenfall{"Gleitzone9600_03_2006",
                   2006,
                   "Jahr",
                   "9600,03",
                   "0",
                   "0.0",
                   true,
                   {{"Text17", "936,01 €"}, {"Text21", "2.131,21 €"}, {"Text22", "7.468,82 €"}}},
        Rechenfall{"MinijobNein", 2005, "Jahr", "9000", "599,99", "0.0", false, {{"Text17", "936,00 €"}}},
        // Pension payments of 1000 a month in 6 months: 3823 a year (Text30 is only read).
        Rechenfall{"Versorgungsbezuege2005",
                   2005,
                   "Monat",
                   "2500",
                   "0",
                   "0.0",
                   false,
                   {{"Text14", "318,58 €"},
                    {"Text21", "897,27 €"},
                    {"Text22", "1.602,73 €"},
                    {"Text28", "1.000,00 €"},
                    {"Text29", "6"},
                    {"Text30", "500,00 €"}},
                   {{"Text28", "1000"}, {"Text29", "6"}, {"Text30", "500"}}},
        Rechenfall{"Versorgungsbezuege2004",
                   2004,
                   "Monat",
                   "2500",
                   "0",
                   "0.0",
                   false,
                   {{"Text14", "354,58 €"}, {"Text22", "1.561,51 €"}, {"Text12", "500,00 €"}},
                   {{"Text12", "500"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cent cut of the annual allowance: 542,43 stays 542,43 in both engine passes and in the
// second pass of the click, which reads "542,43 €".
TEST(Lohnsteuerfenster, FreibetragInCentBleibtWieGetippt) {
    // The two amounts have no exact binary form, so cutting to cents could lose one: 19711,41 less
    // 542,43 is 19168,98, whereas an allowance of 542,42 would leave 19168,99. The second press
    // repeats the computation from the texts that the first one has rewritten.
    Rechner r(j2005);
    r.beispiel("19711,41", "Jahr");
    r.tippe("Text11", "542,43");
    r.berechnen();
    EXPECT_EQ(r.t("Text14"), "1.848,00 €");
    EXPECT_EQ(r.t("Text11"), "542,43 €");
    r.berechnen();
    EXPECT_EQ(r.t("Text14"), "1.848,00 €");
}

// Contrast to the monthly case with the same 5000: there the other payments are taxed on their own
// and added, here they join the yearly wage, so 30000 plus 5000 has to give the same column as a
// plain wage of 35000.
TEST(Lohnsteuerfenster, Jahr2006NimmtSonstigeBezuegeInDenJahreslohn) {
    // With a child the surcharge of the wage-tax difference (5.5 % of it) would differ from
    // the surcharge of the whole wage: 257,07 € taxed apart against 249,92 € together.
    Rechner zusammen(j2006), getrennt(j2006);
    // The child list is left out and then picked as "1.0" in both windows, so that the two differ
    // only in how the 35000 are split between wage and other payments.
    zusammen.beispiel("35000", "Jahr", {j2006.kinder});
    zusammen.waehle(j2006.kinder, "1.0");
    zusammen.berechnen();
    getrennt.beispiel("30000", "Jahr", {j2006.kinder});
    getrennt.waehle(j2006.kinder, "1.0");
    getrennt.tippe("Text13", "5000");
    getrennt.berechnen();
    EXPECT_EQ(getrennt.t("Text15"), "249,92 €");
    EXPECT_EQ(getrennt.t("Text16"), "408,96 €");
    // Taxed with the wage, not apart; they still count in the net wage.
    EXPECT_EQ(getrennt.spalte(), zusammen.spalte());
    // The amount stays in its own field, in currency form, and is not moved into the wage field.
    EXPECT_EQ(getrennt.t("Text13"), "5.000,00 €");
}

// ---------------------------------------------------------------------------------------------
// The checks: each failed check is shown in both passes, changes its field and sets the focus;
// no stale amounts stay beside the inputs.

struct Pruefung {
    // First part of the test name; the year follows it.
    const char* name;
    const char* feld;  // the code field or Text1
    // The text alone; the test adds symbol and title through fehler.
    const char* meldung;
    // What the check leaves in feld: "0" for the period and the tax class, an empty text for the
    // others.
    const char* danach;
    bool lohnAbc;  // "abc" in place of the wage; otherwise the list of the field is left out
};

// Covers the wage and the four lists that have a check of their own. The child allowance and the
// two lists added in 2005 are not here, because leaving them out does not fail a check; the
// computation stops at them and the Abbrueche table holds those cases. "LohnLeer" has lohnAbc
// false and "Text1" as its field, which makes the test type no wage at all.
const Pruefung pruefungen[] = {
    {"LohnKeineZahl", "Text1", "Bitte geben Sie eine gültige Zahl ein", "", true},
    {"LohnLeer", "Text1", "Bitte geben Sie eine gültige Zahl ein", "", false},
    {"Zeitraum", "Text2", "Bitte wählen Sie einen Berechnungszeitraum", "0", false},
    {"Steuerklasse", "Text3", "Bitte wählen Sie eine Steuerklasse", "0", false},
    {"Tabelle", "Text4", "Bitte wählen Sie die Lohnsteuertabelle", "", false},
    {"Kirchensteuer", "Text6", "Bitte wählen Sie den Kirchensteuersatz", "", false},
};

// Year and check vary independently: three years times six checks give 18 tests.
class Pruefungen : public ::testing::TestWithParam<std::tuple<const Jahr*, Pruefung>> {};

// Provokes exactly one failing check and then looks at each trace it leaves: messages, focus, the
// field itself, the results, and the steps that must not have been reached.
TEST_P(Pruefungen, MeldungZweimalFeldGesetztFokusErgebnisseLeer) {
    const auto& [j, p] = GetParam();
    Rechner r(*j);
    const std::string feld = p.feld;
    // The list whose omission makes the check fail. For the wage it is the empty string, so all
    // lists are picked and the wage is the only bad input.
    const char* liste = feld == "Text2"   ? j->zeitraum
                        : feld == "Text3" ? j->klasse
                        : feld == "Text4" ? j->tabelle
                        : feld == "Text6" ? j->kirche
                                          : "";
    // Three forms of the wage: "abc" for the case with a text that is no number, nullptr to leave
    // the field empty, and "2500" when a list is the subject.
    r.beispiel(feld == "Text1" ? (p.lohnAbc ? "abc" : nullptr) : "2500", "Monat", {liste});
    r.ergebnisseAlt();
    // With "ja" selected, a routine that got as far as writing the option codes would put "1" into
    // "Text8". Without this the later comparison would hold for a routine that had run on as well.
    r.fenster().waehleOption(j->ostJa);
    r.berechnen();

    // One message per pass. The first pass does not make the input valid, so the second meets the
    // same failure: a "0" or an empty text left by the check fails it again.
    EXPECT_EQ(r.gemeldet(), (std::vector<std::string>{fehler(p.meldung), fehler(p.meldung)}));
    // The focus request follows the same pattern and goes to the code field, not to the list that
    // lies over it.
    EXPECT_EQ(r.ui.fokusse, (std::vector<std::string>{feld, feld}));
    EXPECT_EQ(r.t(feld), p.danach);
    EXPECT_EQ(r.spalte(), leer);
    // The routine ended before the option codes and the currency form.
    EXPECT_NE(r.t("Text8"), "1");
    // The wage still has the text as typed, since the currency form is given only after the
    // checks. For a wage that failed, the text was compared above already.
    if (feld != "Text1") {
        EXPECT_EQ(r.t("Text1"), "2500");
    }
}

// The name is built as check and year, for example "Zeitraum_2004". Both parts are needed, as each
// check occurs once for each year.
INSTANTIATE_TEST_SUITE_P(Faelle, Pruefungen,
                         ::testing::Combine(::testing::ValuesIn(jahre), ::testing::ValuesIn(pruefungen)),
                         [](const auto& info) {
                             return std::get<1>(info.param).name + std::string("_") +
                                    std::get<0>(info.param)->name;
                         });

// Three inputs are wrong at once: the wage is no number, and neither a period nor a church tax
// rate is picked. The checks stop at the wage, so there is one message per pass and not three.
// "Text2" shows the stop as well: a period check that ran would have left "0" in it.
TEST(Lohnsteuerfenster, NurDieErsteFehlgeschlagenePruefungWirdGemeldet) {
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        r.beispiel("abc", "Monat", {j->zeitraum, j->kirche});
        r.berechnen();
        const std::string m = fehler("Bitte geben Sie eine gültige Zahl ein");
        EXPECT_EQ(r.gemeldet(), (std::vector<std::string>{m, m})) << j->name;
        EXPECT_EQ(r.t("Text2"), "") << j->name;  // its check never ran
    }
}

// A failed press must leave the window usable: correcting the one input and pressing once gives
// the same amounts as in a fresh window.
TEST(Lohnsteuerfenster, NachDerKorrekturRechnetEinDruck) {
    Rechner r(j2005);
    r.beispiel("2500", "Monat", {j2005.zeitraum});
    r.berechnen();
    ASSERT_EQ(r.t("Text2"), "0");
    // The port goes on collecting, so the two messages of the failed press have to go before the
    // next one can be shown to raise none.
    r.ui.meldungen.clear();
    // The Click of this pick replaces the "0" that the failed check had left in "Text2".
    r.waehle(j2005.zeitraum, "Monat");
    r.berechnen();
    EXPECT_TRUE(r.ui.meldungen.empty());
    EXPECT_EQ(r.t("Text14"), "405,00 €");
    EXPECT_EQ(r.t("Text22"), "1.503,79 €");
}

// ---------------------------------------------------------------------------------------------
// A click whose second pass cannot compute empties the results; where no check has spoken,
// one message names the row of the first field that holds no number.

struct Abbruch {
    // Becomes the test name.
    const char* name;
    // Resolved by the function jahr, as in Rechenfall.
    int jahr;
    const char* ohneListe;  // role of the list left at "Auswahl", or nullptr
    const char* feld;       // a field typed into, or nullptr
    // Read only where feld is set. The empty string is a case of its own: it empties a field that
    // starts with a number.
    const char* text;
    const char* meldung;                   // nullptr: no message, the results stand
    std::vector<std::string> spalte = {};  // the results then
};

class Abbrueche : public ::testing::TestWithParam<Abbruch> {};

// The monthly example of 2004: 4999 a year.
const std::vector<std::string> spalte2004{"416,58 €", "22,91 €",    "37,49 €",   "476,98 €",
                                          "243,75 €", "186,25 €",   "21,25 €",   "81,25 €",
                                          "532,50 €", "1.009,48 €", "1.490,52 €"};

// Maps the roles used in the cases to this year's list. A role it does not know gives the table
// list, so "zeitraum", "klasse" and "kirche" have to be resolved by the caller. For 2004 the
// result is null for "kinderlos" and "sachsen".
const char* listeDerRolle(const Jahr& j, std::string_view rolle) {
    if (rolle == "kinder") return j.kinder;
    if (rolle == "kinderlos") return j.kinderlos;
    if (rolle == "sachsen") return j.sachsen;
    return j.tabelle;
}

// Unlike a failed check, these inputs get past the checks and stop the computation. That shows in
// three ways: one message per click instead of one per pass, no focus request, and a wage field
// that still receives its currency form.
TEST_P(Abbrueche, LeerenDieErgebnisseUndNennenDieZeile) {
    const Abbruch& a = GetParam();
    const Jahr& j = jahr(a.jahr);
    Rechner r(j);
    r.beispiel("2500", "Monat", {a.ohneListe ? listeDerRolle(j, a.ohneListe) : ""});
    // Comes after the picks of the example, so a code field typed into here, such as "Text3" or
    // "Text4", loses the code its list had written.
    if (a.feld) r.tippe(a.feld, a.text);
    r.ergebnisseAlt();
    r.berechnen();
    EXPECT_TRUE(r.ui.fokusse.empty());
    if (a.meldung) {
        // Exactly one message although two passes ran, so the first pass, which cannot compute on
        // a fresh window anyway, is not reported.
        EXPECT_EQ(r.gemeldet(), std::vector<std::string>{fehler(a.meldung)});
        EXPECT_EQ(r.spalte(), leer);
    } else {
        // No message means here that the run read the unreadable text leniently or did not need
        // it, and the column has real amounts in place of "alt".
        EXPECT_TRUE(r.ui.meldungen.empty());
        EXPECT_EQ(r.spalte(), a.spalte);
    }
    // Steps after the payroll run still ran: the wage has its currency form.
    EXPECT_EQ(r.t("Text1"), "2.500,00 €");
}

// The message quotes the caption of the field's row and asks for an entry where a list belongs to
// it, otherwise for a valid number. "Sachsen " ends in a blank in the design and is quoted without
// it. In "Satz2004" health and care insurance fall to 0, so the contributions are 243,75 + 81,25 =
// 325,00, the deductions 476,98 + 325,00 = 801,98 and the net wage 1698,02.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Abbrueche,
    ::testing::Values(
        Abbruch{"Sachsen2005", 2005, "sachsen", nullptr, nullptr,
                "Bitte wählen Sie bei >Sachsen< einen Eintrag aus"},
        Abbruch{"Kinderlos2006", 2006, "kinderlos", nullptr, nullptr,
                "Bitte wählen Sie bei >kinderlos, über 23jährig (PflegeV)< einen Eintrag aus"},
        Abbruch{"Kinder2005", 2005, "kinder", nullptr, nullptr,
                "Bitte wählen Sie bei >Kinderfreibetrag< einen Eintrag aus"},
        Abbruch{"Kinder2006", 2006, "kinder", nullptr, nullptr,
                "Bitte wählen Sie bei >Kinderfreibetrag< einen Eintrag aus"},
        Abbruch{"Satz2005", 2005, nullptr, "Text7", "abc",
                "Bitte geben Sie bei >Krankenversicherung 0=privat, z.B 14,9< eine gültige Zahl ein"},
        Abbruch{"Sonderzahlung2005", 2005, nullptr, "Text30", "x",
                "Bitte geben Sie bei >voraussichtliche VerBezSonderzahlung< eine gültige Zahl ein"},
        Abbruch{"Monate2005", 2005, nullptr, "Text29", "",
                "Bitte geben Sie bei >Anzahl Monate mit Versorgungsbezug< eine gültige Zahl ein"},
        Abbruch{"Freibetrag2006", 2006, nullptr, "Text11", "abc",
                "Bitte geben Sie bei >(Jahres)lohnsteuerfreibetrag auf LStKarte< eine gültige Zahl ein"},
        Abbruch{"Sonstige2006", 2006, nullptr, "Text13", "abc",
                "Bitte geben Sie bei >sonstige Bezüge, Einmalzahlung< eine gültige Zahl ein"},
        // 2004: the annual routines read these fields themselves
        Abbruch{"Versorgung2004", 2004, nullptr, "Text12", "abc",
                "Bitte geben Sie bei >Versorgungsbezüge (im Lohn enthalten)< eine gültige Zahl ein"},
        Abbruch{"Freibetrag2004", 2004, nullptr, "Text11", "",
                "Bitte geben Sie bei >(Jahres)lohnsteuerfreibetrag auf LStKarte< eine gültige Zahl ein"},
        // A class typed into the covered code field that no list offers.
        Abbruch{"KlasseOhneEintrag2005", 2005, nullptr, "Text3", "7",
                "Bitte wählen Sie bei >Steuerklasse< einen Eintrag aus"},
        Abbruch{"KlasseOhneEintrag2004", 2004, nullptr, "Text3", "3,5",
                "Bitte wählen Sie bei >Steuerklasse< einen Eintrag aus"},
        // 2004 reads its own fields leniently: no failure, the results stand, as with 0 children,
        // no other payments and the rate 0.
        Abbruch{"Kinder2004", 2004, "kinder", nullptr, nullptr, nullptr, spalte2004},
        Abbruch{"Sonstige2004", 2004, nullptr, "Text13", "abc", nullptr, spalte2004},
        Abbruch{"Satz2004",
                2004,
                nullptr,
                "Text7",
                "abc",
                nullptr,
                {"416,58 €", "22,91 €", "37,49 €", "476,98 €", "243,75 €", "0,00 €", "0,00 €", "81,25 €",
                 "325,00 €", "801,98 €", "1.698,02 €"}},
        // Under the special table no contributions are computed, so the two lists are not read;
        // the provision allowance is 1500 + 956, x1 27544.
        Abbruch{"BesondereOhneSachsen2005",
                2005,
                "sachsen",
                "Text4",
                "1",
                nullptr,
                {"419,91 €", "23,09 €", "37,79 €", "480,79 €", "0,00 €", "0,00 €", "0,00 €", "0,00 €",
                 "0,00 €", "480,79 €", "2.019,21 €"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The table above tries one unreadable field at a time; here three of them meet in one press. The
// child allowance and the other payments would change the tax, the rate only the insurance rows,
// and each is taken as zero independently of the others.
TEST(Lohnsteuerfenster, Lauf2004NimmtUnlesbareEigeneFelderAlsNull) {
    Rechner r(j2004);
    r.beispiel("2500", "Monat", {j2004.kinder});
    r.tippe("Text13", "abc");
    r.tippe("Text7", "abc");
    r.berechnen();
    EXPECT_EQ(r.t("Text14"), "416,58 €");  // as with 0 children and no other payments
    EXPECT_EQ(r.t("Text18"), "0,00 €");    // as with the rate 0
    EXPECT_EQ(r.t("Text13"), "abc");       // no number: keeps its text
    EXPECT_EQ(r.t("Text5"), "");
}

// Here the amounts that must vanish come from a real computation and not from typed placeholders,
// followed by an input that makes the next press fail.
TEST(Lohnsteuerfenster, StaleErgebnisseVerschwindenNachEinerGutenRechnung) {
    Rechner r(j2005);
    r.beispiel();
    r.berechnen();
    ASSERT_EQ(r.t("Text14"), "405,00 €");
    r.tippe("Text28", "viel");
    r.berechnen();
    EXPECT_EQ(r.spalte(), leer);
    EXPECT_EQ(r.gemeldet(),
              std::vector<std::string>{fehler(
                  "Bitte geben Sie bei >Versorgungsbezüge (im Lohn enthalten)< eine gültige Zahl ein")});
}

// ---------------------------------------------------------------------------------------------
// Lists, option pairs and buttons.

TEST(Lohnsteuerfenster, ListenBeimLadenGefuellt) {
    // The entries are compared as exact strings and in order, because a pick finds its code
    // through the text of the entry. The lists are the same in all years; 2004 just lacks the two
    // with "ja" and "nein".
    const std::vector<std::string> zeitraum{"Jahr", "Monat", "Woche", "Tag"};
    const std::vector<std::string> klasse{"eins", "zwei", "drei", "vier", "fünf", "sechs"};
    const std::vector<std::string> tabelle{"allgemeine", "besondere"};
    // Thirteen entries in steps of a half from 0.0 to 6.0, with a decimal point. The codes they
    // write use a comma.
    const std::vector<std::string> kinder{"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0",
                                          "3.5", "4.0", "4.5", "5.0", "5.5", "6.0"};
    const std::vector<std::string> kirche{"keine", "8%", "9%"};
    const std::vector<std::string> jaNein{"ja", "nein"};
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        const auto& fe = r.fenster().felder();
        EXPECT_EQ(fe.zustand(j->zeitraum).eintraege, zeitraum) << j->name;
        EXPECT_EQ(fe.zustand(j->klasse).eintraege, klasse) << j->name;
        EXPECT_EQ(fe.zustand(j->tabelle).eintraege, tabelle) << j->name;
        EXPECT_EQ(fe.zustand(j->kinder).eintraege, kinder) << j->name;
        EXPECT_EQ(fe.zustand(j->kirche).eintraege, kirche) << j->name;
        // The two pointers are null or set together, so one test is enough for both.
        if (j->kinderlos) {
            EXPECT_EQ(fe.zustand(j->kinderlos).eintraege, jaNein) << j->name;
            EXPECT_EQ(fe.zustand(j->sachsen).eintraege, jaNein) << j->name;
        }
        // The load order of the lists is the order of the rows.
        std::vector<std::string> reihenfolge;
        // The order is taken from the description, since the window's field store can be asked for
        // one list by name but is not used here to tell which was filled first.
        for (const Auswahlliste& l : j->entwurf().listen) reihenfolge.emplace_back(l.liste);
        std::vector<std::string> erwartet{j->zeitraum, j->klasse, j->tabelle, j->kinder, j->kirche};
        if (j->kinderlos) erwartet.insert(erwartet.end(), {j->kinderlos, j->sachsen});
        EXPECT_EQ(reihenfolge, erwartet) << j->name;
    }
}

struct Wahl {
    // Role of the list rather than its control name, because that name depends on the year. The
    // code field below has the same name wherever the role exists.
    const char* rolle;
    const char* eintrag;
    const char* feld;
    // The text the Click writes, compared as text: "0,5" with a comma, and "1" for the entry
    // "1.0".
    const char* code;
};

// Position and code agree in some lists only. "fünf" is the fifth class and gives 5, while
// "allgemeine" comes first and gives 0, "8%" gives the rate 8, and "ja" comes before "nein" but
// gives 1 against 0.
TEST(Lohnsteuerfenster, ClickSchreibtDenCode) {
    const Wahl wahlen[] = {
        {"zeitraum", "Jahr", "Text2", "1"},      {"zeitraum", "Tag", "Text2", "4"},
        {"klasse", "fünf", "Text3", "5"},        {"klasse", "sechs", "Text3", "6"},
        {"tabelle", "allgemeine", "Text4", "0"}, {"tabelle", "besondere", "Text4", "1"},
        {"kinder", "0.5", "Text5", "0,5"},       {"kinder", "1.0", "Text5", "1"},
        {"kinder", "5.5", "Text5", "5,5"},       {"kinder", "0.0", "Text5", "0"},
        {"kirche", "keine", "Text6", "0"},       {"kirche", "8%", "Text6", "8"},
        {"kinderlos", "ja", "Text26", "1"},      {"kinderlos", "nein", "Text26", "0"},
        {"sachsen", "ja", "Text27", "1"},        {"sachsen", "nein", "Text27", "0"},
    };
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        for (const Wahl& w : wahlen) {
            const std::string_view rolle = w.rolle;
            // Resolves three roles here and hands the others to listeDerRolle, which would answer
            // each of these three with the table list.
            const char* liste = rolle == "zeitraum" ? j->zeitraum
                                : rolle == "klasse" ? j->klasse
                                : rolle == "kirche" ? j->kirche
                                                    : listeDerRolle(*j, rolle);
            // In 2004 the roles "kinderlos" and "sachsen" have no list.
            if (!liste) continue;
            r.waehle(liste, w.eintrag);
            EXPECT_EQ(r.t(liste), w.eintrag);
            EXPECT_EQ(r.t(w.feld), w.code) << j->name << " " << liste << " " << w.eintrag;
        }
    }
}

// Separates two things a user can do with a list: changing its text and clicking an entry. Only a
// Click whose text equals an entry writes a code.
TEST(Lohnsteuerfenster, GetippterListentextSchreibtKeinenCode) {
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        // Typing raises no Click, even when the text is an entry.
        r.tippe(j->kinder, "0.5");
        EXPECT_EQ(r.t("Text5"), "") << j->name;
        r.waehle(j->kinder, "1.0");
        // Puts a known code into the field, so that "1" afterwards means it was left alone. An
        // empty field could not show whether a code had been kept or cleared.
        ASSERT_EQ(r.t("Text5"), "1");
        // A Click on a text that matches no entry, exactly and with case, writes nothing.
        for (const char* text : {"1,5", "Jahr", "0.5 ", "Auswahl"}) {
            // Text and Click are given separately here, since waehle is meant for entries that
            // exist. The texts are near misses: a comma for the point, an entry of another list,
            // an entry with a trailing blank, and the start text.
            r.tippe(j->kinder, text);
            r.fenster().klick(j->kinder);
            EXPECT_EQ(r.t("Text5"), "1") << j->name << " " << text;
        }
        // "Monat" in lower case; the code field keeps its empty start text, so the comparison
        // respects case.
        r.tippe(j->zeitraum, "monat");
        r.fenster().klick(j->zeitraum);
        EXPECT_EQ(r.t("Text2"), "") << j->name;
    }
}

// Each pair starts at "nein", and selecting one option has to release the other in both
// directions. The loop returns each pair to "nein" before it goes on.
TEST(Lohnsteuerfenster, OptionspaareSchliessenSichAus) {
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        const std::pair<const char*, const char*> paare[] = {
            {j->ostJa, j->ostNein}, {j->altJa, j->altNein}, {j->miniJa, j->miniNein}};
        for (auto [ja, nein] : paare) {
            EXPECT_FALSE(r.an(ja)) << j->name << " " << ja;
            EXPECT_TRUE(r.an(nein)) << j->name << " " << nein;
            r.fenster().waehleOption(ja);
            EXPECT_TRUE(r.an(ja));
            EXPECT_FALSE(r.an(nein));
            r.fenster().waehleOption(nein);
            EXPECT_FALSE(r.an(ja));
            EXPECT_TRUE(r.an(nein));
        }
        // Pairs are separate groups.
        r.fenster().waehleOption(j->ostJa);
        // Selected while the first pair is at "ja": if all six options formed one group, this
        // would release that one and the untouched "nein" of the third pair as well.
        r.fenster().waehleOption(j->altJa);
        EXPECT_TRUE(r.an(j->ostJa)) << j->name;
        EXPECT_TRUE(r.an(j->miniNein)) << j->name;
    }
}

// Selecting an option changes nothing until "berechnen"; one press then computes with it.
struct Ostfall {
    // Pointer to one of the constants; its name also names the test.
    const Jahr* jahr;
    // Pension contribution in "Text17" with "nein" for East Germany, and below it the one with
    // "ja".
    const char* west;
    const char* ost;
};

class OptionMitEinemDruck : public ::testing::TestWithParam<Ostfall> {};

// Goes from West to East and back in one window with a single press each time. This shows that a
// press computes with the options as they stand and not with the codes left by the press before.
TEST_P(OptionMitEinemDruck, OstdeutschlandUndCodes) {
    const Ostfall& o = GetParam();
    const Jahr& j = *o.jahr;
    Rechner r(j);
    // The yearly wage is chosen high enough for the two regions to differ: the contribution is the
    // full 9.75 % in the West and a smaller sum in the East.
    r.beispiel("60000", "Jahr");
    r.berechnen();
    EXPECT_EQ(r.t("Text17"), o.west);
    r.fenster().waehleOption(j.ostJa);
    r.fenster().waehleOption(j.altJa);
    EXPECT_EQ(r.t("Text8"), "0");  // not yet
    r.berechnen();
    EXPECT_EQ(r.t("Text17"), o.ost);
    EXPECT_EQ(r.t("Text8"), "1");
    // The second option selected in the same step reaches its own code field, while the mini-job
    // code stays at "0". The three pairs are thus written independently.
    EXPECT_EQ(r.t("Text9"), "1");
    EXPECT_EQ(r.t("Text10"), "0");
    // Only this pair goes back; the age option remains at "ja", and the contribution still returns
    // to the western amount.
    r.fenster().waehleOption(j.ostNein);
    r.berechnen();
    EXPECT_EQ(r.t("Text17"), o.west);
    EXPECT_EQ(r.t("Text8"), "0");
    EXPECT_TRUE(r.ui.meldungen.empty());
}

// 9.75 % of 60000 is 5850,00. The eastern amounts equal 9.75 % of 52800 for 2005 and 2006 and of
// 52200 for 2004, so the wage counts only up to that sum there.
INSTANTIATE_TEST_SUITE_P(Jahre, OptionMitEinemDruck,
                         ::testing::Values(Ostfall{&j2004, "5.850,00 €", "5.089,50 €"},
                                           Ostfall{&j2005, "5.850,00 €", "5.148,00 €"},
                                           Ostfall{&j2006, "5.850,00 €", "5.148,00 €"}),
                         [](const auto& info) { return std::string(info.param.jahr->name); });

// The window does not reload, close or print by itself; it asks its port, and the recording port
// merely counts. This is why the results are still there after "neue Berechnung" and why one
// window can take both presses.
TEST(Lohnsteuerfenster, KnoepfeNeueBerechnungSchliessenDrucken) {
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        r.beispiel();
        r.berechnen();
        const auto vorher = r.spalte();
        r.fenster().klick("Command3");
        EXPECT_EQ(r.ui.neuGeladen, 1) << j->name;
        EXPECT_EQ(r.ui.entladen_, 0) << j->name;
        EXPECT_EQ(r.spalte(), vorher);  // the owner puts a fresh window in its place
        r.fenster().klick("Command1");
        // Both counters are looked at after each press, so a button that triggered the other
        // request in addition would be noticed.
        EXPECT_EQ(r.ui.entladen_, 1) << j->name;
        EXPECT_EQ(r.ui.neuGeladen, 1) << j->name;
        EXPECT_TRUE(r.ui.meldungen.empty());
    }
    Rechner r(j2006);
    r.fenster().klick("Command4");
    EXPECT_EQ(r.ui.gedruckt, 1);
    EXPECT_EQ(r.ui.entladen_, 0);
    // Only 2006 has the button.
    Rechner r2005(j2005);
    // Looking up a control name that the window does not have throws, which makes the absence of
    // the button testable.
    EXPECT_THROW(r2005.fenster().element("Command4"), std::invalid_argument);
}

// The 2006 printout leaves "ja" and "Nein" in the option codes; the next press needs no more.
TEST(Lohnsteuerfenster, NachDemAusdruckRechnetEinDruck) {
    // The texts of a printout are typed in here, not produced by printing. "altJa" is selected so
    // that one of the three codes has to return to "1" and the other two to "0"; with all at
    // "nein" a routine that simply zeroed them would look right. As on the first press after
    // opening, the first pass rewrites the codes and the second computes with them.
    Rechner r(j2006);
    r.beispiel();
    r.fenster().waehleOption(j2006.altJa);
    r.berechnen();
    const auto vorher = r.spalte();
    r.tippe("Text8", "Nein");
    r.tippe("Text9", "ja");
    r.tippe("Text10", "Nein");
    r.berechnen();
    EXPECT_EQ(r.spalte(), vorher);
    EXPECT_EQ(r.t("Text9"), "1");
    EXPECT_TRUE(r.ui.meldungen.empty());
}

// What "neue Berechnung" brings back: every control at its start value.
TEST(Lohnsteuerfenster, StartwerteNachDemLaden) {
    // These values matter to other tests: the press on a fresh window relies on the start texts of
    // the option codes, and the amounts of the example rely on the rate "14,9".
    for (const Jahr* j : jahre) {
        Rechner r(*j);
        const bool ab2005 = j != &j2004;
        for (const char* liste :
             {j->zeitraum, j->klasse, j->tabelle, j->kinder, j->kirche, j->kinderlos, j->sachsen})
            if (liste) {
                // The names are null for the two lists that 2004 lacks, so the check comes before
                // the lookup.
                EXPECT_EQ(r.t(liste), "Auswahl") << j->name << " " << liste;
            }
        for (const char* feld : {"Text2", "Text3", "Text4", "Text5", "Text6"})
            EXPECT_EQ(r.t(feld), "") << feld;
        // In the later years the three code fields start with their own names as text, in 2004
        // they start empty. Neither is a number, but the first pass treats them differently, as
        // ErsterDruck shows.
        EXPECT_EQ(r.t("Text8"), ab2005 ? "Text8" : "") << j->name;
        EXPECT_EQ(r.t("Text9"), ab2005 ? "Text9" : "") << j->name;
        EXPECT_EQ(r.t("Text10"), ab2005 ? "Text10" : "") << j->name;
        EXPECT_EQ(r.t("Text1"), "");
        EXPECT_EQ(r.t("Text7"), "14,9");
        EXPECT_EQ(r.t("Text23"), "%");
        EXPECT_EQ(r.t("Text11"), "0");
        EXPECT_EQ(r.t("Text13"), "0");
        // These pension fields belong to the 2005 window; the 2006 design has none of them and
        // 2004 has "Text12" alone, so asking for them has to be limited to the year.
        if (j == &j2005) {
            for (const char* feld : {"Text12", "Text28", "Text30"}) EXPECT_EQ(r.t(feld), "0") << feld;
            EXPECT_EQ(r.t("Text29"), "12");
            EXPECT_EQ(r.t("Text26"), "");
        }
        if (j == &j2004) {
            EXPECT_EQ(r.t("Text12"), "0");
        }
        EXPECT_EQ(r.spalte(), leer) << j->name;
    }
}

// ---------------------------------------------------------------------------------------------
// The control tables against the window design: every control of every year. The design gives
// no names to the captions and frames and no geometry to the frames that make the option pairs
// one group each; those are the window's own: a frame covers its row of the input column, its
// options stand 15 in, 255 high, each reaching up to the next.

constexpr Farbe keine{};
// blau is the background of the window and of its captions, gruen marks single results, orange the
// two sums, rot the deductions and the net wage.
constexpr Farbe blau = rgb(192, 192, 255), gruen = rgb(192, 255, 192), orange = rgb(255, 224, 192),
                rot = rgb(255, 192, 192), weiss = rgb(255, 255, 255), dunkelrot = rgb(128, 0, 0);
// standard is the default Schrift and stands for a control to which the design gives no font.
// Fonts are compared through alsText, so name, size and boldness all count.
constexpr Schrift ms{"MS Sans Serif", 8.25, true}, standard{};
// One-letter names for the alignments keep the rows of the table short.
constexpr auto L = Ausrichtung::Links, M = Ausrichtung::Mitte, R = Ausrichtung::Rechts;

struct Entwurfsfall {
    // Gives both the description to compare and the window to open.
    const Jahr* jahr;
    // Compared character by character, including the two leading blanks.
    const char* titel;
    int breite, hoehe;
    // One row per control. A control of the window without a row here fails the test just as a row
    // without a control does.
    std::vector<Entwurfszeile> zeilen;
};

// Two unset colours are equal whatever their components hold, and an unset colour differs from a
// set one, even from black. Comparing r, g and b alone would lose that difference.
bool gleich(const Farbe& a, const Farbe& b) {
    return a.gesetzt == b.gesetzt && (!a.gesetzt || (a.r == b.r && a.g == b.g && a.b == b.b));
}

class Entwurf : public ::testing::TestWithParam<Entwurfsfall> {};

// Checks the window's own title, size and background from the static description, then its
// controls in a window that has just been opened. Nothing may be typed or picked before the
// comparison, because it also reads the current texts and option states from the field store.
TEST_P(Entwurf, SteuerelementeWieEntworfen) {
    const Entwurfsfall& e = GetParam();
    const Fensterbeschreibung& b = *e.jahr->entwurf().fenster;
    EXPECT_EQ(b.titel, e.titel);
    EXPECT_EQ(b.breite, e.breite);
    EXPECT_EQ(b.hoehe, e.hoehe);
    EXPECT_TRUE(gleich(b.hinten, blau));
    Rechner r(*e.jahr);
    vergleicheMitEntwurf(r.fenster(), e.zeilen);
}

using A = Art;

// The values of a row follow the order of Entwurfszeile: name, kind, container, left, top, width,
// height, text, background, foreground, font, alignment, visible, frame, on. The ending "L, true,
// false, true" of a "nein" option thus means left-aligned, visible, unframed and selected. Options
// are placed relative to their frame: left 480 in a frame at 4440 lies at 4920 in the window, and
// 480 + 615 = 1095 reaches its right edge. "Label28" of 2005 is designed invisible. Lines name
// their members because they set only the start and end points.
INSTANTIATE_TEST_SUITE_P(
    Jahre, Entwurf,
    ::testing::Values(
        Entwurfsfall{
            &j2004,
            "  Lohnsteuer2004",
            9990,
            7695,
            {
                {"Label27",
                 A::Label,
                 "",
                 2640,
                 720,
                 5535,
                 495,
                 "Lohnsteuerberechnung 2004",
                 blau,
                 keine,
                 {"Arial", 14.25, true},
                 M},
                {"Label1", A::Label, "", 480, 1800, 3735, 285, "Steuerpflichtiger Arbeitslohn", blau, keine,
                 ms},
                {"Text1", A::TextBox, "", 4440, 1800, 1095, 285, "", keine, keine, standard, M},
                {"Label2", A::Label, "", 480, 2160, 3735, 285, "Berechnungszeitraum", blau, keine, ms},
                {"Text2", A::TextBox, "", 4440, 2160, 1095, 285, "", keine, keine, standard, M},
                {"Combo1", A::ComboBox, "", 4440, 2160, 1095, 315, "Auswahl", keine, keine, standard},
                {"Label3", A::Label, "", 480, 2520, 3735, 285, "Steuerklasse", blau, keine, ms},
                {"Text3", A::TextBox, "", 4440, 2520, 1095, 285, "", keine, keine, standard, M},
                {"Combo2", A::ComboBox, "", 4440, 2520, 1095, 315, "Auswahl", keine, keine, standard},
                {"Label4", A::Label, "", 480, 2880, 3735, 285, "allgemeine oder besondere  Lsttabelle", blau,
                 keine, ms},
                {"Text4", A::TextBox, "", 4440, 2880, 1095, 285, "", keine, keine, standard, M},
                {"Combo3", A::ComboBox, "", 4440, 2880, 1095, 315, "Auswahl", keine, keine, standard},
                {"Label5", A::Label, "", 480, 3240, 3735, 285, "Kinderfreibetrag", blau, keine, ms},
                {"Text5", A::TextBox, "", 4440, 3240, 1095, 285, "", keine, keine, standard, M},
                {"Combo4", A::ComboBox, "", 4440, 3240, 1095, 315, "Auswahl", keine, keine, standard},
                {"Label6", A::Label, "", 480, 3600, 3735, 285, "Kirchensteuer", blau, keine, ms},
                {"Text6", A::TextBox, "", 4440, 3600, 1095, 285, "", keine, keine, standard, M},
                {"Combo5", A::ComboBox, "", 4440, 3600, 1095, 315, "Auswahl", keine, keine, standard},
                {"Label7", A::Label, "", 480, 3960, 3735, 285, "Krankenversicherung 0=privat, z.B 14,9", blau,
                 keine, ms},
                {"Text7", A::TextBox, "", 4440, 3960, 855, 285, "14,9", keine, keine, standard, R},
                {"Text23", A::TextBox, "", 5280, 3960, 255, 285, "%", keine, keine, standard, M},
                {"Label8", A::Label, "", 480, 4320, 3735, 285, "Ostdeutschland?", blau, keine, ms},
                {"Text8", A::TextBox, "", 4440, 4320, 1095, 285, "", keine, keine, standard, M},
                {"Frame1", A::Frame, "", 4440, 4320, 1095, 285, "", blau, keine, standard},
                {"Option1", A::Option, "Frame1", 0, 15, 465, 255, "ja", blau, keine, ms},
                {"Option2", A::Option, "Frame1", 480, 15, 615, 255, "nein", blau, keine, ms, L, true, false,
                 true},
                {"Label9", A::Label, "", 480, 4680, 3735, 285, "über 64 ?", blau, keine, ms},
                {"Text9", A::TextBox, "", 4440, 4680, 1095, 285, "", keine, keine, standard, M},
                {"Frame2", A::Frame, "", 4440, 4680, 1095, 285, "", blau, keine, standard},
                {"Option3", A::Option, "Frame2", 0, 15, 465, 255, "ja", blau, keine, ms},
                {"Option4", A::Option, "Frame2", 480, 15, 615, 255, "nein", blau, keine, ms, L, true, false,
                 true},
                {"Label10", A::Label, "", 480, 5040, 3735, 285, "MiniJob?", blau, keine, ms},
                {"Text10", A::TextBox, "", 4440, 5040, 1095, 285, "", keine, keine, standard, M},
                {"Frame3", A::Frame, "", 4440, 5040, 1095, 285, "", blau, keine, standard},
                {"Option5", A::Option, "Frame3", 0, 15, 465, 255, "ja", blau, keine, ms},
                {"Option6", A::Option, "Frame3", 480, 15, 615, 255, "nein", blau, keine, ms, L, true, false,
                 true},
                {"Label11", A::Label, "", 480, 5400, 3735, 285, "(Jahres)lohnsteuerfreibetrag auf LStKarte",
                 blau, keine, ms},
                {"Text11", A::TextBox, "", 4440, 5400, 1095, 285, "0", weiss, keine, standard, M},
                {"Label12", A::Label, "", 480, 5760, 3735, 285, "Versorgungsbezüge (im Lohn enthalten)", blau,
                 keine, ms},
                {"Text12", A::TextBox, "", 4440, 5760, 1095, 285, "0", keine, keine, standard, M},
                {"Label13", A::Label, "", 480, 6120, 3735, 285, "sonstige Bezüge, Einmalzahlung", blau, keine,
                 ms},
                {"Text13", A::TextBox, "", 4440, 6120, 1095, 285, "0", keine, keine, standard, M},
                {"Label14", A::Label, "", 6000, 1800, 2415, 285, "Lohnsteuer", blau, keine, ms},
                {"Text14", A::TextBox, "", 8400, 1800, 1095, 285, "", gruen, keine, standard, M},
                {"Label15", A::Label, "", 6000, 2160, 2415, 285, "Solidaritätszuschlag", blau, keine, ms},
                {"Text15", A::TextBox, "", 8400, 2160, 1095, 285, "", gruen, keine, standard, M},
                {"Label16", A::Label, "", 6000, 2520, 2415, 285, "Kirchensteuer", blau, keine, ms},
                {"Text16", A::TextBox, "", 8400, 2520, 1095, 285, "", gruen, keine, standard, M},
                {.name = "Line1", .art = A::Linie, .links = 6000, .oben = 2880, .x2 = 9600, .y2 = 2880},
                {"Label23", A::Label, "", 6000, 3000, 2415, 285, "Gesamt", blau, keine, ms},
                {"Text24", A::TextBox, "", 8400, 3000, 1095, 285, "", orange, keine, standard, M},
                {"Label17", A::Label, "", 6000, 3600, 2415, 285, "Rentenversicherung", blau, keine, ms},
                {"Text17", A::TextBox, "", 8400, 3600, 1095, 285, "", gruen, keine, standard, M},
                {"Label18", A::Label, "", 6000, 3960, 2415, 285, "Krankenversicherung", blau, keine, ms},
                {"Text18", A::TextBox, "", 8400, 3960, 1095, 285, "", gruen, keine, standard, M},
                {"Label19", A::Label, "", 6000, 4320, 2415, 285, "Pflegeversicherung", blau, keine, ms},
                {"Text19", A::TextBox, "", 8400, 4320, 1095, 285, "", gruen, keine, standard, M},
                {"Label20", A::Label, "", 6000, 4680, 2415, 285, "Arbeitslosenversicherung", blau, keine, ms},
                {"Text20", A::TextBox, "", 8400, 4680, 1095, 285, "", gruen, keine, standard, M},
                {.name = "Line2", .art = A::Linie, .links = 6000, .oben = 5040, .x2 = 9600, .y2 = 5040},
                {"Label24", A::Label, "", 6000, 5160, 2415, 285, "Gesamt", blau, keine, ms},
                {"Text25", A::TextBox, "", 8400, 5160, 1095, 285, "", orange, keine, standard, M},
                {"Label21", A::Label, "", 6000, 5640, 2415, 285, "Abzüge", blau, keine, ms},
                {"Text21", A::TextBox, "", 8400, 5640, 1095, 285, "", rot, keine, standard, M},
                {"Label22", A::Label, "", 6000, 6000, 2415, 285, "Nettolohn", blau, keine, ms},
                {"Text22", A::TextBox, "", 8400, 6000, 1095, 285, "", rot, keine, standard, M},
                {"Command2", A::Button, "", 2880, 6720, 1215, 285, "berechnen", blau, keine, standard},
                {"Command3", A::Button, "", 4320, 6720, 1935, 285, "neue Berechnung", keine, keine, standard},
                {"Command1", A::Button, "", 6480, 6720, 1335, 285, "schließen", blau, keine, standard},
            }},
        Entwurfsfall{
            &j2005,
            "  Lohnsteuer2005",
            9750,
            8025,
            {
                {"Label27", A::Label, "", 6480, 840, 2655, 375, "Lohnsteuerberechnung 2005", blau, dunkelrot,
                 ms},
                {"Label1", A::Label, "", 480, 720, 3735, 285, "Steuerpflichtiger Arbeitslohn", blau, keine,
                 ms},
                {"Text1", A::TextBox, "", 4320, 720, 1215, 285, "", keine, keine, standard, M},
                {"Label2", A::Label, "", 480, 1080, 3735, 285, "Berechnungszeitraum", blau, keine, ms},
                {"Text2", A::TextBox, "", 4320, 1080, 1215, 285, "", keine, keine, standard, M},
                {"Combo10", A::ComboBox, "", 4320, 1080, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label3", A::Label, "", 480, 1440, 3735, 285, "Steuerklasse", blau, keine, ms},
                {"Text3", A::TextBox, "", 4320, 1440, 1215, 285, "", keine, keine, standard, M},
                {"Combo9", A::ComboBox, "", 4320, 1440, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label4", A::Label, "", 480, 1800, 3735, 285, "allgemeine oder besondere  Lsttabelle", blau,
                 keine, ms},
                {"Text4", A::TextBox, "", 4320, 1800, 1215, 285, "", keine, keine, standard, M},
                {"Combo8", A::ComboBox, "", 4320, 1800, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label5", A::Label, "", 480, 2160, 3735, 285, "Kinderfreibetrag", blau, keine, ms},
                {"Text5", A::TextBox, "", 4320, 2160, 1215, 285, "", keine, keine, standard, M},
                {"Combo7", A::ComboBox, "", 4320, 2160, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label6", A::Label, "", 480, 2520, 3735, 285, "Kirchensteuer", blau, keine, ms},
                {"Text6", A::TextBox, "", 4320, 2520, 1215, 285, "", keine, keine, standard, M},
                {"Combo6", A::ComboBox, "", 4320, 2520, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label7", A::Label, "", 480, 2880, 3735, 285, "Krankenversicherung 0=privat, z.B 14,9", blau,
                 keine, ms},
                {"Text7", A::TextBox, "", 4320, 2880, 975, 285, "14,9", keine, keine, standard, R},
                {"Text23", A::TextBox, "", 5280, 2880, 255, 285, "%", keine, keine, standard, M},
                {"Label25", A::Label, "", 480, 3240, 3735, 285, "kinderlos, über 23jährig (PflegeV)", blau,
                 keine, ms},
                {"Text26", A::TextBox, "", 4320, 3240, 1215, 285, "", keine, keine, standard, M},
                {"Combo11", A::ComboBox, "", 4320, 3240, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label26", A::Label, "", 480, 3600, 3735, 285, "Sachsen ", blau, keine, ms},
                {"Text27", A::TextBox, "", 4320, 3600, 1215, 285, "", keine, keine, standard, M},
                {"Combo12", A::ComboBox, "", 4320, 3600, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label8", A::Label, "", 480, 3960, 3735, 285, "Ostdeutschland?", blau, keine, ms},
                {"Text8", A::TextBox, "", 4320, 3960, 1215, 285, "Text8", keine, keine, standard, M},
                {"Frame1", A::Frame, "", 4320, 3960, 1215, 285, "", blau, keine, standard},
                {"Option8", A::Option, "Frame1", 0, 15, 585, 255, "ja", weiss, keine, ms},
                {"Option7", A::Option, "Frame1", 600, 15, 615, 255, "nein", weiss, keine, ms, L, true, false,
                 true},
                {"Label9", A::Label, "", 480, 4320, 2055, 285, "über 64 ?", blau, keine, ms},
                {"Text9", A::TextBox, "", 4320, 4320, 1215, 285, "Text9", keine, keine, standard, M},
                {"Frame2", A::Frame, "", 4320, 4320, 1215, 285, "", blau, keine, standard},
                {"Option10", A::Option, "Frame2", 0, 15, 585, 255, "ja", weiss, keine, ms},
                {"Option9", A::Option, "Frame2", 600, 15, 615, 255, "nein", weiss, keine, ms, L, true, false,
                 true},
                {"Label10", A::Label, "", 480, 4680, 3735, 285, "MiniJob?", blau, keine, ms},
                {"Text10", A::TextBox, "", 4320, 4680, 1215, 285, "Text10", keine, keine, standard, M},
                {"Frame3", A::Frame, "", 4320, 4680, 1215, 285, "", blau, keine, standard},
                {"Option11", A::Option, "Frame3", 0, 15, 585, 255, "ja", weiss, keine, ms},
                {"Option12", A::Option, "Frame3", 600, 15, 615, 255, "nein", weiss, keine, ms, L, true, false,
                 true},
                {"Label11", A::Label, "", 480, 5040, 3735, 285, "(Jahres)lohnsteuerfreibetrag auf LStKarte",
                 blau, keine, ms},
                {"Text11", A::TextBox, "", 4320, 5040, 1215, 285, "0", weiss, keine, standard, M},
                {"Label12", A::Label, "", 480, 5400, 3735, 285, "Versorgungsbezüge (im Lohn enthalten)", blau,
                 keine, ms},
                {"Text28", A::TextBox, "", 4320, 5400, 1215, 285, "0", keine, keine, standard, M},
                {"Label29", A::Label, "", 480, 5760, 3735, 285, "Anzahl Monate mit Versorgungsbezug", blau,
                 keine, ms},
                {"Text29", A::TextBox, "", 4320, 5760, 1215, 285, "12", keine, keine, standard, M},
                {"Label30", A::Label, "", 480, 6120, 3735, 285, "voraussichtliche VerBezSonderzahlung", blau,
                 keine, ms},
                {"Text30", A::TextBox, "", 4320, 6120, 1215, 285, "0", keine, keine, standard, M},
                {"Label13", A::Label, "", 480, 6480, 3735, 285, "sonstige Bezüge, Einmalzahlung", blau, keine,
                 ms},
                {"Text13", A::TextBox, "", 4320, 6480, 1215, 285, "0", keine, keine, standard, M},
                {"Label28", A::Label, "", 480, 6840, 3735, 285, "Versorgungsfreibetrag (im Lohn enthalten)",
                 blau, keine, ms, L, false, false},
                {"Text12", A::TextBox, "", 4320, 6840, 1215, 285, "0", keine, keine, standard, M},
                {"Label14", A::Label, "", 6120, 1920, 2415, 285, "Lohnsteuer", blau, keine, ms},
                {"Text14", A::TextBox, "", 8400, 1920, 1095, 285, "", gruen, keine, standard, M},
                {"Label15", A::Label, "", 6120, 2280, 2415, 285, "Solidaritätszuschlag", blau, keine, ms},
                {"Text15", A::TextBox, "", 8400, 2280, 1095, 285, "", gruen, keine, standard, M},
                {"Label16", A::Label, "", 6120, 2640, 2415, 285, "Kirchensteuer", blau, keine, ms},
                {"Text16", A::TextBox, "", 8400, 2640, 1095, 285, "", gruen, keine, standard, M},
                {.name = "Line1", .art = A::Linie, .links = 6120, .oben = 3000, .x2 = 9720, .y2 = 3000},
                {"Label23", A::Label, "", 6120, 3120, 2415, 285, "Gesamt", blau, keine, ms},
                {"Text24", A::TextBox, "", 8400, 3120, 1095, 285, "", orange, keine, standard, M},
                {"Label17", A::Label, "", 6120, 3720, 2415, 285, "Rentenversicherung", blau, keine, ms},
                {"Text17", A::TextBox, "", 8400, 3720, 1095, 285, "", gruen, keine, standard, M},
                {"Label18", A::Label, "", 6120, 4080, 2415, 285, "Krankenversicherung", blau, keine, ms},
                {"Text18", A::TextBox, "", 8400, 4080, 1095, 285, "", gruen, keine, standard, M},
                {"Label19", A::Label, "", 6120, 4440, 2415, 285, "Pflegeversicherung", blau, keine, ms},
                {"Text19", A::TextBox, "", 8400, 4440, 1095, 285, "", gruen, keine, standard, M},
                {"Label20", A::Label, "", 6120, 4800, 2415, 285, "Arbeitslosenversicherung", blau, keine, ms},
                {"Text20", A::TextBox, "", 8400, 4800, 1095, 285, "", gruen, keine, standard, M},
                {.name = "Line2", .art = A::Linie, .links = 6120, .oben = 5160, .x2 = 9720, .y2 = 5160},
                {"Label24", A::Label, "", 6120, 5280, 2415, 285, "Gesamt", blau, keine, ms},
                {"Text25", A::TextBox, "", 8400, 5280, 1095, 285, "", orange, keine, standard, M},
                {"Label21", A::Label, "", 6120, 5760, 2415, 285, "Abzüge", blau, keine, ms},
                {"Text21", A::TextBox, "", 8400, 5760, 1095, 285, "", rot, keine, standard, M},
                {"Label22", A::Label, "", 6120, 6120, 2415, 285, "Nettolohn", blau, keine, ms},
                {"Text22", A::TextBox, "", 8400, 6120, 1095, 285, "", rot, keine, standard, M},
                {"Command2", A::Button, "", 2040, 7320, 1215, 285, "berechnen", blau, keine, standard},
                {"Command3", A::Button, "", 3480, 7320, 1935, 285, "neue Berechnung", keine, keine, standard},
                {"Command1", A::Button, "", 5640, 7320, 1335, 285, "schließen", blau, keine, standard},
            }},
        Entwurfsfall{
            &j2006,
            "  Lohnsteuer2006",
            10995,
            8115,
            {
                {"Label27", A::Label, "", 6600, 960, 2655, 375, "Lohnsteuerberechnung 2006", blau, dunkelrot,
                 ms},
                {"Label1", A::Label, "", 600, 1080, 3735, 285, "Steuerpflichtiger Arbeitslohn", blau, keine,
                 ms},
                {"Text1", A::TextBox, "", 4440, 1080, 1215, 285, "", keine, keine, standard, M},
                {"Label2", A::Label, "", 600, 1440, 3735, 285, "Berechnungszeitraum", blau, keine, ms},
                {"Text2", A::TextBox, "", 4440, 1440, 1215, 285, "", keine, keine, standard, M},
                {"Combo10", A::ComboBox, "", 4440, 1440, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label3", A::Label, "", 600, 1800, 3735, 285, "Steuerklasse", blau, keine, ms},
                {"Text3", A::TextBox, "", 4440, 1800, 1215, 285, "", keine, keine, standard, M},
                {"Combo9", A::ComboBox, "", 4440, 1800, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label4", A::Label, "", 600, 2160, 3735, 285, "allgemeine oder besondere  Lsttabelle", blau,
                 keine, ms},
                {"Text4", A::TextBox, "", 4440, 2160, 1215, 285, "", keine, keine, standard, M},
                {"Combo8", A::ComboBox, "", 4440, 2160, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label5", A::Label, "", 600, 2520, 3735, 285, "Kinderfreibetrag", blau, keine, ms},
                {"Text5", A::TextBox, "", 4440, 2520, 1215, 285, "", keine, keine, standard, M},
                {"Combo7", A::ComboBox, "", 4440, 2520, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label6", A::Label, "", 600, 2880, 3735, 285, "Kirchensteuer", blau, keine, ms},
                {"Text6", A::TextBox, "", 4440, 2880, 1215, 285, "", keine, keine, standard, M},
                {"Combo6", A::ComboBox, "", 4440, 2880, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label7", A::Label, "", 600, 3240, 3735, 285, "Krankenversicherung 0=privat, z.B 14,9", blau,
                 keine, ms},
                {"Text7", A::TextBox, "", 4440, 3240, 975, 285, "14,9", keine, keine, standard, R},
                {"Text23", A::TextBox, "", 5400, 3240, 255, 285, "%", keine, keine, standard, M},
                {"Label25", A::Label, "", 600, 3600, 3735, 285, "kinderlos, über 23jährig (PflegeV)", blau,
                 keine, ms},
                {"Text26", A::TextBox, "", 4440, 3600, 1215, 285, "", keine, keine, standard, M},
                {"Combo11", A::ComboBox, "", 4440, 3600, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label26", A::Label, "", 600, 3960, 3735, 285, "Sachsen ", blau, keine, ms},
                {"Text27", A::TextBox, "", 4440, 3960, 1215, 285, "", keine, keine, standard, M},
                {"Combo12", A::ComboBox, "", 4440, 3960, 1215, 315, "Auswahl", keine, keine, standard},
                {"Label8", A::Label, "", 600, 4320, 3735, 285, "Ostdeutschland?", blau, keine, ms},
                {"Text8", A::TextBox, "", 4440, 4320, 1215, 285, "Text8", keine, keine, standard, M},
                {"Frame1", A::Frame, "", 4440, 4320, 1215, 285, "", blau, keine, standard},
                {"Option8", A::Option, "Frame1", 0, 15, 585, 255, "ja", weiss, keine, ms},
                {"Option7", A::Option, "Frame1", 600, 15, 615, 255, "nein", weiss, keine, ms, L, true, false,
                 true},
                {"Label9", A::Label, "", 600, 4680, 3735, 285, "über 64 ?", blau, keine, ms},
                {"Text9", A::TextBox, "", 4440, 4680, 1215, 285, "Text9", keine, keine, standard, M},
                {"Frame2", A::Frame, "", 4440, 4680, 1215, 285, "", blau, keine, standard},
                {"Option10", A::Option, "Frame2", 0, 15, 465, 255, "ja", weiss, keine, ms},
                {"Option9", A::Option, "Frame2", 480, 15, 735, 255, "nein", weiss, keine, ms, L, true, false,
                 true},
                {"Label10", A::Label, "", 600, 5040, 3735, 285, "MiniJob?", blau, keine, ms},
                {"Text10", A::TextBox, "", 4440, 5040, 1215, 285, "Text10", keine, keine, standard, M},
                {"Frame3", A::Frame, "", 4440, 5040, 1215, 285, "", blau, keine, standard},
                {"Option11", A::Option, "Frame3", 0, 15, 465, 255, "ja", weiss, keine, ms},
                {"Option12", A::Option, "Frame3", 480, 15, 735, 255, "nein", weiss, keine, ms, L, true, false,
                 true},
                {"Label11", A::Label, "", 600, 5400, 3735, 285, "(Jahres)lohnsteuerfreibetrag auf LStKarte",
                 blau, keine, ms},
                {"Text11", A::TextBox, "", 4440, 5400, 1215, 285, "0", weiss, keine, standard, M},
                {"Label13", A::Label, "", 600, 5760, 3735, 285, "sonstige Bezüge, Einmalzahlung", blau, keine,
                 ms},
                {"Text13", A::TextBox, "", 4440, 5760, 1215, 285, "0", keine, keine, standard, M},
                {"Label14", A::Label, "", 6360, 1440, 2415, 285, "Lohnsteuer", blau, keine, ms},
                {"Text14", A::TextBox, "", 8640, 1440, 1095, 285, "", gruen, keine, standard, M},
                {"Label15", A::Label, "", 6360, 1800, 2415, 285, "Solidaritätszuschlag", blau, keine, ms},
                {"Text15", A::TextBox, "", 8640, 1800, 1095, 285, "", gruen, keine, standard, M},
                {"Label16", A::Label, "", 6360, 2160, 2415, 285, "Kirchensteuer", blau, keine, ms},
                {"Text16", A::TextBox, "", 8640, 2160, 1095, 285, "", gruen, keine, standard, M},
                {.name = "Line1", .art = A::Linie, .links = 6360, .oben = 2520, .x2 = 9960, .y2 = 2520},
                {"Label23", A::Label, "", 6360, 2640, 2415, 285, "Gesamt", blau, keine, ms},
                {"Text24", A::TextBox, "", 8640, 2640, 1095, 285, "", orange, keine, standard, M},
                {"Label17", A::Label, "", 6360, 3240, 2415, 285, "Rentenversicherung", blau, keine, ms},
                {"Text17", A::TextBox, "", 8640, 3240, 1095, 285, "", gruen, keine, standard, M},
                {"Label18", A::Label, "", 6360, 3600, 2415, 285, "Krankenversicherung", blau, keine, ms},
                {"Text18", A::TextBox, "", 8640, 3600, 1095, 285, "", gruen, keine, standard, M},
                {"Label19", A::Label, "", 6360, 3960, 2415, 285, "Pflegeversicherung", blau, keine, ms},
                {"Text19", A::TextBox, "", 8640, 3960, 1095, 285, "", gruen, keine, standard, M},
                {"Label20", A::Label, "", 6360, 4320, 2415, 285, "Arbeitslosenversicherung", blau, keine, ms},
                {"Text20", A::TextBox, "", 8640, 4320, 1095, 285, "", gruen, keine, standard, M},
                {.name = "Line2", .art = A::Linie, .links = 6360, .oben = 4680, .x2 = 9960, .y2 = 4680},
                {"Label24", A::Label, "", 6360, 4800, 2415, 285, "Gesamt", blau, keine, ms},
                {"Text25", A::TextBox, "", 8640, 4800, 1095, 285, "", orange, keine, standard, M},
                {"Label21", A::Label, "", 6360, 5280, 2415, 285, "Abzüge", blau, keine, ms},
                {"Text21", A::TextBox, "", 8640, 5280, 1095, 285, "", rot, keine, standard, M},
                {"Label22", A::Label, "", 6360, 5640, 2415, 285, "Nettolohn", blau, keine, ms},
                {"Text22", A::TextBox, "", 8640, 5640, 1095, 285, "", rot, keine, standard, M},
                {"Command2", A::Button, "", 2520, 6600, 1215, 285, "berechnen", blau, keine, standard},
                {"Command3", A::Button, "", 3960, 6600, 1935, 285, "neue Berechnung", keine, keine, standard},
                {"Command1", A::Button, "", 6120, 6600, 1335, 285, "schließen", blau, keine, standard},
                {"Command4", A::Button, "", 7680, 6600, 1095, 285, "drucken", keine, keine, standard},
            }}),
    [](const auto& info) { return std::string(info.param.jahr->name); });

// Each line stands 120 above the sum it introduces: in 2004 the first is at 2880 with the tax sum
// at 3000, the second at 5040 with the contribution sum at 5160.
TEST(Lohnsteuerfenster, LinienUeberBeideErgebnisspalten) {
    struct Linie {
        const Jahr* jahr;
        int links, oben1, oben2;
    };
    for (const Linie& l : {Linie{&j2004, 6000, 2880, 5040}, Linie{&j2005, 6120, 3000, 5160},
                           Linie{&j2006, 6360, 2520, 4680}}) {
        // The controls are looked up in an opened window here, through the same lookup by name
        // that throws for an unknown control.
        Rechner r(*l.jahr);
        for (auto [name, oben] : {std::pair{"Line1", l.oben1}, std::pair{"Line2", l.oben2}}) {
            const Steuerelement& s = r.fenster().element(name);
            EXPECT_EQ(s.art, Art::Linie);
            EXPECT_EQ(s.links, l.links) << l.jahr->name << name;
            // All lines are 3600 long, for example from 6000 to 9600 in 2004. Equal values for
            // oben and y2, checked below, make them horizontal.
            EXPECT_EQ(s.x2, l.links + 3600) << l.jahr->name << name;
            EXPECT_EQ(s.oben, oben) << l.jahr->name << name;
            EXPECT_EQ(s.y2, oben) << l.jahr->name << name;
        }
    }
}

// Each code field lies where its choice control covers it, and is created before it.
TEST(Lohnsteuerfenster, CodefelderUnterIhrenAuswahlen) {
    // Works on the description alone and opens no window: what counts is the geometry in the
    // control table and the order of its entries.
    for (const Jahr* j : jahre) {
        const auto& elemente = j->entwurf().fenster->elemente;
        // Position of a control in the table, needed both to reach the control and to compare
        // which of two was created first. An unknown name is recorded as a failure under that
        // name.
        const auto index = [&](std::string_view name) {
            for (std::size_t i = 0; i < elemente.size(); ++i)
                if (elemente[i].name == name) return i;
            ADD_FAILURE() << name;
            return elemente.size();
        };
        // oben has to share its top left corner with unten, be at least as wide and high, and come
        // later in the table. In 2004, for example, "Combo1" is 1095 by 315 over "Text2" with 1095
        // by 285. A code field that stuck out would show the user a bare code.
        const auto deckt = [&](std::string_view oben, std::string_view unten) {
            const Steuerelement& o = elemente[index(oben)];
            const Steuerelement& u = elemente[index(unten)];
            EXPECT_EQ(o.links, u.links) << j->name << " " << oben;
            EXPECT_EQ(o.oben, u.oben) << j->name << " " << oben;
            EXPECT_GE(o.breite, u.breite) << j->name << " " << oben;
            EXPECT_GE(o.hoehe, u.hoehe) << j->name << " " << oben;
            // A smaller index means created earlier. Swapping two rows of the control table breaks
            // this even if no position changes.
            EXPECT_LT(index(unten), index(oben)) << j->name << " " << oben;
        };
        // For a list the covering control is the list itself.
        for (const Auswahlliste& l : j->entwurf().listen) deckt(l.liste, l.codefeld);
        for (const Optionspaar& p : j->entwurf().paare) {
            // For an option pair it is the frame that holds both options, so the two have to share
            // one container. In 2004 "Frame1" has exactly the place and size of "Text8".
            const Steuerelement& ja = elemente[index(p.ja)];
            EXPECT_EQ(ja.container, elemente[index(p.nein)].container) << j->name;
            // The group decides which options release one another. Being the frame, it keeps each
            // pair to itself, on which the behaviour tested in OptionspaareSchliessenSichAus
            // rests.
            EXPECT_EQ(ja.gruppe, ja.container) << j->name;
            deckt(ja.container, p.codefeld);
        }
    }
}

}  // namespace
}  // namespace quorvel
