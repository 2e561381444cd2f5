/*
 * Pins down how numbers turn into German text and back: reading, the shortest form, currency and
 * pattern forms, counts and the conversions to integers. Tables fix single values; later tests
 * sweep large sets of generated doubles and compare them with printf's "%.14e", the independent
 * reference for the 15 digits shown. Two helpers rebuild the display forms from those digits, so
 * an expectation does not come from the writers under test. The generated values follow from fixed
 * arithmetic and a fixed seed, so each run checks the same ones. Where a writer also reports how
 * its text reads, that value is compared bit for bit with reading the text again.
 */
#include "numfmt/zahlen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace quorvel {
namespace {

struct Gelesen {
    const char* text;
    double wert;
};

class LiestZahl : public ::testing::TestWithParam<Gelesen> {};

// Both functions get the same text because they must agree: a text that istZahl accepts has to be
// readable by zahlAusText without an exception.
TEST_P(LiestZahl, ZahlAusTextUndIstZahlStimmenUeberein) {
    const auto& fall = GetParam();
    EXPECT_TRUE(istZahl(fall.text));
    EXPECT_DOUBLE_EQ(zahlAusText(fall.text), fall.wert) << fall.text;
}

// The comma is the decimal sign and periods before it are skipped wherever they stand, so "1.5" is
// 15, "14.9" is 149 and "1.2.3" is 123. A euro sign may stand on either side, with the minus in
// front of it.
INSTANTIATE_TEST_SUITE_P(Texte, LiestZahl,
                         ::testing::Values(Gelesen{" 7 ", 7}, Gelesen{"1.5", 15}, Gelesen{"14.9", 149},
                                           Gelesen{"1,5", 1.5}, Gelesen{"14,9", 14.9},
                                           Gelesen{"1.234,5", 1234.5}, Gelesen{"13.096 €", 13096},
                                           Gelesen{"1.234,56 €", 1234.56}, Gelesen{"-1.234,56 €", -1234.56},
                                           Gelesen{"26192", 26192}, Gelesen{"-194,4", -194.4},
                                           Gelesen{"27,63", 27.63}, Gelesen{"+3", 3}, Gelesen{"€5", 5},
                                           Gelesen{"€ 5", 5}, Gelesen{"5€", 5}, Gelesen{"-€ 2,5", -2.5},
                                           Gelesen{"1.2.3", 123}, Gelesen{",5", 0.5}, Gelesen{"1E+15", 1e15},
                                           Gelesen{"-7,56E-05", -7.56e-05}, Gelesen{"1,5E-05 €", 1.5e-05},
                                           Gelesen{"0", 0}, Gelesen{"\t42\t", 42}));

class KeinText : public ::testing::TestWithParam<const char*> {};

TEST_P(KeinText, IstKeineZahl) {
    const char* text = GetParam();
    EXPECT_FALSE(istZahl(text)) << text;
    EXPECT_THROW(zahlAusText(text), KeineZahl) << text;
}

// The near misses mark the borders of the grammar. One euro sign at most ("€5€"), a sign directly
// before the number or the euro sign ("- 5" and "€-5" fail), no period after the comma ("1,5.3"),
// and an exponent with capital E, a sign and digits ("1E15", "1e+5", "1E+" fail). "1E+999" is well
// formed but too large for a double.
INSTANTIATE_TEST_SUITE_P(Texte, KeinText,
                         ::testing::Values("", "   ", "abc", "12 EUR", "1,2,3", "1,5.3", "--5", "- 5", "€",
                                           ".", ",", "5 € €", "€5€", "€-5", "1E15", "1E+", "1e+5", "0x10",
                                           "(5)", "5-", "Text8", "Auswahl", "1E+999", "12 3"));

TEST(ZahlAusText, FehlerNenntDenText) {
    try {
        zahlAusText("abc");
        // Reached only when nothing was thrown; without it a zahlAusText that accepts "abc" would
        // pass unnoticed.
        FAIL();
    } catch (const KeineZahl& e) {
        EXPECT_EQ(e.text(), "abc");
        EXPECT_THAT(e.what(), ::testing::HasSubstr("abc"));
    }
}

struct Geschrieben {
    double wert;
    const char* text;
};

class ZahlTextFall : public ::testing::TestWithParam<Geschrieben> {};

TEST_P(ZahlTextFall, SchreibtKuerzesteForm) { EXPECT_EQ(zahlText(GetParam().wert), GetParam().text); }

// The value is first rounded to 15 digits, then trailing zeros go: 0.1 + 0.2 is stored slightly
// above 0.3 and still gives "0,3". The exponent form starts at 1E+15 and below 0,0001. The choice
// follows the rounded value: 999999999999999.9 has 16 digits, rounds up and so becomes "1E+15".
// Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Werte, ZahlTextFall,
    ::testing::Values(Geschrieben{26192, "26192"}, Geschrieben{-194.4, "-194,4"}, Geschrieben{0.5, "0,5"},
                      Geschrieben{26192 * (5.5 / 100), "1440,56"}, Geschrieben{0.1 + 0.2, "0,3"},
                      Geschrieben{989 * (9.0 / 100), "89,01"}, Geschrieben{0, "0"}, Geschrieben{-0.0, "0"},
                      Geschrieben{98.72, "98,72"}, Geschrieben{1e15, "1E+15"}, Geschrieben{1.5e-5, "1,5E-05"},
                      Geschrieben{-7.56e-5, "-7,56E-05"}, Geschrieben{0.0001, "0,0001"},
                      Geschrieben{999999999999999, "999999999999999"},
                      Geschrieben{999999999999999.9, "1E+15"}, Geschrieben{1.23e100, "1,23E+100"},
                      Geschrieben{437.40 / 12, "36,45"}, Geschrieben{3, "3"}, Geschrieben{0.0067, "0,0067"},
                      Geschrieben{123456.789, "123456,789"}));

