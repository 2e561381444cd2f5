/*
 * Exercises the pension estimate window through the calls a shell would make: type, leave a field,
 * choose an option, click, resize, scroll. Inputs go in by control name, and results are read back
 * as displayed text or control state, while messages and requests such as hide or print land in a
 * Protokoll. Leaving a field tidies its text first, and Command1 then computes from what the field
 * shows, so the order of those steps decides the numbers. Other cases hold the static design table
 * to its expected texts, colours, positions and creation order. The last group checks the scroll
 * bars, whose range follows from the window size and which shift the picture box.
 */
#include "ui/rentenschaetzung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "entwurf.h"
#include "ui/katalog.h"
#include "ui/protokoll.h"

namespace quorvel {
namespace {

// Gross, own share and net of the rows 65, 64, 63, 62, then reduced earning capacity full
// and partial, and the widow's pensions 60 %, 55 % and small.
constexpr std::array<const char*, 17> ergebnisfelder{
    "Text4",  "Text5",  "Text6",  "Text14", "Text7",  "Text8",  "Text9",  "Text15", "Text10",
    "Text11", "Text12", "Text16", "Text13", "Text17", "Text18", "Text28", "Text29"};
using Ergebnis = std::array<const char*, 17>;

// The result for 3500 € with 2 years in Option2, shared by three tests that reach it in different
// ways. The columns hang together: 1.233 gross less 108 own share gives 1.125 net. From the full
// reduced earning capacity pension of 924 follow 462 as half, 554 as 60 %, 508 as 55 % and 231 as
// a quarter, each in whole euros.
constexpr Ergebnis beispielB{"1.233 €", "1.091 €", "1.023 €", "941 €", "108 €", "95 €",
                             "90 €",    "82 €",    "1.125 €", "996 €", "933 €", "859 €",
                             "924 €",   "462 €",   "554 €",   "508 €", "231 €"};

// GoogleTest builds a new fixture for each test and each parameter, so no typed text, option or
// scroll position carries over from one case to the next.
class Fensterfall : public ::testing::Test {
protected:
    // Has to stay declared before fenster, which is constructed from it. Members are built in
    // declaration order and destroyed in reverse, so the window never outlives its log.
    Protokoll ui;
    Rentenschaetzung fenster{ui};

