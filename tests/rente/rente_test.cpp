/*
 * Checks a pension estimate through the form it works on: texts go into the input fields,
 * schaetzeRente runs for one region, and the results, the labels and the inputs themselves are
 * read back as displayed text. The fixture holds the form and a recording message port, and rechne
 * is the path by which every test reaches the code under test. Two parameterised suites share that
 * fixture, one for accepted input and one for input that may be reported and replaced. Plain tests
 * then cover zero income, a tiny share and the comparison of the two regions. Expected values are
 * exact strings, so rounding, the decimal comma and the euro sign are checked along with the
 * arithmetic.
 */
#include "rente/rente.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace quorvel {
namespace {

// Result fields in the order gross, own share, net (rows 65, 64, 63, 62 each), then reduced
// earning capacity full and partial, and the three widow's pensions.
constexpr std::array<const char*, 17> ergebnisfelder{
    "Text4",  "Text5",  "Text6",  "Text14", "Text7",  "Text8",  "Text9",  "Text15", "Text10",
    "Text11", "Text12", "Text16", "Text13", "Text17", "Text18", "Text28", "Text29"};

// Stands in for the message display: it shows nothing and keeps a copy of each message in call
// order, so a test can check count, order and content after the estimate has returned.
struct Aufzeichnung : Meldungsport {
    std::vector<Meldung> meldungen;
    void zeige(const Meldung& m) override { meldungen.push_back(m); }
};

// Compared as whole strings, so a change of wording in the program has to be matched here.
constexpr const char* einkommenFehlt = "Bitte geben Sie bei Bruttoeinkünfte eine gültige Zahl ein";
constexpr const char* jahreFalsch =
    "Bitte geben Sie bei sozialversicherungsfreie Zeit eine gültige Zahl ein, mindstens 0";

// Only the fields the estimate works on: reading any other would throw. The results start
// out with a stale text so that every test sees them overwritten.
class Schaetzung : public ::testing::Test {
protected:
    Felder f;
    // Messages add up over several calls of rechne within one test. GoogleTest builds a new
    // fixture for every test and every parameter, so nothing carries over between cases.
    Aufzeichnung port;

    // The two labels start with their own names as text, which serves the same purpose as the
    // stale results: a label left unwritten cannot match an expected number.
    Schaetzung() {
        for (const char* name : {"Text1", "Text3", "Label1", "Label2"}) f.anlegen(name, {});
        f.setze("Label1", "Label1");
        f.setze("Label2", "Label2");
        for (const char* name : ergebnisfelder) f.anlegen(name, Steuerzustand{.text = "alt"});
    }

    // Sets both inputs anew on every call, because the estimate may rewrite them: an income of
    // 6000 in neueLaender leaves 4350 in Text1. Results land in f and messages in port.
    void rechne(const Rentengebiet& gebiet, const char* einkommen, const char* jahre) {
        f.setze("Text1", einkommen);
        f.setze("Text3", jahre);
        schaetzeRente(f, port, gebiet);
    }