struct Waehrung {
    double wert;
    int dezimalen;
    const char* text;
};

class WaehrungFall : public ::testing::TestWithParam<Waehrung> {};

TEST_P(WaehrungFall, SchreibtWaehrung) {
    EXPECT_EQ(waehrungsText(GetParam().wert, GetParam().dezimalen), GetParam().text);
}

// Halves go away from zero (4.5 to 5, -2.5 to -3). The rounding starts from the 15 digits, not
// from the binary value: no double holds 22.275 exactly, but its 15 digits are 22.2750000000000, a
// tie that gives 22,28. A carry can add a digit and a group, as 999999.5 shows, and an amount that
// rounds to zero drops its minus.
INSTANTIATE_TEST_SUITE_P(Werte, WaehrungFall,
                         ::testing::Values(Waehrung{1234.5, 0, "1.235 €"}, Waehrung{-2.5, 0, "-3 €"},
                                           Waehrung{0.125, 2, "0,13 €"}, Waehrung{50000, 0, "50.000 €"},
                                           Waehrung{13096.2469, 0, "13.096 €"}, Waehrung{0, 0, "0 €"},
                                           Waehrung{1234.5, 2, "1.234,50 €"}, Waehrung{82.5, 0, "83 €"},
                                           Waehrung{4.5, 0, "5 €"}, Waehrung{-0.4, 2, "-0,40 €"},
                                           Waehrung{0.5, 2, "0,50 €"}, Waehrung{-1234.56, 2, "-1.234,56 €"},
                                           Waehrung{999.995, 2, "1.000,00 €"}, Waehrung{-0.004, 2, "0,00 €"},
                                           Waehrung{1234567.891, 2, "1.234.567,89 €"},
                                           Waehrung{4.76e-5, 2, "0,00 €"}, Waehrung{22.275, 2, "22,28 €"},
                                           Waehrung{999999.5, 0, "1.000.000 €"}));

// The overload for text reads by the rules of zahlAusText before it formats, so the currency sign
// and the grouping in the input do not matter, and an unreadable text throws instead of being
// passed on.
TEST(WaehrungsText, LiestTextZuerst) {
    EXPECT_EQ(waehrungsText("720,28", 0), "720 €");
    EXPECT_EQ(waehrungsText("2.500,00 €", 2), "2.500,00 €");
    EXPECT_THROW(waehrungsText("abc", 2), KeineZahl);
}