    // As the user does it: type, leave the field, and so on; the field's tidy runs before
    // the next click.
    void gib(const char* name, const char* text) {
        fenster.tippe(name, text);
        fenster.fokusVerloren(name);
    }
    // Returns a std::string, so EXPECT_EQ against a literal compares characters. With a plain
    // const char* on both sides it would compare addresses.
    std::string t(const char* name) const { return fenster.felder().text(name); }
    // Gives the current state after resizing and scrolling, in contrast to element(), through
    // which the design tests read the designed values.
    const Steuerzustand& z(const char* name) const { return fenster.felder().zustand(name); }
    // Matches by position, so an Ergebnis needs all 17 strings in the order of ergebnisfelder. A
    // shorter initialiser would still compile and leave null pointers at the end, and comparing a
    // std::string with null is undefined.
    void erwarte(const Ergebnis& e) {
        // EXPECT instead of ASSERT keeps the loop going after a mismatch, and the streamed field
        // name tells which of the 17 values is off.
        for (std::size_t i = 0; i < ergebnisfelder.size(); ++i)
            EXPECT_EQ(t(ergebnisfelder[i]), e[i]) << ergebnisfelder[i];
    }
};

// One complete run: what is typed, and what the window shows after Command1. All values are texts
// in the German format, so a change in rounding or formatting fails the case as surely as a change
// in the arithmetic.
struct Beispiel {
    // Becomes the last part of the test name. GoogleTest accepts only letters, digits and
    // underscores there, and the names must differ within the suite.
    const char* name;
    const char* region;
    const char* einkommen;
    const char* jahre;
    // Text1 after the computation: the income as currency, cut down to the ceiling of the chosen
    // region if it lies above. 6000 turns into 5.150 € with Option1 and into 4.350 € with Option2.
    const char* einkommenDanach;
    // Income as a percentage of the region's ceiling, shown in Label2 with up to 15 significant
    // digits: 2000 / 5150 gives 38,8349514563107 and 3500 / 4350 gives 80,4597701149425.
    const char* anteil;
    // The rate shown in Label1. In these rows it is 0,0109 for the low shares and 0,00805 at 100
    // %. Between them it falls by 0,000075 per percentage point: at a share of 80,45977 it is
    // 0,00805 + 19,54023 × 0,000075 = 0,0095155.
    const char* satz;
    Ergebnis ergebnis;
};

// Combines the window fixture with the parameter access that TEST_P needs. The parameter type must
// be the one the generator below delivers.
class Beispiele : public Fensterfall, public ::testing::WithParamInterface<Beispiel> {};

// Both fields are left before the click, so the computation starts from tidied text. The option is
// set explicitly even where it is Option1, which a new window already has selected.
TEST_P(Beispiele, BerechnenZeigtDieSchaetzung) {
    const Beispiel& b = GetParam();
    gib("Text1", b.einkommen);
    gib("Text3", b.jahre);
    fenster.waehleOption(b.region);
    fenster.klick("Command1");
    EXPECT_EQ(t("Text1"), b.einkommenDanach);
    EXPECT_EQ(t("Text3"), b.jahre);
    EXPECT_EQ(t("Label2"), b.anteil);
    EXPECT_EQ(t("Label1"), b.satz);
    erwarte(b.ergebnis);
    // An empty log matters here: the 6000 € cases are cut to the ceiling without telling the user.
    EXPECT_TRUE(ui.meldungen.empty());
    // Again, from the income in its currency form: nothing moves.
    fenster.klick("Command1");
    // The second run has to read "2.000 €" back as 2000. It also shows that the cut to the ceiling
    // is stable: 5.150 € yields the same 100 % and the same results as 6000 did.
    EXPECT_EQ(t("Text1"), b.einkommenDanach);
    erwarte(b.ergebnis);
}

// The lambda takes the test suffix from Beispiel::name, giving names that end in /A or
// /BruchteilJahre instead of a bare index.
INSTANTIATE_TEST_SUITE_P(
    Rente, Beispiele,
    ::testing::Values(
        Beispiel{"A",
                 "Option1",
                 "2000",
                 "5",
                 "2.000 €",
                 "38,8349514563107",
                 "0,0109",
                 {"751 €", "662 €", "620 €", "570 €", "66 €", "58 €", "54 €", "50 €", "685 €", "604 €",
                  "566 €", "520 €", "560 €", "280 €", "336 €", "308 €", "140 €"}},
        Beispiel{"B", "Option2", "3500", "2", "3.500 €", "80,4597701149425", "0,00951551724137931",
                 beispielB},
        // Above the ceiling: the computation writes "5150", berechnen shows it as currency.
        Beispiel{"C",
                 "Option1",
                 "6000",
                 "0",
                 "5.150 €",
                 "100",
                 "0,00805",
                 {"1.606 €", "1.425 €", "1.337 €", "1.229 €", "141 €", "125 €", "117 €", "108 €", "1.465 €",
                  "1.300 €", "1.220 €", "1.121 €", "1.208 €", "604 €", "725 €", "664 €", "302 €"}},
        Beispiel{"CNeueLaender",
                 "Option2",
                 "6000",
                 "0",
                 "4.350 €",
                 "100",
                 "0,00805",
                 {"1.357 €", "1.203 €", "1.130 €", "1.038 €", "119 €", "105 €", "99 €", "91 €", "1.238 €",
                  "1.098 €", "1.031 €", "947 €", "1.021 €", "511 €", "613 €", "562 €", "255 €"}},
        // Years as typed, fraction and all.
        Beispiel{"BruchteilJahre",
                 "Option1",
                 "2500",
                 "2,5",
                 "2.500 €",
                 "48,5436893203884",
                 "0,0109",
                 {"997 €", "882 €", "827 €", "760 €", "87 €", "77 €", "72 €", "67 €", "910 €", "805 €",
                  "755 €", "693 €", "748 €", "374 €", "449 €", "411 €", "187 €"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tidy on leaving replaces the typed amount, so the cents are gone before anything is
// computed. The share then is 2501 / 5150, and its digits reveal which of the two amounts was
// used.
TEST_F(Fensterfall, CentsWerdenBeimVerlassenWeggerundet) {
    gib("Text1", "2500,60");
    EXPECT_EQ(t("Text1"), "2.501 €");
    gib("Text3", "0");
    fenster.klick("Command1");
    // The share of 2501, not of 2500,60 (48,5553398058252).
    EXPECT_EQ(t("Label2"), "48,5631067961165");
    EXPECT_EQ(t("Text4"), "1.056 €");
    EXPECT_EQ(t("Text13"), "794 €");
}

// One field, what is typed into it and what stands there once it loses focus. No button is
// clicked, so these rows cover the tidy alone.
struct Aufbereitung {
    const char* feld;
    const char* getippt;
    const char* danach;
};

class Aufbereitungen : public Fensterfall, public ::testing::WithParamInterface<Aufbereitung> {};

// The empty log is the point: leaving a field corrects or keeps the text without a word, and
// complaints wait until Command1.
TEST_P(Aufbereitungen, VerlassenRaeumtStillAuf) {
    const Aufbereitung& a = GetParam();
    gib(a.feld, a.getippt);
    EXPECT_EQ(t(a.feld), a.danach);
    EXPECT_TRUE(ui.meldungen.empty());
}

// In Text1 the comma is the decimal sign and a dot only groups digits, so "1.5" reads as 15.
// Halves round away from zero: -1000,5 becomes -1.001 €. Text that is no number stays in Text1 but
// turns into 0 in Text3, where negative values become 0 as well. Text30 is left alone.
INSTANTIATE_TEST_SUITE_P(
    Rente, Aufbereitungen,
    ::testing::Values(Aufbereitung{"Text1", "2500,60", "2.501 €"}, Aufbereitung{"Text1", "", "0 €"},
                      Aufbereitung{"Text1", "abc", "abc"}, Aufbereitung{"Text1", "1.5", "15 €"},
                      Aufbereitung{"Text1", "-1000,5", "-1.001 €"}, Aufbereitung{"Text3", "", "0"},
                      Aufbereitung{"Text3", "-1", "0"}, Aufbereitung{"Text3", "-0,5", "0"},
                      Aufbereitung{"Text3", "abc", "0"},
                      // A valid number is left as typed.
                      Aufbereitung{"Text3", "2,5", "2,5"}, Aufbereitung{"Text3", "007", "007"},
                      Aufbereitung{"Text30", "abc", "abc"}));

// Neither field ever had the focus, so no tidy has put zeros into them and Command1 meets two
// empty texts. Had they been left once, they would hold "0 €" and "0", which are valid numbers.
TEST_F(Fensterfall, UnberuehrtesFensterMeldetBeidesUndRechnetMitNull) {
    fenster.klick("Command1");
    // ASSERT, because the lines below index the log and must not run when it has fewer than two
    // entries. The income is reported before the years.
    ASSERT_EQ(ui.meldungen.size(), 2u);
    EXPECT_EQ(ui.meldungen[0].text, "Bitte geben Sie bei Bruttoeinkünfte eine gültige Zahl ein");
    EXPECT_EQ(ui.meldungen[1].text,
              "Bitte geben Sie bei sozialversicherungsfreie Zeit eine gültige Zahl ein, mindstens 0");
    for (const Meldung& m : ui.meldungen) {
        EXPECT_EQ(m.symbol, symbolKeins);
        EXPECT_EQ(m.titel, "Quorvel");
    }
    // After the messages the computation goes on with zero for both values and writes the zeros
    // back into the fields, so the results match what is visible.
    EXPECT_EQ(t("Text1"), "0 €");
    EXPECT_EQ(t("Text3"), "0");
    for (const char* name : ergebnisfelder) EXPECT_EQ(t(name), "0 €") << name;
}

TEST_F(Fensterfall, EinkommenOhneZahlBleibtBisBerechnenUndWirdDannNull) {
    gib("Text1", "viel");
    gib("Text3", "5");
    EXPECT_EQ(t("Text1"), "viel");
    fenster.klick("Command1");
    // Only the income is reported, since "5" is a valid number of years. The text survived leaving
    // the field and is replaced by "0 €" only in the computation.
    ASSERT_EQ(ui.meldungen.size(), 1u);
    EXPECT_EQ(t("Text1"), "0 €");
    EXPECT_EQ(t("Text4"), "0 €");
}

TEST_F(Fensterfall, RegionswechselUeberschreibtAlles) {
    gib("Text1", "3500");
    gib("Text3", "2");
    fenster.klick("Command1");
    // Pins the Option1 result first. It differs from the Option2 result, so the checks further
    // down can only pass if the second click really wrote new values.
    ASSERT_EQ(t("Text4"), "1.355 €");
    ASSERT_EQ(t("Label1"), "0,0104529126213592");
    // The same 3.500 € is now measured against 4.350 instead of 5.150. The share rises from about
    // 67,96 % to 80,46 %, and the rate drops accordingly.
    fenster.waehleOption("Option2");
    fenster.klick("Command1");
    EXPECT_EQ(t("Label2"), "80,4597701149425");
    EXPECT_EQ(t("Label1"), "0,00951551724137931");
    erwarte(beispielB);
}

TEST_F(Fensterfall, HeutigesAlterAendertNichts) {
    gib("Text1", "3500");
    gib("Text3", "2");
    fenster.waehleOption("Option2");
    // Deliberately not a number: the text must neither disturb the results nor be altered by
    // leaving the field or by Command1.
    gib("Text30", "zweiundfünfzig");
    fenster.klick("Command1");
    erwarte(beispielB);
    EXPECT_EQ(t("Text30"), "zweiundfünfzig");
}

TEST_F(Fensterfall, KnoepfeVerbergenEntladenStartenNeuUndDrucken) {
    gib("Text1", "2000");
    gib("Text3", "5");
    fenster.klick("Command1");
    // Copies of the inputs, the first and last result and the hidden rate, taken before the clicks
    // so that a later change in the window cannot alter them.
    const std::vector<std::string> vorher{t("Text1"), t("Text3"), t("Text4"), t("Text29"), t("Label1")};

    fenster.klick("Command2");
    EXPECT_EQ(ui.verborgen, 1);
    fenster.klick("Command4");
    EXPECT_EQ(ui.gedruckt, 1);
    // Hiding and printing keep everything as it stands.
    EXPECT_EQ((std::vector<std::string>{t("Text1"), t("Text3"), t("Text4"), t("Text29"), t("Label1")}),
              vorher);

    // The window object lives on after asking to be unloaded, as it only passes the wish to the
    // interface. That is why the same object can still take the next click.
    fenster.klick("Command3");
    EXPECT_EQ(ui.entladen_, 1);
    fenster.klick("Command5");
    EXPECT_EQ(ui.neuGeladen, 1);
    // Command5 asks for a new load and nothing else: the unload and hide counts must stay at the
    // one each that Command3 and Command2 caused.
    EXPECT_EQ(ui.entladen_, 1);
    EXPECT_EQ(ui.verborgen, 1);
    EXPECT_TRUE(ui.meldungen.empty());
}

TEST(Rentenschaetzung, KatalogLaedtMitDenVorgaben) {
    const Fensterart* art = findeFensterart("rente");
    // ASSERT, because the pointer is dereferenced right after; an unknown key is expected to show
    // up as null.
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->klasse, "Rentenschaetzung");
    Protokoll ui;
    // The old window is filled and computed and stays alive while the second is opened. Inputs,
    // options or label texts kept in shared state would therefore appear in the new window.
    auto alt = art->oeffnen(ui);
    alt->tippe("Text1", "2000");
    alt->waehleOption("Option2");
    alt->klick("Command1");
    // What the shell does on "neue Berechnung" or after unloading: a fresh window.
    auto neu = art->oeffnen(ui);
    // Walks the window's own description instead of a list of names, so a text box added to the
    // design is covered without touching this test.
    for (const Steuerelement& e : neu->beschreibung().elemente)
        if (e.art == Art::TextBox) {
            EXPECT_EQ(neu->felder().text(e.name), "") << e.name;
        }
    EXPECT_TRUE(neu->felder().option("Option1"));
    EXPECT_FALSE(neu->felder().option("Option2"));
    // Command1 overwrites both label texts with numbers. Finding the designed texts here means the
    // new window has not computed anything yet.
    EXPECT_EQ(neu->felder().text("Label1"), "Label1");
    EXPECT_EQ(neu->felder().text("Label2"), "Label2");
    EXPECT_EQ(neu->berechnenKnopf(), "Command1");
}

TEST(Rentenschaetzung, TabelleTraegtDenEntwurf) {
    const Fensterbeschreibung& t = Rentenschaetzung::tabelle();
    EXPECT_EQ(t.titel, "   Rentenschätzung");
    EXPECT_EQ(t.name, "Rentenschaetzung");
    Protokoll ui;
    Rentenschaetzung f{ui};

    // Every control of the design, and every container made before what it carries.
    for (const char* name :
         {"HScroll1", "VScroll1", "Picture4", "Picture3", "Frame1",  "Frame2",  "Label8",  "Command1",
          "Command5", "Command2", "Command3", "Command4", "Label31", "Text1",   "Label18", "Text30",
          "Label33",  "Text3",    "Option1",  "Option2",  "Label15", "Label25", "Labe27",  "Label28",
          "Label5",   "Text4",    "Text7",    "Text10",   "Label6",  "Text5",   "Text8",   "Text11",
          "Label7",   "Text6",    "Text9",    "Text12",   "Label12", "Text14",  "Text15",  "Text16",
          "Label11",  "Text13",   "Label13",  "Text17",   "Label14", "Text18",  "Labe5",   "Text28",
          "Label36",  "Text29",   "Label2",   "Label1"})
        EXPECT_NO_THROW(f.element(name)) << name;
    // Names of the controls passed so far, in creation order. The views point into the table,
    // which t keeps valid for the whole test.
    std::vector<std::string_view> gemacht;
    for (const Steuerelement& e : t.elemente) {
        // A name joins the list only after its own check, so a control that names itself or a
        // later one as its container fails. An empty container means the control sits directly on
        // the window.
        if (!e.container.empty()) {
            EXPECT_NE(std::find(gemacht.begin(), gemacht.end(), e.container), gemacht.end()) << e.name;
        }
        if (e.art == Art::TextBox) {
            EXPECT_EQ(e.ausrichtung, Ausrichtung::Mitte) << e.name;
            EXPECT_EQ(e.text, "") << e.name;
        }
        gemacht.push_back(e.name);
    }
    // The bars and the corner square stack above the picture box.
    const auto stelle = [&](std::string_view n) { return std::find(gemacht.begin(), gemacht.end(), n); };
    for (const char* name : {"HScroll1", "VScroll1", "Picture4"})
        EXPECT_GT(stelle(name), stelle("Picture3")) << name;

    EXPECT_EQ(f.element("Text1").container, "Frame1");
    EXPECT_EQ(f.element("Text29").container, "Frame2");
    EXPECT_EQ(f.element("Frame2").container, "Picture3");
    EXPECT_EQ(f.element("Command3").container, "Picture3");
    EXPECT_EQ(f.element("VScroll1").container, "");
    EXPECT_EQ(f.element("Label31").text,
              std::string(44, ' ') + "Sozialversicherungpflichtige monatliche Bruttoeinkünfte");
    EXPECT_EQ(f.element("Label18").text, std::string(38, ' ') + "heutiges Alter (optional)");
    EXPECT_EQ(f.element("Label15").text, std::string(16, ' ') + "Rentenalter");
    EXPECT_EQ(f.element("Labe27").text, " Eigenanteil an der Kranken- und Pflegeversicherung ");
    EXPECT_FALSE(f.element("Label1").sichtbar);
    EXPECT_FALSE(f.element("Label2").sichtbar);
    EXPECT_FALSE(f.element("Picture4").sichtbar);
    EXPECT_EQ(f.element("HScroll1").kleinerSchritt, 50);
    EXPECT_EQ(f.element("VScroll1").grosserSchritt, 100);
    // Text15 is narrower than the other boxes in its column and starts further right, yet ends at
    // the same edge: 4080 + 1335 = 5415, like 3960 + 1455 for Text7.
    const Steuerelement& text15 = f.element("Text15");
    EXPECT_EQ((std::array{text15.links, text15.oben, text15.breite, text15.hoehe}),
              (std::array{4080, 2640, 1335, 285}));
    // The channels count only when gesetzt is true, so the flag is tested along with them.
    const Farbe gruen = f.element("Command1").hinten;
    EXPECT_TRUE(gruen.gesetzt && gruen.r == 192 && gruen.g == 255 && gruen.b == 192);
    EXPECT_FALSE(f.element("Command4").hinten.gesetzt);
    EXPECT_TRUE(f.element("Option1").an);
    // A shared group ties the two options together as alternatives.
    EXPECT_EQ(f.element("Option1").gruppe, f.element("Option2").gruppe);
    // Typing is meant for text boxes; a label as the target must be refused with an exception and
    // not ignored.
    EXPECT_THROW(f.tippe("Label8", "x"), std::invalid_argument);
}

// Colours and borders of the design; an unset colour means the look of the control's kind.
struct Aussehen {
    const char* name;
    std::array<int, 3> hinten;  // {-1, -1, -1}: not set
    std::array<int, 3> vorne;
    bool rahmen;
    Ausrichtung ausrichtung;
};

constexpr std::array<int, 3> keine{-1, -1, -1};
constexpr std::array<int, 3> blau{192, 192, 255};

// Folds the flag and the three channels into one comparable value. Without the -1 marker an unset
// colour could pass for a real one with the same channel values, such as black.
std::array<int, 3> werte(Farbe c) { return c.gesetzt ? std::array<int, 3>{c.r, c.g, c.b} : keine; }

// A selection of controls with the reason of each colour group in view; the full table follows in
// the next test.
TEST(Rentenschaetzung, FarbenUndRahmen) {
    constexpr auto L = Ausrichtung::Links;
    constexpr auto M = Ausrichtung::Mitte;
    const Aussehen faelle[] = {
        {"Picture3", blau, keine, true, L},
        {"Picture4", keine, keine, false, L},
        {"Frame1", blau, keine, true, L},
        {"Frame2", keine, keine, true, L},
        {"Label31", blau, {128, 0, 0}, true, M},
        {"Label18", {255, 224, 192}, keine, true, M},
        {"Label33", blau, {128, 0, 0}, true, M},
        {"Option1", keine, keine, false, L},
        {"Label15", blau, keine, true, M},
        {"Label5", blau, keine, true, L},
        {"Label11", blau, keine, true, L},
        {"Label36", blau, keine, true, M},
        {"Label2", blau, keine, true, M},
        {"Text4", keine, keine, false, M},
        {"Text15", keine, keine, false, M},
        {"Text13", {192, 255, 255}, keine, false, M},
        {"Text29", {192, 255, 255}, keine, false, M},
        {"Label8", {255, 192, 192}, keine, true, M},
        {"Command1", {192, 255, 192}, keine, false, L},
        {"Command5", {255, 255, 192}, keine, false, L},
        {"Command2", {128, 128, 255}, keine, false, L},
        {"Command3", {255, 192, 255}, keine, false, L},
        {"Command4", keine, keine, false, L},
    };
    Protokoll ui;
    Rentenschaetzung f{ui};
    for (const Aussehen& a : faelle) {
        const Steuerelement& e = f.element(a.name);
        EXPECT_EQ(werte(e.hinten), a.hinten) << a.name;
        EXPECT_EQ(werte(e.vorne), a.vorne) << a.name;
        EXPECT_EQ(e.rahmen, a.rahmen) << a.name;
        EXPECT_EQ(e.ausrichtung, a.ausrichtung) << a.name;
    }
    EXPECT_EQ(werte(Rentenschaetzung::tabelle().hinten), blau);
    EXPECT_EQ(
        f.element("Label8").text,
        "Dieser Rentenrechner beruht auf dem Näherungsverfahren des Bundesministeriums für Finanzen zur "
        "Schätzung der voraussichtlichen Altersrente. Bitte beachten Sie, dass dieses Verfahren nur eine "
        "grobe Schätzung ist, und das Ergebnis von der tatsächlich zu erwartenden Rente abweichen wird.");
    // The small picture at the top left: 16 × 16 pixels, beneath the picture box.
    const Steuerelement& zier = f.element("Zierbild");
    // 16 pixels correspond to 240 units, so the design counts 15 units per pixel. The other
    // positions and sizes use the same unit.
    EXPECT_EQ((std::array{zier.links, zier.oben, zier.breite, zier.hoehe}), (std::array{0, 0, 240, 240}));
    // First in the table means first made, which places it beneath everything that follows.
    EXPECT_EQ(Rentenschaetzung::tabelle().elemente.front().name, "Zierbild");
}

// Every control as designed. Positions inside a frame or the picture box are relative to it;
// a colour not given is the look of the control's kind.
TEST(Rentenschaetzung, JedesSteuerelementWieEntworfen) {
    constexpr Farbe fenster = rgb(192, 192, 255), dunkelrot = rgb(128, 0, 0), orange = rgb(255, 224, 192),
                    rosa = rgb(255, 192, 192), tuerkis = rgb(192, 255, 255);
    constexpr auto L = Art::Label, T = Art::TextBox, F = Art::Frame, O = Art::Option, B = Art::Button,
                   P = Art::Bild;
    constexpr auto M = Ausrichtung::Mitte, links = Ausrichtung::Links;
    // The leading blanks are part of the label texts and are compared too. These strings are
    // declared before the rows that use them and therefore outlive them.
    const std::string blanks44(44, ' '), blanks38(38, ' '), blanks16(16, ' ');
    const std::string label31 = blanks44 + "Sozialversicherungpflichtige monatliche Bruttoeinkünfte";
    const std::string label18 = blanks38 + "heutiges Alter (optional)";
    const std::string label15 = blanks16 + "Rentenalter";
    // Rows are filled by position: name, kind, container, left, top, width, height, text, then
    // background and foreground. After the alignment come visible, border and selected, and the
    // bars end with small and large step. Trailing members left out take their defaults, so
    // setting a late one means spelling out all those before it, as the rows of the bars do.
    const Entwurfszeile entwurf[] = {
        // 16 × 16 pixels at the top left, beneath the picture box
        {"Zierbild", P, "", 0, 0, 240, 240, ""},
        {"Picture3", P, "", 360, 0, 9375, 8295, "", fenster, {}, {}, links, true, true},
        // small step 50, large step 100
        {"HScroll1",
         Art::HLeiste,
         "",
         360,
         8280,
         6135,
         255,
         "",
         {},
         {},
         {},
         links,
         true,
         false,
         false,
         0,
         0,
         50,
         100},
        {"VScroll1",
         Art::VLeiste,
         "",
         9720,
         0,
         255,
         5175,
         "",
         {},
         {},
         {},
         links,
         true,
         false,
         false,
         0,
         0,
         50,
         100},
        {"Picture4", P, "", 9720, 8280, 255, 255, "", {}, {}, {}, links, false},
        {"Frame1", F, "Picture3", 240, 120, 8775, 1815, "Dateneingabe", fenster, {}, {}, links, true, true},
        {"Frame2", F, "Picture3", 240, 2040, 8775, 4335, "Rentenschätzung", {}, {}, {}, links, true, true},
        {"Label8",
         L,
         "Picture3",
         360,
         6480,
         8775,
         735,
         "Dieser Rentenrechner beruht auf dem Näherungsverfahren des Bundesministeriums für Finanzen zur "
         "Schätzung der voraussichtlichen Altersrente. Bitte beachten Sie, dass dieses Verfahren nur eine "
         "grobe "
         "Schätzung ist, und das Ergebnis von der tatsächlich zu erwartenden Rente abweichen wird.",
         rosa,
         {},
         {},
         M,
         true,
         true},
        {"Command1", B, "Picture3", 600, 7560, 1095, 325, "berechnen", rgb(192, 255, 192)},
        {"Command5", B, "Picture3", 1920, 7560, 1455, 325, "neue Berechnung", rgb(255, 255, 192)},
        {"Command2", B, "Picture3", 3600, 7560, 1575, 325, "Fenster schließen", rgb(128, 128, 255)},
        {"Command3", B, "Picture3", 5400, 7560, 2295, 325, "Rentenschätzung beenden", rgb(255, 192, 255)},
        {"Command4", B, "Picture3", 7920, 7560, 975, 325, "drucken"},
        // Dateneingabe
        {"Label31", L, "Frame1", 240, 480, 2055, 735, label31, fenster, dunkelrot, {}, M, true, true},
        {"Text1", T, "Frame1", 240, 1200, 2055, 405, "", {}, {}, {}, M},
        {"Label18", L, "Frame1", 2760, 480, 1575, 735, label18, orange, {}, {}, M, true, true},
        {"Text30", T, "Frame1", 2760, 1200, 1575, 375, "", {}, {}, {}, M},
        {"Label33",
         L,
         "Frame1",
         4680,
         480,
         1935,
         735,
         "Sozialversicherungsfreie Jahre nach dem 20. Lebensjahr",
         fenster,
         dunkelrot,
         {},
         M,
         true,
         true},
        {"Text3", T, "Frame1", 4680, 1200, 1935, 375, "", {}, {}, {}, M},
        {"Option1",
         O,
         "Frame1",
         6840,
         480,
         1695,
         495,
         "alte Bundesländer",
         {},
         {},
         {},
         links,
         true,
         false,
         true},
        {"Option2", O, "Frame1", 6840, 1080, 1695, 375, "neue Bundesländer"},
        // Rentenschätzung: column headings, the rows 65, 64, 63, 62, the further pensions
        {"Label15", L, "Frame2", 480, 360, 975, 735, label15, fenster, {}, {}, M, true, true},
        {"Label25",
         L,
         "Frame2",
         1920,
         360,
         1215,
         735,
         "geschätzte monatliche Bruttorente",
         fenster,
         {},
         {},
         M,
         true,
         true},
        {"Labe27",
         L,
         "Frame2",
         3960,
         360,
         1455,
         735,
         " Eigenanteil an der Kranken- und Pflegeversicherung ",
         fenster,
         {},
         {},
         M,
         true,
         true},
        {"Label28",
         L,
         "Frame2",
         6360,
         360,
         1695,
         735,
         "geschätzte monatliche Nettorente",
         fenster,
         {},
         {},
         M,
         true,
         true},
        {"Label5", L, "Frame2", 480, 1200, 975, 255, "65", fenster, {}, {}, links, true, true},
        {"Text4", T, "Frame2", 1920, 1200, 1215, 285, "", {}, {}, {}, M},
        {"Text7", T, "Frame2", 3960, 1200, 1455, 285, "", {}, {}, {}, M},
        {"Text10", T, "Frame2", 6360, 1200, 1575, 285, "", {}, {}, {}, M},
        {"Label6", L, "Frame2", 480, 1680, 975, 255, "64", fenster, {}, {}, links, true, true},
        {"Text5", T, "Frame2", 1920, 1680, 1215, 285, "", {}, {}, {}, M},
        {"Text8", T, "Frame2", 3960, 1680, 1455, 285, "", {}, {}, {}, M},
        {"Text11", T, "Frame2", 6360, 1680, 1575, 285, "", {}, {}, {}, M},
        {"Label7", L, "Frame2", 480, 2160, 975, 255, "63", fenster, {}, {}, links, true, true},
        {"Text6", T, "Frame2", 1920, 2160, 1215, 285, "", {}, {}, {}, M},
        {"Text9", T, "Frame2", 3960, 2160, 1455, 285, "", {}, {}, {}, M},
        {"Text12", T, "Frame2", 6360, 2160, 1575, 285, "", {}, {}, {}, M},
        {"Label12", L, "Frame2", 480, 2640, 975, 255, "62", fenster, {}, {}, links, true, true},
        {"Text14", T, "Frame2", 1920, 2640, 1215, 285, "", {}, {}, {}, M},
        {"Text15", T, "Frame2", 4080, 2640, 1335, 285, "", {}, {}, {}, M},
        {"Text16", T, "Frame2", 6360, 2640, 1575, 285, "", {}, {}, {}, M},
        {"Label11",
         L,
         "Frame2",
         120,
         3240,
         2415,
         255,
         "volle Erwerbsminderungsrente",
         fenster,
         {},
         {},
         links,
         true,
         true},
        {"Text13", T, "Frame2", 2640, 3240, 1095, 285, "", tuerkis, {}, {}, M},
        {"Label13",
         L,
         "Frame2",
         120,
         3600,
         2415,
         255,
         "teilweise Erwerbsminderungsrente",
         fenster,
         {},
         {},
         links,
         true,
         true},
        {"Text17", T, "Frame2", 2640, 3600, 1095, 285, "", tuerkis, {}, {}, M},
        {"Label14",
         L,
         "Frame2",
         3960,
         3240,
         1815,
         255,
         "große Witwenrente 60%",
         fenster,
         {},
         {},
         links,
         true,
         true},
        {"Text18", T, "Frame2", 5880, 3240, 1095, 285, "", tuerkis, {}, {}, M},
        {"Labe5",
         L,
         "Frame2",
         3960,
         3600,
         1815,
         255,
         "große Witwenrente 55%",
         fenster,
         {},
         {},
         links,
         true,
         true},
        {"Text28", T, "Frame2", 5880, 3600, 1095, 285, "", tuerkis, {}, {}, M},
        {"Label36", L, "Frame2", 7200, 3240, 1335, 255, "kl. Witwenrente", fenster, {}, {}, M, true, true},
        {"Text29", T, "Frame2", 7200, 3600, 1335, 285, "", tuerkis, {}, {}, M},
        // hidden: the share of the ceiling and the yearly rate
        {"Label2", L, "Frame2", 6120, 1680, 855, 285, "Label2", fenster, {}, {}, M, false, true},
        {"Label1", L, "Frame2", 6120, 1440, 855, 285, "Label1", fenster, {}, {}, M, false, true},
    };
    Protokoll ui;
    // The window gets no input before the comparison, which is why the rows can expect empty text
    // boxes and the labels' own names as text.
    Rentenschaetzung f{ui};
    vergleicheMitEntwurf(f, entwurf);
}

// Layout on resize. The picture box is 9375 × 8295, both bars are 255 thick.
struct Groesse {
    int breite, hoehe;
    // Vertical bar, horizontal bar and corner square. A bar appears when the window is smaller
    // than the picture box in its direction, and the square as soon as either bar does: at 10000 ×
    // 8294 only the vertical bar and the square are visible.
    bool senkrecht, waagrecht, ecke;
    // Positions are expected for hidden parts as well, since the layout is computed whether they
    // show or not. Each bar sits 255 inside its edge and stops 255 short of the corner, with its
    // length held at 0 or above.
    Lage hLeiste, vLeiste, eckLage;
    // Picture box size less window size plus 255 for the bar: 8295 - 4000 + 255 = 4550. Scrolled
    // that far, the lower edge of the picture box stands at 8295 - 4550 = 3745, exactly where the
    // horizontal bar begins.
    int maxSenkrecht, maxWaagrecht;
};

class Groessen : public Fensterfall, public ::testing::WithParamInterface<Groesse> {};

// Compares all four values at once, so a failure prints the whole rectangle, and the name says
// which control it belongs to.
void erwarteLage(const Lage& ist, const Lage& soll, const char* name) {
    EXPECT_EQ((std::array{ist.links, ist.oben, ist.breite, ist.hoehe}),
              (std::array{soll.links, soll.oben, soll.breite, soll.hoehe}))
        << name;
}

TEST_P(Groessen, LegenLeistenUndEckeAn) {
    const Groesse& g = GetParam();
    fenster.groesse(g.breite, g.hoehe, false);
    EXPECT_EQ(z("VScroll1").sichtbar, g.senkrecht);
    EXPECT_EQ(z("HScroll1").sichtbar, g.waagrecht);
    EXPECT_EQ(z("Picture4").sichtbar, g.ecke);
    erwarteLage(z("HScroll1").lage, g.hLeiste, "HScroll1");
    erwarteLage(z("VScroll1").lage, g.vLeiste, "VScroll1");
    erwarteLage(z("Picture4").lage, g.eckLage, "Picture4");
    EXPECT_EQ(z("VScroll1").max, g.maxSenkrecht);
    EXPECT_EQ(z("HScroll1").max, g.maxWaagrecht);
    // A resize alone never scrolls.
    EXPECT_EQ(z("VScroll1").wert, 0);
    EXPECT_EQ(z("HScroll1").wert, 0);
    erwarteLage(z("Picture3").lage, Lage{360, 0, 9375, 8295}, "Picture3");
}

// The last row would give 8295 - 50000 + 255 = -41450 and 9375 - 60000 + 255 = -50370. Both are
// held at -32768 and must not wrap round to a positive maximum.
INSTANTIATE_TEST_SUITE_P(
    Rente, Groessen,
    ::testing::Values(
        // Exactly the picture box: no bar.
        Groesse{9375,
                8295,
                false,
                false,
                false,
                {0, 8040, 9120, 255},
                {9120, 0, 255, 8040},
                {9120, 8040, 255, 255},
                255,
                255},
        // Its left margin is not counted: the right strip lies outside, still no bar.
        Groesse{9734,
                9000,
                false,
                false,
                false,
                {0, 8745, 9479, 255},
                {9479, 0, 255, 8745},
                {9479, 8745, 255, 255},
                -450,
                -104},
        // One unit too low: the vertical bar and the square, the bar stopping short of the bottom.
        Groesse{10000,
                8294,
                true,
                false,
                true,
                {0, 8039, 9745, 255},
                {9745, 0, 255, 8039},
                {9745, 8039, 255, 255},
                256,
                -370},
        Groesse{9374,
                8295,
                false,
                true,
                true,
                {0, 8040, 9119, 255},
                {9119, 0, 255, 8040},
                {9119, 8040, 255, 255},
                255,
                256},
        Groesse{6000,
                4000,
                true,
                true,
                true,
                {0, 3745, 5745, 255},
                {5745, 0, 255, 3745},
                {5745, 3745, 255, 255},
                4550,
                3630},
        // Narrower and lower than a bar: lengths stay at 0.
        Groesse{100,
                200,
                true,
                true,
                true,
                {0, -55, 0, 255},
                {-155, 0, 255, 0},
                {-155, -55, 255, 255},
                8350,
                9530},
        Groesse{
            0, 0, true, true, true, {0, -255, 0, 255}, {-255, 0, 255, 0}, {-255, -255, 255, 255}, 8550, 9630},
        // Maxima are 16-bit values.
        Groesse{60000,
                50000,
                false,
                false,
                false,
                {0, 49745, 59745, 255},
                {59745, 0, 255, 49745},
                {59745, 49745, 255, 255},
                -32768,
                -32768}));

// A second resize that changes only the height, then only the width, lays the bars out anew.
TEST_F(Fensterfall, NurHoeherOderNurBreiterLegtDieLeistenNeu) {
    fenster.groesse(6000, 4000, false);
    fenster.groesse(6000, 5000, false);
    erwarteLage(z("VScroll1").lage, Lage{5745, 0, 255, 4745}, "VScroll1");
    erwarteLage(z("HScroll1").lage, Lage{0, 4745, 5745, 255}, "HScroll1");
    erwarteLage(z("Picture4").lage, Lage{5745, 4745, 255, 255}, "Picture4");
    // 8295 - 5000 + 255. The width is unchanged, so only the vertical range shrinks, yet all three
    // parts move down with the new height.
    EXPECT_EQ(z("VScroll1").max, 3550);
    fenster.groesse(7000, 5000, false);
    erwarteLage(z("HScroll1").lage, Lage{0, 4745, 6745, 255}, "HScroll1");
    erwarteLage(z("VScroll1").lage, Lage{6745, 0, 255, 4745}, "VScroll1");
    EXPECT_EQ(z("HScroll1").max, 2630);
}

TEST_F(Fensterfall, MinimiertBleibtDieLageStehen) {
    fenster.groesse(6000, 4000, false);
    // The flag marks the window as minimised, and the size that comes with it must be ignored.
    // Laid out for a height of 100, the vertical maximum would be 8450 instead of 4550.
    fenster.groesse(100, 100, true);
    EXPECT_TRUE(z("HScroll1").sichtbar);
    erwarteLage(z("HScroll1").lage, Lage{0, 3745, 5745, 255}, "HScroll1");
    EXPECT_EQ(z("VScroll1").max, 4550);
}

TEST_F(Fensterfall, LeistenSchiebenDasBild) {
    fenster.groesse(6000, 4000, false);
    // The picture box moves against the bar: value 300 puts its top at -300. The left margin of
    // 360 is untouched by vertical scrolling.
    fenster.rollen("VScroll1", 300);
    EXPECT_EQ(z("VScroll1").wert, 300);
    erwarteLage(z("Picture3").lage, Lage{360, -300, 9375, 8295}, "Picture3");
    // The first horizontal scroll ends the designed margin, even at 0.
    fenster.rollen("HScroll1", 0);
    EXPECT_EQ(z("Picture3").lage.links, 0);
    fenster.rollen("HScroll1", 150);
    EXPECT_EQ(z("Picture3").lage.links, -150);
    // Values stay within 0 and the maximum.
    fenster.rollen("VScroll1", 99999);
    EXPECT_EQ(z("VScroll1").wert, 4550);
    EXPECT_EQ(z("Picture3").lage.oben, -4550);
    fenster.rollen("HScroll1", -20);
    EXPECT_EQ(z("HScroll1").wert, 0);
    EXPECT_EQ(z("Picture3").lage.links, 0);
    EXPECT_THROW(fenster.rollen("Picture3", 10), std::invalid_argument);
}

TEST_F(Fensterfall, KleineresMaximumZiehtWertUndBildMit) {
    fenster.groesse(6000, 4000, false);
    fenster.rollen("VScroll1", 4000);
    fenster.rollen("HScroll1", 3000);
    // The new maximum is 8295 - 7000 + 255 = 1550, so the value 4000 is pulled down and the
    // picture box follows. The horizontal value of 3000 still fits below 3630 and stays.
    fenster.groesse(6000, 7000, false);
    EXPECT_EQ(z("VScroll1").max, 1550);
    EXPECT_EQ(z("VScroll1").wert, 1550);
    EXPECT_EQ(z("Picture3").lage.oben, -1550);
    EXPECT_EQ(z("HScroll1").wert, 3000);
    EXPECT_EQ(z("Picture3").lage.links, -3000);
    // Now the width shrinks the horizontal range to 9375 - 9000 + 255 = 630, and the value follows
    // it down.
    fenster.groesse(9000, 7000, false);
    EXPECT_EQ(z("HScroll1").wert, 630);
    EXPECT_EQ(z("Picture3").lage.links, -630);
    // Larger than the picture box: back to the top-left corner.
    fenster.groesse(12000, 10000, false);
    EXPECT_EQ(z("VScroll1").wert, 0);
    EXPECT_EQ(z("HScroll1").wert, 0);
    erwarteLage(z("Picture3").lage, Lage{0, 0, 9375, 8295}, "Picture3");
}

}  // namespace
}  // namespace quorvel