    // Uses EXPECT rather than ASSERT, so one run lists every field that differs, each with its
    // name.
    void erwarteUeberall(const std::string& text) {
        for (const char* name : ergebnisfelder) EXPECT_EQ(f.text(name), text) << name;
    }
};

// One accepted input with the complete display expected from it. Text3 has no separate expected
// value, since the years must stay as typed.
struct Fall {
    const char* name;
    const Rentengebiet* gebiet;
    const char* einkommen;
    const char* jahre;
    const char* einkommenDanach;
    // Income as a percentage of the region's ceiling, unrounded: 3000 of 5150 gives
    // 58,252427184466, and 3000 of 4350 gives 68,9655172413793.
    const char* anteil;  // Label2
    // Stays at 0,0109 up to 62 % and then drops by 0,000075 per percentage point. At 68,9655 %
    // that is 0,0109 - 6,9655 × 0,000075 = 0,0103776, and at the capped 100 % it is 0,00805.
    const char* satz;    // Label1
    // Must follow the order of ergebnisfelder, as the two are matched by index. Net is gross less
    // own share, for example 1.349 - 118 = 1.231. With too few initialisers the rest would be null
    // pointers, not a compile error.
    std::array<const char*, 17> ergebnis;
};

// WithParamInterface only supplies GetParam; the test base comes from Schaetzung, so both bases
// are needed.
class Faelle : public Schaetzung, public ::testing::WithParamInterface<Fall> {};

TEST_P(Faelle, ErgibtDieAnzeige) {
    const Fall& c = GetParam();
    rechne(*c.gebiet, c.einkommen, c.jahre);
    EXPECT_EQ(f.text("Text1"), c.einkommenDanach);
    EXPECT_EQ(f.text("Text3"), c.jahre);
    EXPECT_EQ(f.text("Label2"), c.anteil);
    EXPECT_EQ(f.text("Label1"), c.satz);
    for (std::size_t i = 0; i < ergebnisfelder.size(); ++i)
        EXPECT_EQ(f.text(ergebnisfelder[i]), c.ergebnis[i]) << ergebnisfelder[i];
    // Capping an income above the ceiling and accepting a negative one both happen without a
    // message.
    EXPECT_TRUE(port.meldungen.empty());
}

// The rate falls only from 62 % of the region's own ceiling; up to the ceiling the input
// stays as typed, above it becomes the ceiling's plain digits. Years may be fractional, and
// nothing stops negative estimates.
INSTANTIATE_TEST_SUITE_P(
    Rente, Faelle,
    ::testing::Values(
        Fall{"GrenzanteilAlt",
             &alteLaender,
             "3193",
             "0",
             "3193",
             "62",
             "0,0109",
             {"1.349 €", "1.196 €", "1.123 €", "1.032 €", "118 €", "105 €", "98 €", "90 €", "1.231 €",
              "1.091 €", "1.025 €", "942 €", "1.015 €", "508 €", "609 €", "558 €", "254 €"}},
        Fall{"UeberGrenzanteilAlt",
             &alteLaender,
             "3194",
             "0",
             "3194",
             "62,0194174757282",
             "0,0108985436893204",
             {"1.349 €", "1.196 €", "1.123 €", "1.032 €", "118 €", "105 €", "98 €", "90 €", "1.231 €",
              "1.091 €", "1.025 €", "942 €", "1.015 €", "508 €", "609 €", "558 €", "254 €"}},
        Fall{"GrenzanteilNeu",
             &neueLaender,
             "2697",
             "0",
             "2697",
             "62",
             "0,0109",
             {"1.139 €", "1.010 €", "948 €", "872 €", "100 €", "88 €", "83 €", "76 €", "1.039 €", "922 €",
              "865 €", "796 €", "856 €", "428 €", "514 €", "471 €", "214 €"}},
        Fall{"UeberGrenzanteilNeu",
             &neueLaender,
             "2698",
             "0",
             "2698",
             "62,0229885057471",
             "0,010898275862069",
             {"1.139 €", "1.010 €", "949 €", "872 €", "100 €", "88 €", "83 €", "76 €", "1.039 €", "922 €",
              "866 €", "796 €", "857 €", "429 €", "514 €", "471 €", "214 €"}},
        Fall{"DreitausendAlt",
             &alteLaender,
             "3000",
             "0",
             "3000",
             "58,252427184466",
             "0,0109",
             {"1.267 €", "1.124 €", "1.055 €", "970 €", "111 €", "98 €", "92 €", "85 €", "1.156 €", "1.026 €",
              "963 €", "885 €", "953 €", "477 €", "572 €", "524 €", "238 €"}},
        Fall{"DreitausendNeu",
             &neueLaender,
             "3000",
             "0",
             "3000",
             "68,9655172413793",
             "0,0103775862068966",
             {"1.206 €", "1.070 €", "1.004 €", "923 €", "106 €", "94 €", "88 €", "81 €", "1.100 €", "976 €",
              "916 €", "842 €", "907 €", "454 €", "544 €", "499 €", "227 €"}},
        Fall{"AnDerGrenzeAlt",
             &alteLaender,
             "5.150 €",
             "0",
             "5.150 €",
             "100",
             "0,00805",
             {"1.606 €", "1.425 €", "1.337 €", "1.229 €", "141 €", "125 €", "117 €", "108 €", "1.465 €",
              "1.300 €", "1.220 €", "1.121 €", "1.208 €", "604 €", "725 €", "664 €", "302 €"}},
        Fall{"UeberDerGrenzeAlt",
             &alteLaender,
             "5.151 €",
             "0",
             "5150",
             "100",
             "0,00805",
             {"1.606 €", "1.425 €", "1.337 €", "1.229 €", "141 €", "125 €", "117 €", "108 €", "1.465 €",
              "1.300 €", "1.220 €", "1.121 €", "1.208 €", "604 €", "725 €", "664 €", "302 €"}},
        Fall{"AnDerGrenzeNeu",
             &neueLaender,
             "4.350 €",
             "0",
             "4.350 €",
             "100",
             "0,00805",
             {"1.357 €", "1.203 €", "1.130 €", "1.038 €", "119 €", "105 €", "99 €", "91 €", "1.238 €",
              "1.098 €", "1.031 €", "947 €", "1.021 €", "511 €", "613 €", "562 €", "255 €"}},
        Fall{"UeberDerGrenzeNeu",
             &neueLaender,
             "6000",
             "0",
             "4350",
             "100",
             "0,00805",
             {"1.357 €", "1.203 €", "1.130 €", "1.038 €", "119 €", "105 €", "99 €", "91 €", "1.238 €",
              "1.098 €", "1.031 €", "947 €", "1.021 €", "511 €", "613 €", "562 €", "255 €"}},
        Fall{"BruchteilJahre",
             &alteLaender,
             "2.500 €",
             "2,5",
             "2.500 €",
             "48,5436893203884",
             "0,0109",
             {"997 €", "882 €", "827 €", "760 €", "87 €", "77 €", "72 €", "67 €", "910 €", "805 €", "755 €",
              "693 €", "748 €", "374 €", "449 €", "411 €", "187 €"}},
        Fall{"NegativesEinkommen",
             &alteLaender,
             "-1000",
             "0",
             "-1000",
             "-19,4174757281553",
             "0,0109",
             {"-422 €", "-375 €", "-352 €", "-323 €", "-37 €", "-33 €", "-31 €", "-28 €", "-385 €", "-342 €",
              "-321 €", "-295 €", "-318 €", "-159 €", "-191 €", "-175 €", "-80 €"}},
        Fall{"VierundvierzigJahre",
             &alteLaender,
             "2000",
             "44",
             "2000",
             "38,8349514563107",
             "0,0109",
             {"19 €", "-17 €", "-33 €", "-31 €", "2 €", "-1 €", "-3 €", "-3 €", "17 €", "-16 €", "-30 €",
              "-28 €", "-30 €", "-15 €", "-18 €", "-17 €", "-8 €"}},
        Fall{"FuenfundvierzigJahre",
             &alteLaender,
             "2000",
             "45",
             "2000",
             "38,8349514563107",
             "0,0109",
             {"0 €", "-35 €", "-50 €", "-46 €", "0 €", "-3 €", "-4 €", "-4 €", "0 €", "-32 €", "-46 €",
              "-42 €", "-46 €", "-23 €", "-28 €", "-25 €", "-12 €"}},
        Fall{"SechsundvierzigJahre",
             &alteLaender,
             "2000",
             "46",
             "2000",
             "38,8349514563107",
             "0,0109",
             {"-19 €", "-52 €", "-67 €", "-62 €", "-2 €", "-5 €", "-6 €", "-5 €", "-17 €", "-47 €", "-61 €",
              "-57 €", "-60 €", "-30 €", "-36 €", "-33 €", "-15 €"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One input with the messages it should raise and what the fields hold afterwards. Rows with an
// empty message list mark the edge of what is still accepted, such as 0 years or an income of
// 0,005.
struct Fehleingabe {
    const char* name;
    const char* einkommen;
    const char* jahre;
    // In the order shown: when both inputs are missing, the income message comes before the one
    // about the years.
    std::vector<std::string> meldungen;
    const char* einkommenDanach;
    const char* jahreDanach;
    // Shows that the estimate went on with the corrected value: "zwei" years gives the same 845 €
    // as a typed 0. One result is enough here, since the suite above checks all of them.
    const char* brutto65;
};

class Fehleingaben : public Schaetzung, public ::testing::WithParamInterface<Fehleingabe> {};

// Runs with alteLaender only. Both inputs are read back, so a correction to one must leave the
// other as typed.
TEST_P(Fehleingaben, MeldenUndKorrigieren) {
    const Fehleingabe& c = GetParam();
    rechne(alteLaender, c.einkommen, c.jahre);
    // Has to be ASSERT: the loop indexes the recorded messages by the expected count, and carrying
    // on with fewer would read past the end of the vector.
    ASSERT_EQ(port.meldungen.size(), c.meldungen.size());
    for (std::size_t i = 0; i < c.meldungen.size(); ++i) {
        EXPECT_EQ(port.meldungen[i].text, c.meldungen[i]);
        EXPECT_EQ(port.meldungen[i].symbol, symbolKeins);
        EXPECT_EQ(port.meldungen[i].titel, "Quorvel");
    }
    EXPECT_EQ(f.text("Text1"), c.einkommenDanach);
    EXPECT_EQ(f.text("Text3"), c.jahreDanach);
    EXPECT_EQ(f.text("Text4"), c.brutto65);
}

// 2000 € with 45 counted years gives 2000 × 12 × 0,0109 × 45 × 0,8611 / 12 = 845 €.
INSTANTIATE_TEST_SUITE_P(
    Rente, Fehleingaben,
    ::testing::Values(Fehleingabe{"BeidesLeer", "", "", {einkommenFehlt, jahreFalsch}, "0", "0", "0 €"},
                      Fehleingabe{"EinkommenKeineZahl", "abc", "5", {einkommenFehlt}, "0", "5", "0 €"},
                      Fehleingabe{"EinkommenNull", "0 €", "5", {einkommenFehlt}, "0", "5", "0 €"},
                      // Zero as shown with two decimals counts as missing; half a cent does not.
                      Fehleingabe{
                          "EinkommenUnterHalbemCent", "0,004", "5", {einkommenFehlt}, "0", "5", "0 €"},
                      Fehleingabe{"EinkommenHalberCent", "0,005", "5", {}, "0,005", "5", "0 €"},
                      Fehleingabe{"JahreLeer", "2000", "", {jahreFalsch}, "2000", "0", "845 €"},
                      Fehleingabe{"JahreNegativ", "2000", "-1", {jahreFalsch}, "2000", "0", "845 €"},
                      Fehleingabe{"JahreKeineZahl", "2000", "zwei", {jahreFalsch}, "2000", "0", "845 €"},
                      Fehleingabe{"JahreNull", "2000", "0", {}, "2000", "0", "845 €"},
                      Fehleingabe{"NegativesEinkommenOhneMeldung", "-1000", "0", {}, "-1000", "0", "-422 €"}),
    [](const auto& info) { return std::string(info.param.name); });

// The missing income counts as 0, so the share is 0 % and the rate keeps its full 0,0109, while
// the valid 5 years cannot lift any result above zero.
TEST_F(Schaetzung, OhneEinkommenIstJedesErgebnisNull) {
    rechne(neueLaender, "", "5");
    erwarteUeberall("0 €");
    EXPECT_EQ(f.text("Label2"), "0");
    EXPECT_EQ(f.text("Label1"), "0,0109");
}

// 0,005 of 5150 is 0,0000970873786… %, which the label shows with an exponent. The rate must still
// come out as for any share below 62 %, and the amounts, about 0,002 € at 65, round to 0 €.
TEST_F(Schaetzung, WinzigerAnteilGehtInExponentformDurchDasLabel) {
    rechne(alteLaender, "0,005", "0");
    EXPECT_EQ(f.text("Label2"), "9,70873786407767E-05");
    EXPECT_EQ(f.text("Label1"), "0,0109");
    erwarteUeberall("0 €");
}

// 2697 is exactly 62 % of the 4350 ceiling, so it is the highest whole income at which neueLaender
// still uses the full rate; for alteLaender it is only about 52 %. Label2 is left out of the
// comparison because the share differs between the regions even where the pensions agree.
TEST_F(Schaetzung, DieRegionenTrennenSichErstUeberZweiundsechzigProzent) {
    for (const char* einkommen : {"1500", "2697"}) {
        rechne(alteLaender, einkommen, "3");
        std::vector<std::string> alt;
        // Copied out before the second run, which writes its results into the same fields.
        for (const char* name : ergebnisfelder) alt.push_back(f.text(name));
        rechne(neueLaender, einkommen, "3");
        for (std::size_t i = 0; i < ergebnisfelder.size(); ++i)
            EXPECT_EQ(f.text(ergebnisfelder[i]), alt[i]) << einkommen << " " << ergebnisfelder[i];
    }
}

}  // namespace
}  // namespace quorvel