TEST(MusterText, MusterUndDezimalenGebenDasselbe) {
    const std::vector<std::pair<double, const char*>> faelle{{27.632, "27,63"}, {1234567.891, "1.234.567,89"},
                                                             {0, "0,00"},       {-5.5, "-5,50"},
                                                             {29.99, "29,99"},  {1000, "1.000,00"},
                                                             {0.005, "0,01"},   {-999.999, "-1.000,00"}};
    for (const auto& [wert, text] : faelle) {
        EXPECT_EQ(musterText(wert, "##,##0.00"), text) << wert;
        EXPECT_EQ(musterText(wert, 2), text) << wert;
    }
    // The period in the input groups thousands, so this is one thousand and not 1 with three
    // decimals.
    EXPECT_EQ(musterText("1.000", "##,##0.00"), "1.000,00");
    EXPECT_THROW(musterText("x", 2), KeineZahl);
    // A pattern that is not supported is refused with an exception of another type than KeineZahl,
    // so versuche would not swallow it.
    EXPECT_THROW(musterText(1.0, "0.0"), std::invalid_argument);
}

// Rounds towards minus infinity, not towards zero: -2.5 gives -3, where a plain cast to int would
// give -2.
TEST(Ganzzahl, IstDerBoden) {
    EXPECT_EQ(ganzzahl(2.999), 2);
    EXPECT_EQ(ganzzahl(-2.5), -3);
    EXPECT_EQ(ganzzahl(-3), -3);
    EXPECT_EQ(ganzzahl(0.0), 0);
}

// Halves go to the even neighbour here, unlike in the currency form: -2.5 gives -2, while
// waehrungsText shows -3. Values outside the 16 bits stop at the nearest limit instead of wrapping
// around.
TEST(ZuInt16, RundetHalbeZurGeradenZahl) {
    EXPECT_EQ(zuInt16(2.5), 2);
    EXPECT_EQ(zuInt16(3.5), 4);
    EXPECT_EQ(zuInt16(-2.5), -2);
    EXPECT_EQ(zuInt16(2.6), 3);
    EXPECT_EQ(zuInt16(1e9), 32767);
    EXPECT_EQ(zuInt16(-1e9), -32768);
}

// An amount beyond the range of numbers is no unreadable text: a step that skips those must not
// swallow it.
TEST(NichtEndlich, SchreibenScheitertMitZuGross) {
    EXPECT_THROW(zahlText(INFINITY), ZuGross);
    EXPECT_THROW(waehrungsText(NAN, 2), ZuGross);
    EXPECT_THROW(musterText(-INFINITY, 2), ZuGross);
    // versuche swallows KeineZahl, so ZuGross must not be caught along with it.
    EXPECT_THROW(versuche([] { zahlText(NAN); }), ZuGross);
    // The largest doubles round up, in 15 digits, to a text that no longer reads back.
    EXPECT_THROW(waehrungsText(-DBL_MAX, 0), ZuGross);
    // DBL_MAX is about 1.7976931348623157e308. In 15 digits that becomes 1.79769313486232e308,
    // which is more than a double can hold. The next line has the largest 15-digit value that
    // still fits.
    EXPECT_THROW(zahlText(DBL_MAX), ZuGross);
    EXPECT_EQ(zahlText(1.79769313486231e308), "1,79769313486231E+308");
    // The smallest positive double: it must neither vanish to zero when written nor count as out
    // of range when read.
    EXPECT_EQ(zahlAusText(zahlText(4.9e-324)), 4.9e-324);
}

