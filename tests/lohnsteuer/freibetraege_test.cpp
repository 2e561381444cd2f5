/*
 * Checks how the engines of 2004, 2005 and 2006 reduce an annual wage by the pension and old-age
 * allowances. The 2004 cases write their inputs into the window's fields before the call, while
 * those of 2005 and 2006 pass them as arguments. Case tables feed the parameterised tests; plain
 * tests cover unreadable fields, the full old-age table of 2006 and indices without a row.
 */
#include <gtest/gtest.h>

#include "fensterfelder.h"

namespace quorvel::lohnsteuer {
namespace {

// 2004 reads the pension payments (Text12) and the over-64 answer (Text9) from the window.
struct Fall2004 {
    // Becomes part of the test name through nachName, so it must be unique within its table and
    // hold only letters, digits and underscores.
    const char* name;
    const char* text12;
    const char* text9;
    // re4lzz scales the period's payments to a year: 500 in Text12 times 12 gives 6000.
    double jzre4, re4lzz;
    double ergebnis;
};

class Freibetraege2004 : public MitFenster<Fall2004> {};

TEST_P(Freibetraege2004, MindertDenJahreslohn) {
    const auto& f = GetParam();
    setze("Text12", f.text12);
    setze("Text9", f.text9);
    EXPECT_DOUBLE_EQ(e2004.freibetraege(f.jzre4, f.re4lzz), f.ergebnis);
}

// VersorgungGedeckelt: 0.4 · 12000 = 4800 is cut to 3076, and 0.4 · 18000 = 7200 to 1908.
// AlterUnterDeckel stays below the cap: 3000 - 0.4 · 3000 = 1800.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Freibetraege2004,
    ::testing::Values(
        // 6000 a year: pension allowance 2400, old-age allowance 0.4 · 24000 capped at 1908
        Fall2004{"BeideFreibetraege", "500", "1", 30000, 12, 25692},
        Fall2004{"VersorgungGedeckelt", "1000", "1", 30000, 12, 30000 - 1908 - 3076},
        Fall2004{"NurVersorgung", "500", "0", 30000, 12, 27600},
        Fall2004{"NurAlter", "0", "1", 30000, 12, 28092},
        Fall2004{"AlterUnterDeckel", "0", "1", 3000, 1, 1800},
        // not above 0, the payments enter the old-age allowance as entered: 0.4 · (1000 + 1000)
        Fall2004{"NegativeBezuegeWieEingegeben", "-1000", "1", 1000, 12, 200},
        Fall2004{"Keine", "0", "0", 30000, 12, 30000},
        Fall2004{"NegativesErgebnisBleibt", "1000", "0", 1000, 12, 1000 - 3076},
        Fall2004{"Text9NurBeiEins", "0", "2", 30000, 12, 30000}),
    nachName);

class Freibetraege2004Fehler : public Fenster {};

// Both fields are unreadable at first, so the name reported shows the reading order; once Text12
// is repaired, the failure moves on to Text9.
TEST_F(Freibetraege2004Fehler, FeldOhneZahlLaesstDenAufrufScheitern) {
    setze("Text12", "abc");
    setze("Text9", "");
    EXPECT_EQ(scheitertAn([&] { e2004.freibetraege(30000, 12); }), "Text12");  // read first
    setze("Text12", "500");
    EXPECT_EQ(scheitertAn([&] { e2004.freibetraege(30000, 12); }), "Text9");
}

struct Fall2005 {
    const char* name;
    double jzre4, re4lzz, alt, vbez;
    double ergebnis, versorgungsfreibetrag;
};

class Freibetraege2005 : public MitFenster<Fall2005> {};

TEST_P(Freibetraege2005, MindertDenJahreslohnUndMerktDenVersorgungsfreibetrag) {
    const auto& f = GetParam();
    // A stale value makes the cases expecting 0 meaningful: they fail if the call leaves the
    // member alone when there is no pension allowance.
    e2005.versorgungsfreibetrag = 999;  // left from an earlier call
    EXPECT_DOUBLE_EQ(e2005.freibetraege(f.jzre4, f.re4lzz, f.alt, f.vbez), f.ergebnis);
    EXPECT_DOUBLE_EQ(e2005.versorgungsfreibetrag, f.versorgungsfreibetrag);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Freibetraege2005,
    ::testing::Values(Fall2005{"NurAlter", 30000, 12, 1, 0, 28100, 0},
                      // annual payments 6000: 2400 free; old age 0.4 · 24000 capped at 1900
                      Fall2005{"BeideFreibetraege", 30000, 12, 1, 500, 25700, 2400},
                      Fall2005{"VersorgungGedeckelt", 30000, 12, 0, 1000, 27000, 3000},
                      // unlike 2004, payments not above 0 count as none
                      Fall2005{"NegativeBezuegeZaehlenNicht", 1000, 12, 1, -1000, 600, 0},
                      Fall2005{"NegativesErgebnisBleibt", 1000, 12, 0, 1000, -2000, 3000},
                      Fall2005{"AltNurBeiEins", 30000, 12, 2, 0, 30000, 0}),
    nachName);

struct Fall2006 {
    const char* name;
    // alter1 is the row of the old-age table, from 1 to 16; 0 means no relief.
    double jre4, alter1;
    double ergebnis;
};

class Freibetraege2006 : public MitFenster<Fall2006> {};

TEST_P(Freibetraege2006, AltersentlastungNachTabelle) {
    const auto& f = GetParam();
    EXPECT_DOUBLE_EQ(e2006.freibetraege(f.jre4, f.alter1), f.ergebnis);
}

// Row 8 grants 28.8 %, so 3000 loses 864. In row 16, 16 % of 30000 would be 4800, but the cap of
// 760 leaves 29240.
INSTANTIATE_TEST_SUITE_P(Faelle, Freibetraege2006,
                         ::testing::Values(Fall2006{"Gedeckelt", 30000, 1, 28100},
                                           Fall2006{"UnterDeckel", 3000, 1, 1800},
                                           Fall2006{"KeineEntlastung", 30000, 0, 30000},
                                           Fall2006{"LetzteZeileGedeckelt", 30000, 16, 29240},
                                           Fall2006{"LetzteZeileUnterDeckel", 3000, 16, 2520},
                                           Fall2006{"MittlereZeile", 3000, 8, 3000 - 864}),
                         nachName);

// Every row of the old-age table: at 1000 a year the percentage applies, at 100000 the cap.
TEST(Freibetraege2006Tabelle, JedeZeileMitSatzUndHoechstbetrag) {
    struct Stufe {
        double alter1, prozent, hoechst;
    };
    // From row to row the percentage falls by 1.6 and the cap by 76.
    constexpr Stufe tabelle[] = {{1, 40, 1900},   {2, 38.4, 1824},  {3, 36.8, 1748}, {4, 35.2, 1672},
                                 {5, 33.6, 1596}, {6, 32, 1520},    {7, 30.4, 1444}, {8, 28.8, 1368},
                                 {9, 27.2, 1292}, {10, 25.6, 1216}, {11, 24, 1140},  {12, 22.4, 1064},
                                 {13, 20.8, 988}, {14, 19.2, 912},  {15, 17.6, 836}, {16, 16, 760}};
    Felder felder = fensterfelder();
    Engine2006 e(felder);
    for (const Stufe& s : tabelle) {
        // 1000 · prozent / 100 is 10 · prozent, at most 400 and so below the smallest cap, 760. At
        // 100000 even 16 % gives 16000, above the largest cap, 1900.
        EXPECT_DOUBLE_EQ(e.freibetraege(1000, s.alter1), 1000 - 10 * s.prozent) << s.alter1;
        EXPECT_DOUBLE_EQ(e.freibetraege(100000, s.alter1), 100000 - s.hoechst) << s.alter1;
    }
}

// 17 lies past the last row and 1.5 between two rows: an index is neither clamped nor rounded to a
// neighbour.
TEST(Freibetraege2006Tabelle, IndexOhneZeileIstEinFehler) {
    Felder felder = fensterfelder();
    Engine2006 e(felder);
    EXPECT_THROW(e.freibetraege(30000, 17), OhneEintrag);
    EXPECT_THROW(e.freibetraege(30000, 1.5), OhneEintrag);
}

}  // namespace
}  // namespace quorvel::lohnsteuer
