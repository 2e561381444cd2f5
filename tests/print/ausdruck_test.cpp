/*
 * Prints the wage tax and the pension window onto a recording surface and compares the recorded
 * operations with expected pages. A printout takes the fields, a print dialog and a surface: the
 * dialog is asked first, then the page is drawn, and the result says whether a document was
 * finished. The wage tax printout also writes its yes/no answers into Text8 to Text10, while the
 * pension printout leaves its fields alone. Tests common to both run over a table of printouts and
 * cover repetition, a cancelled or failing dialog, a surface that fails midway and centring in
 * other paper widths.
 */
#include "print/ausdruck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "felder_vorlage.h"
#include "print/aufzeichnung.h"
#include "seiten.h"

namespace quorvel {
namespace {

using ::testing::ElementsAreArray;
using Antwort = Dialogattrappe::Antwort;
using test::Folge;
using test::protokolliereSchreiben;
using test::strich121;

// Drawn texts by position ("x y"); a later text at the same place is kept beside the earlier.
std::multimap<std::string, std::string> texteNachStelle(const Folge& dokument) {
    std::multimap<std::string, std::string> texte;
    std::string stelle;
    // A recorded position stays in force until the next one, so each text is filed under the last
    // position seen before it. The offsets 9 and 5 are the lengths of "position " and "text ",
    // leaving "14.5 5" as key and the bare text as value.
    for (const std::string& z : dokument) {
        if (z.starts_with("position ")) stelle = z.substr(9);
        if (z.starts_with("text ")) texte.emplace(stelle, z.substr(5));
    }
    return texte;
}

// Expects exactly one text at the place. The check is an EXPECT because gtest's ASSERT macros need
// a function returning void; when nothing is there, the placeholder avoids dereferencing end() and
// makes the caller's comparison fail with a readable value.
std::string textBei(const Folge& dokument, const std::string& stelle) {
    const auto texte = texteNachStelle(dokument);
    EXPECT_EQ(texte.count(stelle), 1u) << stelle;
    const auto it = texte.find(stelle);
    return it == texte.end() ? "<nichts>" : it->second;
}

TEST(Lohnsteuer2006Ausdruck, FrischesFensterSeiteInZeichenfolge) {
    Felder f = test::lohnsteuer2006Vorlage();
    Aufzeichnung a;
    Dialogattrappe dialog;
    // Must come before the printout: from here on, writes to the fields appear as "setze" lines
    // among the drawing operations, so the comparison also covers when a field is written relative
    // to the drawing.
    protokolliereSchreiben(f, a);

    EXPECT_TRUE(druckenLohnsteuer2006(f, dialog, a));

    // 121 characters of 10 point bold are 26.62 cm in the recording metric, so the closing rule
    // stands at (19 - 26.62) / 2.
    const Folge erwartet = test::lohnsteuerSeite(test::frischeLohnsteuerwerte(), "-3.81 26.5");
    ASSERT_EQ(a.dokumente.size(), 1u);
    EXPECT_THAT(a.dokumente[0], ElementsAreArray(erwartet));
    // No document may be left open: what was begun has moved to the finished ones.
    EXPECT_TRUE(a.laufend.empty());
    EXPECT_EQ(dialog.gezeigt, 1);
}

// Same procedure as for the wage tax page, but the closing rule is in regular type and therefore
// narrower, which moves its starting point.
TEST(RenteAusdruck, FrischesFensterSeiteInZeichenfolge) {
    Felder f = test::renteVorlage();
    Aufzeichnung a;
    Dialogattrappe dialog;
    protokolliereSchreiben(f, a);

    EXPECT_TRUE(druckenRent(f, dialog, a));

    // 121 characters of 10 point regular are 24.2 cm in the recording metric: (19 - 24.2) / 2.
    const Folge erwartet = test::renteSeite(test::frischeRentenwerte(), "-2.6 26.5");
    ASSERT_EQ(a.dokumente.size(), 1u);
    // No "setze" line: printing changes nothing in the pension window.
    EXPECT_THAT(a.dokumente[0], ElementsAreArray(erwartet));
}

// Every printed label and value by its position, with each control's text set to its own name:
// a field printed in the wrong place or a caption taken from the wrong label shows here.
struct Stelle {
    // "x y" in centimetres, spelled exactly as the recording writes it: "14 5", not "14.0 5".
    const char* stelle;
    const char* text;
};

// Takes the fields by value, because it overwrites every text with the control's name. Only the
// listed places are checked, each for exactly one text; a text printed elsewhere goes unnoticed
// here and is left to the whole page comparisons.
void pruefeStellen(Felder f, Ausdruck ausdruck, const std::vector<Stelle>& stellen) {
    for (const std::string& name : f.namen()) f.setze(name, name);
    Aufzeichnung a;
    Dialogattrappe dialog;
    ASSERT_TRUE(ausdruck(f, dialog, a));
    ASSERT_EQ(a.dokumente.size(), 1u);
    for (const Stelle& s : stellen) EXPECT_EQ(textBei(a.dokumente[0], s.stelle), s.text) << s.stelle;
}

// Two kinds of row do not show a control's name. The health insurance caption is fixed text in the
// printout, and the three "Nein" appear because the printout replaces the names in Text8 to Text10
// with the answers before it prints them.
TEST(Lohnsteuer2006Ausdruck, JederTextAusSeinemSteuerelement) {
    pruefeStellen(test::lohnsteuer2006Vorlage(), &druckenLohnsteuer2006,
                  {{"3 5", "Label1"},
                   {"14.5 5", "Text1"},
                   {"3 5.5", "Label2"},
                   {"14.5 5.5", "Combo10"},
                   {"3 6", "Label3"},
                   {"14.5 6", "Combo9"},
                   {"3 6.5", "Label4"},
                   {"14.5 6.5", "Combo8"},
                   {"3 7", "Label5"},
                   {"14.5 7", "Combo7"},
                   {"3 7.5", "Label6"},
                   {"14.5 7.5", "Combo6"},
                   {"3 8", "Krankenversicherung in % (0=Privat)"},
                   {"14.5 8", "Text7"},
                   {"3 8.5", "Label25"},
                   {"14.5 8.5", "Combo11"},
                   {"3 9", "Label26"},
                   {"14.5 9", "Combo12"},
                   {"3 9.5", "Label8"},
                   {"14.5 9.5", "Nein"},
                   {"3 10", "Label9"},
                   {"14.5 10", "Nein"},
                   {"3 10.5", "Label10"},
                   {"14.5 10.5", "Nein"},
                   {"3 11", "Label11"},
                   {"14.5 11", "Text11"},
                   {"3 11.5", "Label13"},
                   {"14.5 11.5", "Text13"},
                   {"3 14", "Label14"},
                   {"14.5 14", "Text14"},
                   {"3 14.5", "Label15"},
                   {"14.5 14.5", "Text15"},
                   {"3 15", "Label16"},
                   {"14.5 15", "Text16"},
                   {"3 15.5", "Label23"},
                   {"14.5 15.5", "Text24"},
                   {"3 17", "Label17"},
                   {"14.5 17", "Text17"},
                   {"3 17.5", "Label18"},
                   {"14.5 17.5", "Text18"},
                   {"3 18", "Label19"},
                   {"14.5 18", "Text19"},
                   {"3 18.5", "Label20"},
                   {"14.5 18.5", "Text20"},
                   {"3 19", "Label24"},
                   {"14.5 19", "Text25"},
                   {"3 20", "Label21"},
                   {"14.5 20", "Text21"},
                   {"3 20.5", "Label22"},
                   {"14.5 20.5", "Text22"}});
}

// Rows 10 to 13 form a grid with columns at 1.5, 5, 10 and 15. The field numbers do not run on
// into its last row, which takes Text14 to Text16, while Text13 stands below the grid. Captions
// that are not control names are fixed in the printout, and the trailing space in "heutiges Alter
// " belongs to the expected text.
TEST(RenteAusdruck, JederTextAusSeinemSteuerelement) {
    pruefeStellen(test::renteVorlage(), &druckenRent,
                  {{"3 5", "Sozialversicherungpflichtige monatliche Bruttoeinkünfte"},
                   {"14 5", "Text1"},
                   {"3 6", "heutiges Alter "},
                   {"14.5 6", "Text30"},
                   {"3 7", "Label33"},
                   {"14.5 7", "Text3"},
                   {"1.5 10", "Label5"},
                   {"1.5 11", "Label6"},
                   {"1.5 12", "Label7"},
                   {"1.5 13", "Label12"},
                   {"5 10", "Text4"},
                   {"5 11", "Text5"},
                   {"5 12", "Text6"},
                   {"5 13", "Text14"},
                   {"10 10", "Text7"},
                   {"10 11", "Text8"},
                   {"10 12", "Text9"},
                   {"10 13", "Text15"},
                   {"15 10", "Text10"},
                   {"15 11", "Text11"},
                   {"15 12", "Text12"},
                   {"15 13", "Text16"},
                   {"3 14", "Label11"},
                   {"14 14", "Text13"},
                   {"3 15", "Label13"},
                   {"14 15", "Text17"},
                   {"3 16", "Label14"},
                   {"14 16", "Text18"},
                   {"3 17", "große Witwenrente 55%"},
                   {"14 17", "Text28"},
                   {"3 18", "Label36"},
                   {"14 18", "Text29"}});
}

struct JaNeinFall {
    bool ost, ueber64, minijob;
    const char *text8, *text9, *text10;
};

class JaNein : public ::testing::TestWithParam<JaNeinFall> {};

// The answer has to arrive twice, in the field and on the page. Spelling counts: "ja" is written
// small and "Nein" with a capital.
TEST_P(JaNein, AntwortenAlsWortInDenCodefeldernUndAufDerSeite) {
    const JaNeinFall& fall = GetParam();
    Felder f = test::lohnsteuer2006Vorlage();
    f.waehle(fall.ost ? "Option8" : "Option7");
    f.waehle(fall.ueber64 ? "Option10" : "Option9");
    // The order is reversed in this pair: yes is the lower number, Option11, whereas in the two
    // pairs above it is the higher one.
    f.waehle(fall.minijob ? "Option11" : "Option12");
    Aufzeichnung a;
    Dialogattrappe dialog;
    ASSERT_TRUE(druckenLohnsteuer2006(f, dialog, a));
    EXPECT_EQ(f.text("Text8"), fall.text8);
    EXPECT_EQ(f.text("Text9"), fall.text9);
    EXPECT_EQ(f.text("Text10"), fall.text10);
    EXPECT_EQ(textBei(a.dokumente.at(0), "14.5 9.5"), fall.text8);
    EXPECT_EQ(textBei(a.dokumente.at(0), "14.5 10"), fall.text9);
    EXPECT_EQ(textBei(a.dokumente.at(0), "14.5 10.5"), fall.text10);
}

INSTANTIATE_TEST_SUITE_P(Optionen, JaNein,
                         ::testing::Values(JaNeinFall{false, false, false, "Nein", "Nein", "Nein"},
                                           JaNeinFall{true, false, true, "ja", "Nein", "ja"},
                                           JaNeinFall{false, true, false, "Nein", "ja", "Nein"},
                                           JaNeinFall{true, true, true, "ja", "ja", "ja"}));

// The pension page copies texts and does not parse them, so grouping, euro signs, surrounding
// spaces and even "abc" in a result field reach the paper as they stand.
TEST(RenteAusdruck, DruecktFeldinhalteUnveraendert) {
    Felder f = test::renteVorlage();
    f.setze("Text1", "5.150 €");
    f.setze("Text4", "1.234 €");
    f.setze("Text13", "abc");  // typed over a result
    f.setze("Text30", " 41 Jahre ");
    Aufzeichnung a;
    Dialogattrappe dialog;
    ASSERT_TRUE(druckenRent(f, dialog, a));
    EXPECT_EQ(textBei(a.dokumente.at(0), "14 5"), "5.150 €");
    EXPECT_EQ(textBei(a.dokumente.at(0), "5 10"), "1.234 €");
    EXPECT_EQ(textBei(a.dokumente.at(0), "14 14"), "abc");
    EXPECT_EQ(textBei(a.dokumente.at(0), "14.5 6"), " 41 Jahre ");
}

// One row per printing window. The template is held as a function, not as an object, so each test,
// and each round of a loop, can start from untouched fields.
struct Druckart {
    const char* name;
    Felder (*vorlage)();
    Ausdruck ausdruck;
    bool schreibtJaNein;  // into Text8 to Text10
};

// gtest finds this by argument lookup and uses it to show the parameter; without it the struct
// would be printed as raw bytes.
void PrintTo(const Druckart& art, std::ostream* os) { *os << art.name; }

const Druckart arten[] = {
    {"Lohnsteuer2006", &test::lohnsteuer2006Vorlage, &druckenLohnsteuer2006, true},
    {"Rentenschaetzung", &test::renteVorlage, &druckenRent, false},
};

class JederAusdruck : public ::testing::TestWithParam<Druckart> {};

// The second run starts from fields the first has already changed: in the wage tax window Text8 to
// Text10 then hold the answers. The page must not depend on that, and the dialog has to appear
// each time.
TEST_P(JederAusdruck, ZweimalGedrucktZweiGleicheDokumente) {
    Felder f = GetParam().vorlage();
    Aufzeichnung a;
    Dialogattrappe dialog;
    EXPECT_TRUE(GetParam().ausdruck(f, dialog, a));
    EXPECT_TRUE(GetParam().ausdruck(f, dialog, a));
    ASSERT_EQ(a.dokumente.size(), 2u);
    EXPECT_EQ(a.dokumente[0], a.dokumente[1]);
    EXPECT_EQ(dialog.gezeigt, 2);
}

TEST_P(JederAusdruck, AbbruchOderFehlerImDialogDrucktNichtsUndAendertNichts) {
    for (Antwort antwort : {Antwort::Abbrechen, Antwort::Scheitern}) {
        Felder f = GetParam().vorlage();
        int geaendert = 0;
        // Attached after the template is filled, so that only changes made during the printout are
        // counted.
        f.beobachte([&](const std::string&, Aspekt) { ++geaendert; });
        Aufzeichnung a;
        Dialogattrappe dialog(antwort);
        EXPECT_FALSE(GetParam().ausdruck(f, dialog, a));
        EXPECT_EQ(dialog.gezeigt, 1);
        EXPECT_EQ(a.vorgaenge(), 0);
        EXPECT_EQ(geaendert, 0);
    }
}

// The surface fails at each of its operations in turn: the printout ends there without
// passing the failure on, and the next printout on a working surface is complete.
TEST_P(JederAusdruck, FehlerDerFlaecheBeendetDenAusdruckStill) {
    // A complete run supplies the reference. It lives outside the block because ganz refers into
    // it for the rest of the test.
    Aufzeichnung vorbild;
    {
        Felder f = GetParam().vorlage();
        Dialogattrappe dialog;
        ASSERT_TRUE(GetParam().ausdruck(f, dialog, vorbild));
    }
    const Folge& ganz = vorbild.dokumente.at(0);
    // Index of the operation that places the first yes/no row. The pension page has no such row,
    // so find yields the end there, and the value is used only when schreibtJaNein is set.
    const auto jaNeinZeile = std::find(ganz.begin(), ganz.end(), "position 3 9.5") - ganz.begin();

    // Each recorded line is one operation, so counting over the lines lets every operation fail
    // once, the first and the last included.
    for (int n = 0; n < static_cast<int>(ganz.size()); ++n) {
        SCOPED_TRACE("scheitert bei " + ganz[n]);
        Felder f = GetParam().vorlage();
        Aufzeichnung a;
        a.scheitertBei = n;
        Dialogattrappe dialog;
        bool gedruckt = true;
        EXPECT_NO_THROW(gedruckt = GetParam().ausdruck(f, dialog, a));
        EXPECT_FALSE(gedruckt);
        EXPECT_TRUE(a.dokumente.empty());
        // Operations 0 to n − 1 succeeded and remain in the unfinished document; the failing one
        // is not recorded.
        EXPECT_EQ(a.laufend.size(), static_cast<std::size_t>(n));
        if (GetParam().schreibtJaNein) {
            // The answer is written just ahead of its row and is not taken back on failure. If the
            // position command of that row is the one that fails, Text8 already holds "Nein"; if
            // an earlier one fails, it still has the template's text.
            EXPECT_EQ(f.text("Text8"), n >= jaNeinZeile ? "Nein" : "Text8");
        }

        // Reuses the fields and the dialog of the failed run and replaces only the surface, so
        // anything left behind by the failure would show as a difference from the full page.
        Aufzeichnung danach;
        EXPECT_TRUE(GetParam().ausdruck(f, dialog, danach));
        EXPECT_EQ(danach.dokumente.at(0), ganz);
    }
}

// The closing rule is centred in whatever printable area the printer has.
TEST_P(JederAusdruck, SchlussstrichMittigInDerDruckflaeche) {
    // The flag doubles as the mark of the wage tax printout, whose bold rule is wider than the
    // regular one of the pension page.
    const bool lohnsteuer = GetParam().schreibtJaNein;
    struct Fall {
        double breite;
        std::string stelle;
    };
    // Start is (width − rule) / 2: (30 − 26.62) / 2 = 1.69 for the bold rule and (30 − 24.2) / 2 =
    // 2.9 for the regular one. On 19 cm the rule is wider than the area and the start turns
    // negative, which is kept and not clamped to 0.
    const std::vector<Fall> faelle = lohnsteuer ? std::vector<Fall>{{19, "-3.81 26.5"}, {30, "1.69 26.5"}}
                                                : std::vector<Fall>{{19, "-2.6 26.5"}, {30, "2.9 26.5"}};
    for (const Fall& fall : faelle) {
        Felder f = GetParam().vorlage();
        Aufzeichnung a;
        a.flaechenBreite = fall.breite;
        Dialogattrappe dialog;
        ASSERT_TRUE(GetParam().ausdruck(f, dialog, a));
        EXPECT_EQ(textBei(a.dokumente.at(0), fall.stelle), strich121) << fall.breite;
    }
}

// Names the cases after the window; by default gtest would only number them.
INSTANTIATE_TEST_SUITE_P(Ausdrucke, JederAusdruck, ::testing::ValuesIn(arten),
                         [](const auto& info) { return std::string(info.param.name); });

// Both names of a window lead to the same function. Windows that do not print, and the empty name,
// give a null pointer, which a caller has to test before calling.
TEST(FindeAusdruck, NachKlassenOderKurznameNurFuerDieZweiDruckendenFenster) {
    EXPECT_EQ(findeAusdruck("Lohnsteuer2006"), &druckenLohnsteuer2006);
    EXPECT_EQ(findeAusdruck("lohnsteuer2006"), &druckenLohnsteuer2006);
    EXPECT_EQ(findeAusdruck("Rentenschaetzung"), &druckenRent);
    EXPECT_EQ(findeAusdruck("rente"), &druckenRent);
    for (const char* ohne : {"Lohnsteuer2005", "lohnsteuer2004", "einkommensteuer", "Einkommensteuer", ""})
        EXPECT_EQ(findeAusdruck(ohne), nullptr) << ohne;
}

}  // namespace
}  // namespace quorvel