// Every text the system writes reads back to the value it shows.
TEST(Rueckweg, GeschriebeneTexteLesenSichZurueck) {
    std::vector<double> werte{0,       1,          -1,      0.5,       26192,    -194.4,
                              1234.56, 13096.2469, 4.76e-5, 1e15,      1.5e-5,   123456789.125,
                              -0.004,  1e-300,     9.99e14, 0.1 + 0.2, 1e16 + 2, 437.40 / 12};
    // Spreads values over many binary exponents, every third one negative. For i = 3 it is 23757 /
    // 2^3 = 2969.625 with a minus.
    for (int i = 1; i < 2000; ++i)
        werte.push_back(std::ldexp(static_cast<double>(i * 7919 % 100003), -(i % 40)) * (i % 3 ? 1 : -1));
    for (double w : werte) {
        const std::string z = zahlText(w);
        const double zurueck = zahlAusText(z);
        // The texts are compared, not the doubles: 0.1 + 0.2 does not come back as the same
        // double, but "0,3" must give "0,3" again.
        EXPECT_EQ(zahlText(zurueck), z) << w;
        // Rounding to 15 digits shifts a value by at most 5e-15 of its size, so 1e-14 leaves room
        // for that. For 0 the tolerance is 0 and the match must be exact.
        EXPECT_NEAR(zurueck, w, std::abs(w) * 1e-14) << z;
        for (int d : {0, 2}) {
            const std::string wt = waehrungsText(w, d);
            // The decimals cut off here can be the whole amount (-0.004 becomes "0,00 €"), so
            // nearness to w cannot be asked; only a second pass must change nothing.
            EXPECT_EQ(waehrungsText(zahlAusText(wt), d), wt) << w;
            const std::string mt = musterText(w, 2);
            EXPECT_EQ(musterText(zahlAusText(mt), 2), mt) << w;
        }
    }
}

// The 15 digits shown are printf's "%.14e" of the value, exact ties (halves to even) included,
// and the forms written into a reused buffer are the same texts as the string forms.
TEST(FuenfzehnStellen, WiePrintfUndImPufferWieAlsText) {
    // The first two are exact ties in the 15th digit and show halves going to even: ...345.5
    // rounds up to ...346, ...344.5 down to ...344.
    std::vector<double> werte{123456789012345.5,
                              123456789012344.5,
                              0.5,
                              2.5e-8,
                              1e-8,
                              9.999999999999995e14,
                              99999999999999.95,
                              1234.565,
                              0.000123456789012345,
                              437.40 / 12,
                              1e15 - 0.5};
    for (int i = 1; i < 5000; ++i) {
        werte.push_back(std::ldexp(static_cast<double>(i * 7919 % 100003), -(i % 60)) * (i % 3 ? 1 : -1));
        werte.push_back((i * 104729 % 10000019) / 100.0);  // cents
    }
    // One buffer serves all values and all three writers, so remains of a longer text would show
    // up in a shorter one that follows.
    Zahlpuffer puffer;
    for (double w : werte) {
        char ref[40];
        std::snprintf(ref, sizeof ref, "%.14e", w);
        // Compared as numbers, since printf's text has a decimal point and its trailing zeros,
        // which zahlText does not write.
        EXPECT_EQ(zahlAusText(zahlText(w)), std::strtod(ref, nullptr)) << ref;
        EXPECT_EQ(zahlText(w, puffer), zahlText(w)) << w;
        for (int d : {0, 2}) {
            EXPECT_EQ(waehrungsText(w, d, puffer), waehrungsText(w, d)) << w;
            EXPECT_EQ(musterText(w, d, puffer), musterText(w, d)) << w;
        }
    }
}

