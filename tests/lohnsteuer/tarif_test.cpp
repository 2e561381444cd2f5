/*
 * Pins the income tax functions of the years 2004 to 2006 to fixed amounts, above all at the edges
 * where one formula hands over to the next. A row carries its year, and the fixture turns that
 * year into a call on the matching calculator object, so one test body serves all three years.
 * Rows shared by 2005 and 2006 are written once and copied per year while the parameter lists are
 * built. The remaining tests call the parts directly: the minimum rate, the choice by tax class
 * and the two comparison helpers on ties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fensterfelder.h"

namespace quorvel::lohnsteuer {
namespace {

struct Tariffall {
    const char* name;
    // 0 in the shared tables; the loops that build the lists put in 2005 and 2006 before a test
    // sees the row.
    int jahr;
    double x;
    double steuer;
};

class Tarif : public MitFenster<Tariffall> {
protected:
    // A year other than 2004 and 2005 falls through to the 2006 object, so a row left at 0 would
    // be checked against 2006 without complaint.
    double tarif(int jahr, double x) const {
        if (jahr == 2004) return e2004.uptab04(x);
        if (jahr == 2005) return e2005.uptab05(x);
        return e2006.uptab05(x);
    }
    double mst(int jahr, double x) const {
        if (jahr == 2004) return e2004.mst5_6(x);
        if (jahr == 2005) return e2005.mst5_6(x);
        return e2006.mst5_6(x);
    }
};

// A suite of its own, because an instantiation feeds its rows to every TEST_P of the suite it
// names; with one common class the rows for classes 5 and 6 would also run through the basic
// tariff.
class Grundtarif : public Tarif {};

TEST_P(Grundtarif, GanzeEuro) {
    const auto& fall = GetParam();
    // Exact comparison works because the tariff cuts to whole euros: 9017 in 2004 comes to
    // 230.9986, and the row wants 230.
    EXPECT_EQ(tarif(fall.jahr, fall.x), fall.steuer);
}

// 2006 takes over the tariff of 2005, so each 2005 row is also a 2006 row.
constexpr Tariffall tarif0506[] = {
    {"Zone1Ende", 0, 7664, 0},
    {"Zone2Anfang", 0, 7665, 0},
    {"Zone2Ende", 0, 12739, 988},
    {"Zone3Anfang", 0, 12740, 989},
    {"Zone3", 0, 20000, 2850},
    {"Zone3Ende", 0, 52151, 13989},
    {"Zone4Anfang", 0, 52152, 13989},
    {"Zone4", 0, 60000, 17286},
    // 12739 < x < 12740 satisfies zones 2 and 3; zone 2 is tested first (zone 3 would give 989).
    {"BruchZwischenZone2Und3", 0, 12739.5, 988},
    {"Null", 0, 0, 0},
    {"Negativ", 0, -5000, 0},
};

std::vector<Tariffall> grundtarife() {
    std::vector<Tariffall> v = {
        {"Zone1Ende2004", 2004, 7664, 0},
        {"Zone2Anfang2004", 2004, 7665, 0},
        {"Zone2Ende2004", 2004, 12739, 1016},
        // Zone 2 closely, many just above or below a whole euro, so that a coefficient off in its
        // fourth digit shows; each value is (793.1 · y + 1600) · y, y = (x − 7664) / 10000, worked
        // out apart from this code, exactly and in the same double steps.
        {"Zone2_7700_2004", 2004, 7700, 5},
        {"Zone2_8000_2004", 2004, 8000, 54},
        {"Zone2_8755_2004", 2004, 8755, 184},  // 184.0001
        {"Zone2_9000_2004", 2004, 9000, 227},
        {"Zone2_9017_2004", 2004, 9017, 230},  // 230.9986
        {"Zone2_9455_2004", 2004, 9455, 312},  // 312.0001
        {"Zone2_10000_2004", 2004, 10000, 417},
        {"Zone2_10015_2004", 2004, 10015, 419},  // 419.9962
        {"Zone2_10667_2004", 2004, 10667, 552},  // 552.0018
        {"Zone2_11000_2004", 2004, 11000, 622},
        {"Zone2_11028_2004", 2004, 11028, 627},  // 627.9911
        {"Zone2_11660_2004", 2004, 11660, 766},  // 766.0023
        {"Zone2_12000_2004", 2004, 12000, 842},
        {"Zone2_12018_2004", 2004, 12018, 846},  // 846.9905
        {"Zone2_12183_2004", 2004, 12183, 885},  // 885.0018
        {"Zone2_12269_2004", 2004, 12269, 904},  // 904.9850
        {"Zone2_12461_2004", 2004, 12461, 950},  // 950.0219
        {"Zone2_12500_2004", 2004, 12500, 959},
        {"Zone2_12600_2004", 2004, 12600, 982},   // 982.9916
        {"Zone2_12717_2004", 2004, 12717, 1010},  // 1010.9807
        {"Zone2_12738_2004", 2004, 12738, 1016},
        {"Zone3Anfang2004", 2004, 12740, 1016},
        {"Zone32004", 2004, 20000, 2902},
        {"Zone3Ende2004", 2004, 52151, 14622},
        {"Zone4Anfang2004", 2004, 52152, 14623},
        {"Zone42004", 2004, 60000, 18155},
        {"Negativ2004", 2004, -1, 0},
    };
    for (int jahr : {2005, 2006}) {
        // Taken by value: the table is constexpr, and the copy has to receive the year.
        for (Tariffall f : tarif0506) {
            f.jahr = jahr;
            v.push_back(f);
        }
    }
    return v;
}

// gtest refuses duplicate names within one instantiation, so the shared rows get their year
// appended: Zone3 becomes Zone32005 and Zone32006, while Zone32004 already carries its year.
std::string tarifName(const ::testing::TestParamInfo<Tariffall>& info) {
    std::string n = info.param.name;
    if (n.find("2004") == std::string::npos) n += std::to_string(info.param.jahr);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Jahre, Grundtarif, ::testing::ValuesIn(grundtarife()), tarifName);

class KlasseVundVI : public Tarif {};

TEST_P(KlasseVundVI, KleinereDerBeidenAlternativen) {
    const auto& fall = GetParam();
    EXPECT_DOUBLE_EQ(mst(fall.jahr, fall.x), fall.steuer);
}

// Above the upper limit the tax grows linearly: 8118 + 0.45 · (30000 − 26072) = 9885.6 in 2004,
// and 7730 + 0.42 · (30000 − 25812) = 9488.96 later. The linear path row is 1380 + 0.42 · (9228 −
// 9144) = 1415.28.
std::vector<Tariffall> klasseVundVI() {
    std::vector<Tariffall> v = {
        {"Mindestsatz2004", 2004, 5000, 800},
        {"Obergrenze2004", 2004, 26072, 8118},
        {"UeberObergrenze2004", 2004, 30000, 9885.6},
        {"Weit2004", 2004, 40000, 14385.6},
        {"Null2004", 2004, 0, 0},
        {"Negativ2004", 2004, -3000, 0},
    };
    for (int jahr : {2005, 2006}) {
        for (Tariffall f : std::initializer_list<Tariffall>{
                 {"Untergrenze", 0, 9144, 1380},
                 // the linear path from 9144 lies below up5_6(9228) = 1426
                 {"LinearerPfad", 0, 9228, 1415.28},
                 {"Obergrenze", 0, 25812, 7730},
                 {"UeberObergrenze", 0, 30000, 9488.96},
                 {"Weit", 0, 60000, 22088.96},
                 {"Null", 0, 0, 0},
                 {"Negativ", 0, -3000, 0},
             }) {
            f.jahr = jahr;
            v.push_back(f);
        }
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Jahre, KlasseVundVI, ::testing::ValuesIn(klasseVundVI()), tarifName);

class Tarifteile : public Fenster {};

TEST_F(Tarifteile, Up5_6NimmtDenMindestsatzWennErHoeherIst) {
    // 0.15 · 9228 is 1384.2, so here the tariff difference is the higher value and comes back.
    EXPECT_EQ(e2005.up5_6(9228), 1426);
    EXPECT_EQ(e2006.up5_6(9228), 1426);
    EXPECT_EQ(e2004.up5_6(5000), 800);  // 0.16 · 5000; the tariff difference is 0 there
    // 0.15 · 5000, against 0.16 in 2004.
    EXPECT_EQ(e2005.up5_6(5000), 750);
    EXPECT_EQ(e2005.up5_6(-100), 0);  // the minimum is negative then, the difference 0
}

TEST_F(Tarifteile, EStWaehltTarifUnterKlasse5) {
    for (double stkl : {0.0, 1.0, 2.0, 3.0, 4.0}) {
        EXPECT_EQ(e2004.ESt(30000, stkl), e2004.uptab04(30000)) << stkl;
        EXPECT_EQ(e2005.ESt(30000, stkl), e2005.uptab05(30000)) << stkl;
        EXPECT_EQ(e2006.ESt(30000, stkl), e2006.uptab05(30000)) << stkl;
    }
    for (double stkl : {5.0, 6.0}) {
        EXPECT_DOUBLE_EQ(e2004.ESt(30000, stkl), 9885.6) << stkl;
        EXPECT_DOUBLE_EQ(e2005.ESt(30000, stkl), 9488.96) << stkl;
        EXPECT_DOUBLE_EQ(e2006.ESt(30000, stkl), 9488.96) << stkl;
    }
    // Shows that the two branches differ at 30000; otherwise the loops above could not tell which
    // one ESt took.
    EXPECT_NE(e2005.uptab05(30000), 9488.96);
}

// EXPECT_EQ treats 0 and -0 as equal, so the tie is observed through the sign bit.
TEST(MathMaxMin, BeiGleichheitDerZweiteWert) {
    EXPECT_EQ(MathMax(3, 2), 3);
    EXPECT_EQ(MathMax(2, 3), 3);
    EXPECT_EQ(MathMin(3, 2), 2);
    EXPECT_EQ(MathMin(2, 3), 2);
    // -0 and 0 compare equal: the second argument comes back, sign included
    EXPECT_TRUE(std::signbit(MathMax(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(MathMin(-0.0, 0.0)));
}

}  // namespace
}  // namespace quorvel::lohnsteuer
