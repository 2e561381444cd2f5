/*
 * Checks the employee's yearly pension, health, care and unemployment contributions for 2004 to
 * 2006, and the sliding-zone base that feeds them. The yearly calculators take some answers from
 * form fields, so each test writes the fields it depends on before it makes the call. In 2004 and
 * 2005 the zone is a separate step whose result is passed to sozberech as its wage; in 2006
 * sozberech works it out itself from Text10, class and wage. The health rate goes in as a
 * percentage by reference and comes back as a fraction, so every call needs a fresh variable. The
 * failure tests use that side effect to show how far a call got.
 */
#include <gtest/gtest.h>

#include <string>

#include "fensterfelder.h"

namespace quorvel::lohnsteuer {
namespace {

// Saxony (Text27), childless (Text26) and, in 2006, mini-job (Text10), each "0" or "1".
struct Beitragsfall {
    const char* name;
    int jahr;
    // kv is in percent; with 0 the ordinary path yields neither health nor care contribution, even
    // for the childless. ost = 1 selects the lower pension and unemployment cap and leaves the
    // health and care cap alone: in 2004 that is 5089.5 / 9.75 % = 52200 instead of 61800, while
    // health stays at 41850.
    double g, ost, kv;
    // Kept as text because they are written into form fields; this also allows a code such as "2",
    // which tells the two years' comparisons apart.
    const char *sachsen, *kinderlos, *mini;
    // Passed on for 2006 only; the calls for 2004 and 2005 have no such parameters, so these
    // values cannot affect those rows.
    double stkl, zkf;
    double rente, kranken, pflege, arbeitslosen;
};

class Sozberech : public MitFenster<Beitragsfall> {};

// Fields must be set before the call, since sozberech reads them while it runs. A row runs exactly
// the branch of its year.
TEST_P(Sozberech, JahresbeitraegeDesArbeitnehmers) {
    const auto& f = GetParam();
    setze("Text27", f.sachsen);
    setze("Text26", f.kinderlos);
    setze("Text10", f.mini);
    // A local copy, because sozberech overwrites its argument and the parameter is const.
    double kv = f.kv;
    Beitragsergebnis b;
    if (f.jahr == 2004) b = e2004.sozberech(f.g, f.ost, kv);
    if (f.jahr == 2005) b = e2005.sozberech(f.g, f.ost, kv);
    if (f.jahr == 2006) b = e2006.sozberech(f.g, f.ost, kv, f.stkl, f.zkf);
    EXPECT_NEAR(b.rente, f.rente, 1e-9);
    EXPECT_NEAR(b.kranken, f.kranken, 1e-9);
    EXPECT_NEAR(b.pflege, f.pflege, 1e-9);
    EXPECT_NEAR(b.arbeitslosen, f.arbeitslosen, 1e-9);
    // The division happens in every row, including those below, inside and above the sliding zone.
    EXPECT_DOUBLE_EQ(kv, f.kv / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Sozberech,
    ::testing::Values(
        Beitragsfall{"West_2004", 2004, 30000, 0, 14.9, "0", "0", "0", 1, 0, 2925, 2235, 255, 975},
        // 2004 knows neither Saxony nor the childless surcharge
        Beitragsfall{"SachsenKinderlos_2004", 2004, 30000, 0, 14.9, "1", "1", "1", 1, 0, 2925, 2235, 255,
                     975},
        Beitragsfall{"Grenzen_2004", 2004, 70000, 0, 14.9, "0", "0", "0", 1, 0, 6025.5, 3117.825, 355.725,
                     2008.5},
        Beitragsfall{"Ost_2004", 2004, 70000, 1, 14.9, "0", "0", "0", 1, 0, 5089.5, 3117.825, 355.725,
                     1696.5},
        Beitragsfall{"Grenzen_2005", 2005, 70000, 0, 14.9, "0", "0", "0", 1, 0, 6084, 3151.35, 359.55, 2028},
        Beitragsfall{"Ost_2005", 2005, 70000, 1, 14.9, "0", "0", "0", 1, 0, 5148, 3151.35, 359.55, 1716},
        Beitragsfall{"Sachsen_2005", 2005, 30000, 0, 14.9, "1", "0", "0", 1, 0, 2925, 2235, 405, 975},
        Beitragsfall{"Kinderlos_2005", 2005, 30000, 0, 14.9, "0", "1", "0", 1, 0, 2925, 2235, 330, 975},
        Beitragsfall{"SachsenKinderlos_2005", 2005, 30000, 0, 14.9, "1", "1", "0", 1, 0, 2925, 2235, 480,
                     975},
        // 2005 tests for "above 0", 2006 for "equal to 1"
        Beitragsfall{"CodeZwei_2005", 2005, 30000, 0, 14.9, "2", "2", "0", 1, 0, 2925, 2235, 480, 975},
        Beitragsfall{"CodeZwei_2006", 2006, 30000, 0, 14.9, "2", "2", "0", 1, 0, 2925, 2505, 255, 975},
        Beitragsfall{"Privat_2005", 2005, 30000, 0, 0, "0", "1", "0", 1, 0, 2925, 0, 0, 975},
        Beitragsfall{"West_2006", 2006, 30000, 0, 14.9, "0", "0", "0", 1, 0, 2925, 2505, 255, 975},
        Beitragsfall{"Kinderlos_2006", 2006, 30000, 0, 14.9, "0", "1", "0", 1, 0, 2925, 2505, 330, 975},
        Beitragsfall{"KinderlosMitKind_2006", 2006, 30000, 0, 14.9, "0", "1", "0", 1, 1, 2925, 2505, 255,
                     975},
        Beitragsfall{"Sachsen_2006", 2006, 30000, 0, 14.9, "1", "0", "0", 1, 0, 2925, 2505, 405, 975},
        Beitragsfall{"Privat_2006", 2006, 30000, 0, 0, "0", "1", "0", 1, 0, 2925, 0, 0, 975},
        Beitragsfall{"Grenzen_2006", 2006, 70000, 0, 14.9, "0", "0", "0", 1, 0, 6142.5, 3569.625, 363.375,
                     2047.5},
        Beitragsfall{"Ost_2006", 2006, 70000, 1, 14.9, "0", "0", "0", 1, 0, 5148, 3569.625, 363.375, 1716},
        // sliding zone: BE 6232.08; full rate on BE less the employer's half on the wage
        Beitragsfall{"Gleitzone_2006", 2006, 7200, 0, 14.9, "0", "0", "1", 1, 0, 513.2556, 448.26864,
                     44.74536, 171.0852},
        Beitragsfall{"GleitzoneSachsen_2006", 2006, 7200, 0, 14.9, "1", "0", "1", 1, 0, 513.2556, 448.26864,
                     80.74536, 171.0852},
        // childless surcharge paid whole on BE: 44.74536 + 6232.08 · 0.25 %
        Beitragsfall{"GleitzoneKinderlos_2006", 2006, 7200, 0, 14.9, "0", "1", "1", 1, 0, 513.2556, 448.26864,
                     44.74536 + 15.5802, 171.0852},
        // the zone's care amount stands even at health rate 0; health is then BE · 0 - 0
        Beitragsfall{"GleitzonePrivat_2006", 2006, 7200, 0, 0, "0", "0", "1", 1, 0, 513.2556, 0, 44.74536,
                     171.0852},
        Beitragsfall{"GleitzoneUntergrenze_2006", 2006, 4800, 0, 14.9, "0", "0", "1", 1, 0, 0, 0, 0, 0},
        // BE = 2864.16 + 1.4033 = 2865.5633
        Beitragsfall{"GleitzoneErsterEuro_2006", 2006, 4801, 0, 14.9, "0", "0", "1", 1, 0, 90.6873435,
                     95.0845014, 7.9060761, 30.2291145},
        // at 9600 the zone's base is the wage itself (BE = wage); 9601 is beyond it; class 6 never
        Beitragsfall{"GleitzoneObergrenze_2006", 2006, 9600, 0, 14.9, "0", "0", "1", 1, 0, 936, 715.2 + 86.4,
                     81.6, 312},
        // the bound is 9600.1: a wage a few cents above 9600 is still in the zone (BE 9600.070165),
        // the bound itself is not
        Beitragsfall{"GleitzoneKnappUeber9600_2006", 2006, 9600.05, 0, 14.9, "0", "0", "1", 1, 0,
                     936.008807175, 801.60736107, 81.600767805, 312.002935725},
        Beitragsfall{"GleitzoneGrenzeSelbst_2006", 2006, 9600.1, 0, 14.9, "0", "0", "1", 1, 0, 936.00975,
                     801.60835, 81.60085, 312.00325},
        Beitragsfall{"UeberGleitzone_2006", 2006, 9601, 0, 14.9, "0", "0", "1", 1, 0, 936.0975, 801.6835,
                     81.6085, 312.0325},
        Beitragsfall{"GleitzoneKlasse6_2006", 2006, 7200, 0, 14.9, "0", "0", "1", 6, 0, 702, 601.2, 61.2,
                     234},
        Beitragsfall{"OhneMinijob_2006", 2006, 7200, 0, 14.9, "0", "0", "0", 1, 0, 702, 601.2, 61.2, 234},
        Beitragsfall{"LohnNull_2005", 2005, 0, 0, 14.9, "0", "0", "0", 1, 0, 0, 0, 0, 0},
        Beitragsfall{"NegativerLohn_2004", 2004, -1000, 0, 14.9, "0", "0", "0", 1, 0, -97.5, -74.5, -8.5,
                     -32.5}),
    nachName);

// 2004 and 2005: minijob turns the gross wage into the base of the sliding zone.
struct Minijobfall {
    const char* name;
    // basis is 2 · BE - g inside the zone and 0 outside it, so 0 means "not applicable" and is not
    // a wage to go on calculating with.
    double g, stkl, basis;
};

class Minijob : public MitFenster<Minijobfall> {};

// Both years must give the same base, hence one expected value for two calls.
TEST_P(Minijob, BasisDerGleitzone) {
    const auto& f = GetParam();
    EXPECT_NEAR(e2004.minijob(f.g, f.stkl), f.basis, 1e-9);
    EXPECT_NEAR(e2005.minijob(f.g, f.stkl), f.basis, 1e-9);
}

// BE here is 2856.96 + 1.4048 · (g - 4800). For 7200 that is 6228.48, and 2 · 6228.48 - 7200 =
// 5256.96. The lower bound 4800 is itself outside the zone, while 9600.5 still counts as inside:
// BE 9600.7024, base 9600.9048.
INSTANTIATE_TEST_SUITE_P(Faelle, Minijob,
                         ::testing::Values(Minijobfall{"Mitte", 7200, 1, 5256.96},  // BE 6228.48
                                           Minijobfall{"Untergrenze", 4800, 1, 0},
                                           Minijobfall{"ErsterEuro", 4801, 1, 915.7296},
                                           Minijobfall{"Obergrenze", 9600, 1, 9600},
                                           Minijobfall{"KnappUnterGrenze", 9600.5, 1, 9600.9048},
                                           Minijobfall{"UeberGrenze", 9601, 1, 0},
                                           Minijobfall{"Klasse6", 7200, 6, 0},
                                           Minijobfall{"Klasse5", 7200, 5, 5256.96}),
                         nachName);

// Fixture for the single checks that need no table of cases.
class SozberechEinzeln : public Fenster {};

TEST_F(SozberechEinzeln, MinijobBasisGibtDenAnteilDerGleitzone) {
    // half a rate on 2 · BE - g is BE · rate - g · rate / 2
    double kv = 14.9;
    // sozberech only ever applies half rates to this base, 5256.96 · 9.75 % = 512.5536; it needs
    // no knowledge of the zone.
    const Beitragsergebnis b = e2005.sozberech(e2005.minijob(7200, 1), 0, kv);
    EXPECT_NEAR(b.rente, 512.5536, 1e-9);
    EXPECT_NEAR(b.rente, 6228.48 * 0.195 - 7200 * 0.195 / 2, 1e-9);
}

struct Lesefall {
    const char* name;
    int jahr;
    // Serves twice: the field that is emptied and the name the failure has to report.
    const char* feld;
    double stkl, zkf, g;
    // Shows when the field was read: 14.9 means before kv was divided, 0.149 means after.
    double kvDanach;
};

class SozberechFehler : public MitFenster<Lesefall> {};

TEST_P(SozberechFehler, FeldOhneZahlLaesstDenAufrufScheitern) {
    const auto& f = GetParam();
    setze(f.feld, "");
    double kv = 14.9;
    EXPECT_EQ(scheitertAn([&] {
                  if (f.jahr == 2005) e2005.sozberech(f.g, 0, kv);
                  if (f.jahr == 2006) e2006.sozberech(f.g, 0, kv, f.stkl, f.zkf);
              }),
              f.feld);
    // kv is changed through the reference, so a division already done remains although the call
    // failed. A caller that tries again must set the rate anew.
    EXPECT_DOUBLE_EQ(kv, f.kvDanach);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SozberechFehler,
    ::testing::Values(Lesefall{"Sachsen_2005", 2005, "Text27", 1, 0, 30000, 14.9},
                      Lesefall{"Kinderlos_2005", 2005, "Text26", 1, 0, 30000, 14.9},
                      Lesefall{"Sachsen_2006", 2006, "Text27", 1, 0, 30000, 14.9},
                      // both tests of the childless surcharge are made, whatever zkf is
                      Lesefall{"KinderlosMitKindern_2006", 2006, "Text26", 1, 2, 30000, 14.9},
                      // the mini-job answer is read whatever the class and the wage, after kv is divided
                      Lesefall{"MinijobKlasse6_2006", 2006, "Text10", 6, 0, 70000, 0.149},
                      Lesefall{"MinijobHoherLohn_2006", 2006, "Text10", 1, 0, 70000, 0.149}),
    nachName);

TEST_F(SozberechEinzeln, Jahr2004LiestKeinFeld) {
    // Text that is no number would make a read fail, so a call that gets through has not evaluated
    // these fields as numbers. The amounts are left to the 2004 rows of the table above.
    for (const char* name : {"Text26", "Text27", "Text10", "Text28"}) setze(name, "abc");
    double kv = 14.9;
    EXPECT_NO_THROW(e2004.sozberech(30000, 0, kv));
}

}  // namespace
}  // namespace quorvel::lohnsteuer