// The display forms built by hand from printf's "%.14e" digits: positional digits, rounded to
// `dezimalen` halves away from zero, grouped; no "-" before a zero.
std::string gerundetNachPrintf(double w, int dezimalen) {
    char ref[40];
    // Works on the absolute value; the sign is added at the end, once it is known whether any
    // digit is left.
    std::snprintf(ref, sizeof ref, "%.14e", std::fabs(w));
    std::string ziffern;
    for (const char* p = ref; *p != 'e'; ++p)
        if (*p != '.') ziffern += *p;
    const int exponent = std::atoi(std::strchr(ref, 'e') + 1);
    // Digits around the decimal point: 400 places before it, 20 after.
    std::string stellen(420, '0');
    for (std::size_t i = 0; i < ziffern.size(); ++i) {
        // Place 399 is the units digit and 400 the first decimal. For 1234.5 the exponent is 3, so
        // '1' goes to 396, '4' to 399 and '5' to 400. Digits beyond the 20th decimal are left out.
        const int platz = 399 - exponent + static_cast<int>(i);
        if (platz >= 0 && platz < 420) stellen[static_cast<std::size_t>(platz)] = ziffern[i];
    }
    std::string vorn = stellen.substr(0, 400 + static_cast<std::size_t>(dezimalen));
    // The first digit dropped decides alone, which is rounding halves away from zero. It must lie
    // within the 420 places, so `dezimalen` may be 19 at most.
    if (stellen[400 + static_cast<std::size_t>(dezimalen)] >= '5') {
        // The carry runs back over the nines: 999,995 with two decimals becomes 1000,00. It finds
        // a leading zero in time, because a double has at most 309 digits before the point and 400
        // are kept.
        std::size_t i = vorn.size();
        while (i > 0 && vorn[i - 1] == '9') vorn[--i] = '0';
        ++vorn[i - 1];
    }
    std::string ganz = vorn.substr(0, 400);
    // Keeps one zero when all digits are zero: find_first_not_of then returns npos, and the
    // minimum picks size - 1.
    ganz.erase(0, std::min(ganz.find_first_not_of('0'), ganz.size() - 1));
    const std::string bruch = vorn.substr(400);
    std::string aus;
    for (std::size_t i = 0; i < ganz.size(); ++i) {
        // A period goes before a digit when the number of digits still to come, this one included,
        // is a multiple of three.
        if (i > 0 && (ganz.size() - i) % 3 == 0) aus += '.';
        aus += ganz[i];
    }
    if (dezimalen > 0) aus += "," + bruch;
    // Judged after rounding, so -0.004 with two decimals gives "0,00" without a minus.
    const bool null = vorn.find_first_not_of('0') == std::string::npos;
    return (std::signbit(w) && !null ? "-" : "") + aus;
}

// zahlText built by hand from printf's digits, for the plain form (exponents -4 to 14).
std::string zahlTextNachPrintf(double w) {
    // With an exponent of -4 the 15 digits end at the 18th decimal, so 19 decimals lose nothing
    // and no second rounding happens.
    std::string t = gerundetNachPrintf(w, 19);
    std::erase(t, '.');
    while (t.back() == '0') t.pop_back();
    // The comma stops the loop above, so the zeros of a whole number stay: "100,000" shrinks to
    // "100," and then to "100".
    if (t.back() == ',') t.pop_back();
    return t == "-0" ? "0" : t;
}

// Whole-cent amounts, their neighbours a binary place away, sums of them, amounts of a fraction
// of a cent, powers of ten, values of any size and values next to a tie in the 15th digit all
// give printf's digits in every form, with 0, 1 and 2 decimals.
void pruefeLesung(const Zahltext& t, std::size_t& bekannt) {
    // A writer may leave the reading open. Such texts are passed over here, and the count lets the
    // caller demand that enough were told.
    if (!t.gelesen) return;
    ++bekannt;
    const double gelesen = zahlAusText(t.text);
    // Comparing bits also tells 0 from -0, which == would not. A failed ASSERT leaves only this
    // helper; the calling loop goes on.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(gelesen), std::bit_cast<std::uint64_t>(t.wert)) << t.text;
}

TEST(FuenfzehnStellen, BetraegeWiePrintf) {
    std::size_t bekannt = 0, bekanntOhneText = 0;
    std::vector<double> werte{
        0.01,   0.05,  0.995, 9999999999999.99, 999999999999.995, 1e13 - 0.01, 1e13, 0.1 + 0.2,
        2500.0, 405.0, 22.27, 1503.79,          999.995,          0.005,       1e-3};
    // The generator needs a start other than zero: shifts and XOR turn zero into zero forever.
    std::uint64_t x = 88172645463325252ull;
    const auto zufall = [&] {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return x;
    };
    for (int i = 0; i < 25000; ++i) {
        const double stellen = std::pow(10.0, static_cast<double>(zufall() % 16));
        // A random fraction below 1 times a random power of ten, cut to whole cents. Drawing the
        // size first gives small amounts as much weight as large ones.
        const double cent =
            std::floor(static_cast<double>(zufall() % (1ull << 53)) / 9007199254740992.0 * stellen);
        const double w = cent / 100;
        werte.push_back(w);
        werte.push_back(std::nextafter(w, 0.0));
        werte.push_back(std::nextafter(w, 1e300));
        werte.push_back(w + 0.005);
        werte.push_back(w * 0.0975);
        // Seven back from the end is the same sum from the round before, so this is a running
        // total that gathers rounding errors, as adding up a column does. In the first round it is
        // the 0.005 of the list above.
        werte.push_back(w + werte[werte.size() - 7] + 0.07);
        werte.push_back(std::nextafter(w, 0.0) - std::nextafter(0.07, 0.0));
    }
    // Halves of a cent, a tenth and a euro and their neighbours, in every size up to 2^52 cents,
    // where rounding straight from the amount and from its 15 digits part.
    for (int i = 0; i < 20000; ++i) {
        const double stellen = std::pow(10.0, static_cast<double>(zufall() % 17));
        const double cent =
            std::floor(static_cast<double>(zufall() % (1ull << 53)) / 9007199254740992.0 * stellen);
        // These are the ties for two, one and no decimals, the three roundings checked below.
        for (double halb : {0.005, 0.05, 0.5}) {
            const double w = cent / 100 + halb;
            werte.push_back(w);
            werte.push_back(std::nextafter(w, 0.0));
            werte.push_back(std::nextafter(w, 1e300));
            // Moves the value by at least one unit of its 15th digit, so that it no longer shows
            // as a tie.
            werte.push_back(w - w * 1e-14);
            werte.push_back(w + w * 3e-14);
        }
    }
    // From 2^52 on neighbouring doubles are a whole unit apart and cannot hold a half; at 1e15 the
    // exponent form begins.
    for (double w : {0x1p52 / 100, 0x1p52 / 10, 0x1p52, 1e13 - 0.005, 1e13 + 0.005, 1e15 - 0.5, 1e15 + 0.5})
        for (double v : {w, std::nextafter(w, 0.0), std::nextafter(w, 1e300)}) werte.push_back(v);
    for (int i = 0; i < 25000; ++i) {
        // Spreads the values evenly over the powers of ten from 1e-10 to just under 1e16.
        const double w = std::pow(10.0, static_cast<double>(zufall() % 2600000) / 100000.0 - 10);
        werte.push_back(w);
        // Next to a tie: 15 digits and a 5, a binary place to either side.
        const double stelle = std::pow(10.0, std::floor(std::log10(w)) - 14);
        // `stelle` is the weight of the 15th digit, 1e-11 for 1234.5; half of it more lands on the
        // border between two 15-digit values.
        const double halb = (std::floor(w / stelle) + 0.5) * stelle;
        werte.push_back(halb);
        werte.push_back(std::nextafter(halb, 0.0));
        werte.push_back(std::nextafter(halb, 1e300));
    }
    // Just below a power of ten, rounding to 15 digits carries into a new digit and raises the
    // exponent, which must be taken after the rounding.
    for (int e = -9; e <= 15; ++e) {
        const double p = std::pow(10.0, e);
        for (double w : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p - p * 1e-15, p + p * 4e-15})
            werte.push_back(w);
    }
    for (double w : werte) {
        for (double v : {w, -w}) {
            char ref[40];
            std::snprintf(ref, sizeof ref, "%.14e", v);
            ASSERT_EQ(zahlAusText(zahlText(v)), std::strtod(ref, nullptr)) << ref;
            // The exponent comes from printf's rounded text, so a value that rounds up to 1e15 is
            // left out here, as it is written with an exponent.
            if (const int e = std::atoi(std::strchr(ref, 'e') + 1); e >= -4 && e <= 14) {
                ASSERT_EQ(zahlText(v), zahlTextNachPrintf(v)) << ref;
            }
            for (int d : {0, 1, 2}) ASSERT_EQ(musterText(v, d), gerundetNachPrintf(v, d)) << ref << " " << d;
            ASSERT_EQ(waehrungsText(v, 2), gerundetNachPrintf(v, 2) + " \xE2\x82\xAC") << ref;
            // Where a writer tells the reading of its text, it is that of zahlAusText, bit for bit.
            Zahlpuffer p;
            for (const Zahltext& t : {zahlText(v, p)}) pruefeLesung(t, bekannt);
            for (int d : {0, 1, 2}) {
                // Each result is checked before the next call writes into the same buffer.
                pruefeLesung(waehrungsText(v, d, p), bekannt);
                pruefeLesung(musterText(v, d, p), bekannt);
            }
            // So is the reading told without the text, and the text of a form is its writer's.
            for (Textform form : {Textform::zahl, Textform::waehrung0, Textform::waehrung2, Textform::muster2}) {
                const Zahlwert z{form, v};
                const std::string t(text(z, p));
                ASSERT_EQ(t, form == Textform::zahl        ? zahlText(v)
                             : form == Textform::waehrung0 ? waehrungsText(v, 0)
                             : form == Textform::waehrung2 ? waehrungsText(v, 2)
                                                           : musterText(v, 2));
                if (double l = 0; lesung(z, l)) {
                    ++bekanntOhneText;
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(l), std::bit_cast<std::uint64_t>(zahlAusText(t))) << t;
                }
            }
        }
    }
    // Each value could be counted 14 times: two signs and seven texts. Asking for more than 8
    // keeps the test from passing when the writers hardly ever tell a reading. The next line asks
    // for more than 6 of 8, from two signs and four forms.
    EXPECT_GT(bekannt, werte.size() * 8);
    EXPECT_GT(bekanntOhneText, werte.size() * 6);
    // Values without a text have no reading either.
    for (double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        double l = 0;
        EXPECT_FALSE(lesung({Textform::zahl, v}, l));
        EXPECT_FALSE(lesung({Textform::waehrung2, v}, l));
    }
}

// Records the messages instead of showing them, so that a test can look at title, symbol and text.
class Protokoll : public Meldungsport {
public:
    std::vector<Meldung> gezeigt;
    void zeige(const Meldung& m) override { gezeigt.push_back(m); }
};

TEST(Meldung, OhneTitelTraegtDenProgrammtitel) {
    Protokoll p;
    meldung(p, "Bitte geben Sie eine gültige Zahl ein", symbolFehler, "Fehler bei der Eingabe");
    meldung(p, "Hallo", symbolKeins);
    ASSERT_EQ(p.gezeigt.size(), 2u);
    EXPECT_EQ(p.gezeigt[0].titel, "Fehler bei der Eingabe");
    EXPECT_EQ(p.gezeigt[0].symbol, 16);
    EXPECT_EQ(p.gezeigt[1].titel, "Quorvel");
    EXPECT_EQ(p.gezeigt[1].symbol, 0);
    EXPECT_EQ(p.gezeigt[1].text, "Hallo");
}

// The result tells whether the step ran to its end. On KeineZahl the rest of the step is skipped,
// so `danach` stays 0; an exception of another type passes through to the caller.
TEST(Versuche, SchlucktNurKeineZahl) {
    int danach = 0;
    EXPECT_FALSE(versuche([&] {
        zahlAusText("x");
        danach = 1;
    }));
    EXPECT_EQ(danach, 0);
    EXPECT_TRUE(versuche([&] { danach = 2; }));
    EXPECT_EQ(danach, 2);
    EXPECT_THROW(versuche([] { throw std::logic_error("anders"); }), std::logic_error);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// The largest 64-bit count guards against a detour through double, which would round it to 2^64
// and end in 616.
TEST(Anzahl, MitTausenderpunktenGenau) {
    const std::vector<std::pair<std::uint64_t, std::string>> faelle{
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {10'000'001, "10.000.001"},
        {18'446'744'073'709'551'615u, "18.446.744.073.709.551.615"},
    };
    for (const auto& [n, text] : faelle) EXPECT_EQ(anzahlText(n), text) << n;
}

}  // namespace
}  // namespace quorvel
