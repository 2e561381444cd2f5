#include "lohnsteuer/gehaltsrechner.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "numfmt/zahlen.h"

namespace quorvel::lohnsteuer {
namespace {

// The fields of a wage-tax window as a computation finds them: a monthly wage of 2500, class 1,
// general table, no children, church tax 9 %, rate 14.9, West, not over 64, no mini-job, not
// childless, not Saxony, every amount 0.
class Lauf : public ::testing::Test {
protected:
    Felder f = [] {
        Felder felder;
        for (int i = 1; i <= 30; ++i) felder.anlegen("Text" + std::to_string(i), {});
        return felder;
    }();
    Engine2004 e2004{f};
    Engine2005 e2005{f};
    Engine2006 e2006{f};

    void SetUp() override {
        for (auto [name, text] : std::array<std::pair<const char*, const char*>, 18>{{{"Text1", "2500"},
                                                                                      {"Text2", "2"},
                                                                                      {"Text3", "1"},
                                                                                      {"Text4", "0"},
                                                                                      {"Text5", "0"},
                                                                                      {"Text6", "9"},
                                                                                      {"Text7", "14,9"},
                                                                                      {"Text8", "0"},
                                                                                      {"Text9", "0"},
                                                                                      {"Text10", "0"},
                                                                                      {"Text11", "0"},
                                                                                      {"Text12", "0"},
                                                                                      {"Text13", "0"},
                                                                                      {"Text26", "0"},
                                                                                      {"Text27", "0"},
                                                                                      {"Text28", "0"},
                                                                                      {"Text29", "12"},
                                                                                      {"Text30", "0"}}})
            f.setze(name, text);
    }

    void setze(std::string_view name, std::string text) { f.setze(name, std::move(text)); }
    double zahl(std::string_view name) const { return f.zahl(name); }

    // Runs the payroll run of the year; the field named by a failure, if any.
    std::optional<std::string> rechne(int jahr) {
        if (jahr == 2004) return Gehaltsrechner(f, e2004);
        try {
            if (jahr == 2005) Gehaltsrechner(f, e2005);
            if (jahr == 2006) Gehaltsrechner2006(f, e2006);
        } catch (const KeineZahl& k) {
            return k.feld();
        } catch (const OhneEintrag& o) {
            return "Eintrag " + o.feld();
        }
        return std::nullopt;
    }

    // The annual results of one engine call at the given annual wage, as the run would make it.
    Jahresergebnis jahr2006(double jahreslohn, double zkf) {
        double kv = 14.9, jfreib = 0;
        return e2006.Steuerberechnung(jahreslohn, 1, 0, 1, zkf, jahreslohn, 0, kv, 9, jfreib);
    }
};

constexpr std::array<const char*, 11> ergebnisfelder{"Text14", "Text15", "Text16", "Text17",
                                                     "Text18", "Text19", "Text20", "Text21",
                                                     "Text22", "Text24", "Text25"};

TEST_F(Lauf, Monatsbeispiel2005) {
    ASSERT_EQ(rechne(2005), std::nullopt);
    // 437.40 / 12 · 100 falls a little short of 3645 in doubles and is cut to 3644.
    const std::array<std::pair<const char*, const char*>, 9> erwartet{{{"Text14", "405"},
                                                                       {"Text15", "22,27"},
                                                                       {"Text16", "36,44"},
                                                                       {"Text17", "243,75"},
                                                                       {"Text18", "186,25"},
                                                                       {"Text19", "21,25"},
                                                                       {"Text20", "81,25"},
                                                                       {"Text21", "996,21"},
                                                                       {"Text22", "1503,79"}}};
    for (auto [feld, text] : erwartet) EXPECT_EQ(f.text(feld), text) << feld;
    // The totals are the window's business in 2005.
    EXPECT_EQ(f.text("Text24"), "");
    EXPECT_EQ(f.text("Text25"), "");
}

TEST_F(Lauf, Monat2004Und2006) {
    ASSERT_EQ(rechne(2004), std::nullopt);
    EXPECT_EQ(f.text("Text14"), "416,58");  // 4999 / 12
    EXPECT_EQ(f.text("Text21"), "1009,48");
    EXPECT_EQ(f.text("Text24"), "");

    ASSERT_EQ(rechne(2006), std::nullopt);
    // The wage tax in grouped form; the totals are formed by the run itself.
    EXPECT_EQ(f.text("Text14"), "402,00");
    EXPECT_EQ(f.text("Text15"), "22,11");
    EXPECT_EQ(f.text("Text16"), "36,18");
    EXPECT_EQ(f.text("Text24"), "460,29");
    EXPECT_NEAR(zahl("Text25"), 555.0014874, 1e-6);
    EXPECT_DOUBLE_EQ(zahl("Text21"), zahl("Text24") + zahl("Text25"));
}

// Pension payments contained in the wage: 2005 reads them with the months they are paid in
// (Text29), and Text30 only as a number; 2004 reads Text12 in its allowance routine.
struct Versorgungslauf {
    const char* name;
    int jahr;
    std::vector<std::pair<const char*, const char*>> eingaben;
    std::array<const char*, 9> erwartet;  // Text14 to Text22
};

void PrintTo(const Versorgungslauf& v, std::ostream* os) { *os << v.name; }

class VersorgungImLauf : public Lauf, public ::testing::WithParamInterface<Versorgungslauf> {};

TEST_P(VersorgungImLauf, MindertDieLohnsteuer) {
    const Versorgungslauf& v = GetParam();
    for (auto [feld, text] : v.eingaben) setze(feld, text);
    ASSERT_EQ(rechne(v.jahr), std::nullopt);
    const std::array<const char*, 9> felder{"Text14", "Text15", "Text16", "Text17", "Text18",
                                            "Text19", "Text20", "Text21", "Text22"};
    for (std::size_t i = 0; i < felder.size(); ++i) EXPECT_EQ(f.text(felder[i]), v.erwartet[i]) << felder[i];
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, VersorgungImLauf,
    ::testing::Values(
        // 12000 a year: allowance 3000, W 102, Z 6 · 75; x1 27000 - 2983 - 450 - 102 = 23465, tax 3823
        Versorgungslauf{
            "SechsMonate2005",
            2005,
            {{"Text28", "1000"}, {"Text29", "6"}, {"Text30", "500"}},
            {"318,58", "17,52", "28,67", "243,75", "186,25", "21,25", "81,25", "897,27", "1602,73"}},
        // Z 12 · 75 = 900: x1 23015, tax 3693
        Versorgungslauf{
            "ZwoelfMonate2005",
            2005,
            {{"Text28", "1000"}, {"Text29", "12"}, {"Text30", "0"}},
            {"307,75", "16,92", "27,69", "243,75", "186,25", "21,25", "81,25", "884,86", "1615,14"}},
        // The whole wage a pension: class 4 gets the flat 36, VSP0 2027 + 36; x1 23935
        Versorgungslauf{
            "GanzerLohnKlasse4_2005",
            2005,
            {{"Text3", "4"}, {"Text28", "2500"}, {"Text30", "250"}},
            {"329,91", "18,14", "29,69", "243,75", "186,25", "21,25", "81,25", "910,24", "1589,76"}},
        // allowance 2400: x1 30000 - 2400 - 2957 = 24643, tax 4255
        Versorgungslauf{
            "Bezuege2004",
            2004,
            {{"Text12", "500"}},
            {"354,58", "19,5", "31,91", "243,75", "186,25", "21,25", "81,25", "938,49", "1561,51"}}),
    [](const auto& info) { return std::string(info.param.name); });

// 2006 adds a small amount per period before the period wage becomes an annual wage; the
// pension contribution of the period, 9.75 % of it, shows the addend exactly.
struct Zeitraumfall {
    const char* name;
    const char* code;
    double lohn;
    double zuschlag;
};

class Zeitraumzuschlag : public Lauf, public ::testing::WithParamInterface<Zeitraumfall> {};

TEST_P(Zeitraumzuschlag, GehtInDenJahreslohnEin) {
    const Zeitraumfall& z = GetParam();
    setze("Text2", z.code);
    setze("Text1", zahlText(z.lohn));
    ASSERT_EQ(rechne(2006), std::nullopt);
    EXPECT_NEAR(zahl("Text17"), 0.0975 * (z.lohn + z.zuschlag), 1e-9);
    // Neither 2004 nor 2005 knows the addend.
    ASSERT_EQ(rechne(2005), std::nullopt);
    EXPECT_NEAR(zahl("Text17"), 0.0975 * z.lohn, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Zeitraumzuschlag,
                         ::testing::Values(Zeitraumfall{"Jahr", "1", 30000, 0},
                                           Zeitraumfall{"Monat", "2", 2500, 0.0067},
                                           Zeitraumfall{"Woche", "3", 580, 0.0089},
                                           Zeitraumfall{"Tag", "4", 80, 0.0056},
                                           Zeitraumfall{"OhneCode", "0", 30000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lauf, Zuschlag2006GenauImJahreslohn) {
    ASSERT_EQ(rechne(2006), std::nullopt);
    // (2500 + 0.0067) · 12 = 30000.0804 reaches the contributions unrounded.
    EXPECT_NEAR(zahl("Text17") * 12, 0.0975 * 30000.0804, 1e-9);
}

// The tax that the other payments cause belongs wholly to this month.
TEST_F(Lauf, SonstigeBezuegeFallenGanzInDenMonat) {
    // 16200 a year without and 20000 with them: 995.00 / 4.60 / 89.55 and 2063.00 / 113.46 / 185.67.
    setze("Text1", "1350");
    setze("Text13", "3800");
    ASSERT_EQ(rechne(2005), std::nullopt);
    EXPECT_EQ(f.text("Text14"), "1150,91");  // 1068 + 995 / 12
    EXPECT_EQ(f.text("Text15"), "109,24");   // 108.86 + 4.60 / 12
    EXPECT_EQ(f.text("Text16"), "103,58");   // 96.12 + 89.55 / 12
    EXPECT_EQ(f.text("Text17"), "502,125");  // 1950 - 1579.5 + 1579.5 / 12
    EXPECT_NEAR(zahl("Text22"), 1350 + 3800 - zahl("Text21"), 1e-9);
}

TEST_F(Lauf, WochenlohnsteuerMit360DurchSiebenWochenGeschnitten) {
    // Annual wage tax 3000, then 3007: 58.333… and 58.469… a week, cut to cents.
    setze("Text2", "3");
    setze("Text1", "457,05");
    ASSERT_EQ(rechne(2005), std::nullopt);
    EXPECT_EQ(f.text("Text14"), "58,33");
    setze("Text1", "457,53");
    ASSERT_EQ(rechne(2005), std::nullopt);
    EXPECT_EQ(f.text("Text14"), "58,46");
}

TEST_F(Lauf, Jahr2006NimmtSonstigeBezuegeInDenJahreslohn) {
    setze("Text2", "1");
    setze("Text1", "35000");
    ASSERT_EQ(rechne(2006), std::nullopt);
    std::array<std::string, ergebnisfelder.size()> gemeinsam;
    for (std::size_t i = 0; i < ergebnisfelder.size(); ++i) gemeinsam[i] = f.text(ergebnisfelder[i]);

    setze("Text1", "30000");
    setze("Text13", "5000");
    ASSERT_EQ(rechne(2006), std::nullopt);
    // Both passes are equal, so nothing is charged apart, and the payments still count in the net wage.
    for (std::size_t i = 0; i < ergebnisfelder.size(); ++i)
        EXPECT_EQ(f.text(ergebnisfelder[i]), gemeinsam[i]) << ergebnisfelder[i];
    EXPECT_NEAR(zahl("Text22"), 35000 - zahl("Text21"), 1e-9);
}

TEST_F(Lauf, Zuschlaege2006AusDerLohnsteuerDerSonstigenBezuege) {
    // With a child the surcharge and church tax of the year follow a smaller base, so the
    // shares of the wage-tax difference differ from the difference of the two passes.
    setze("Text5", "1");
    setze("Text13", "5000");
    ASSERT_EQ(rechne(2006), std::nullopt);
    const double jahreslohn = (2500 + 0.0067) * 12;
    const Jahresergebnis ohne = jahr2006(jahreslohn, 1), mit = jahr2006(jahreslohn + 5000, 1);
    const double dL = mit.steuer.lohnsteuer - ohne.steuer.lohnsteuer;
    ASSERT_GT(dL, 0);
    const double soli = ganzzahl((dL * 0.055 + ohne.steuer.soli / 12) * 100) / 100;
    const double kist = ganzzahl((dL * 9 * 0.01 + ohne.steuer.kirchensteuer / 12) * 100) / 100;
    EXPECT_DOUBLE_EQ(zahl("Text15"), soli);
    EXPECT_DOUBLE_EQ(zahl("Text16"), kist);
    EXPECT_GT(std::abs(soli - (mit.steuer.soli - ohne.steuer.soli + ohne.steuer.soli / 12)), 1);
}

// The mini-job branch (2004, 2005) charges contributions on the sliding-zone base of the wage
// without the other payments; the test is on the gross wage with them.
struct Minijobfall {
    const char* name;
    int jahr;
    const char* lohn;
    const char* sonstige;
    const char* code;
    bool zweig;
};

class MinijobLauf : public Lauf, public ::testing::WithParamInterface<Minijobfall> {};

TEST_P(MinijobLauf, GrenzeUndGrundlage) {
    const Minijobfall& m = GetParam();
    setze("Text2", "1");
    setze("Text1", m.lohn);
    setze("Text13", m.sonstige);
    setze("Text10", m.code);
    ASSERT_EQ(rechne(m.jahr), std::nullopt);
    const double lohn = zahlAusText(m.lohn), brutto = lohn + zahlAusText(m.sonstige);
    const double basis = m.zweig ? e2005.minijob(lohn, 1) : brutto;
    EXPECT_NEAR(zahl("Text17"), 0.195 * basis / 2, 1e-9);
    EXPECT_NEAR(zahl("Text20"), 0.065 * basis / 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, MinijobLauf,
    ::testing::Values(Minijobfall{"Unter9600", 2005, "9599,99", "0", "1", true},
                      Minijobfall{"Genau9600", 2005, "9600", "0", "1", false},
                      Minijobfall{"MitSonstigenUnter9600", 2005, "9000", "599,99", "1", true},
                      Minijobfall{"MitSonstigenGenau9600", 2005, "9000", "600", "1", false},
                      Minijobfall{"Nein", 2005, "7200", "0", "0", false},
                      Minijobfall{"Unter9600_2004", 2004, "9599,99", "0", "1", true},
                      Minijobfall{"Genau9600_2004", 2004, "9600", "0", "1", false},
                      // An unset code lets the branch run whatever the wage: 0 above 9600.
                      Minijobfall{"OhneCode_2004", 2004, "30000", "0", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lauf, NettolohnIstLohnPlusSonstigeMinusAbzuege) {
    setze("Text13", "1234,56");
    for (int jahr : {2004, 2005, 2006})
        for (const char* code : {"1", "2", "3", "4"}) {
            setze("Text2", code);
            ASSERT_EQ(rechne(jahr), std::nullopt);
            EXPECT_NEAR(zahl("Text22"), 2500 + 1234.56 - zahl("Text21"), 1e-9) << jahr << " " << code;
        }
}

// 2005 and 2006 stop at the first field that holds no number and write nothing.
struct Abbruchfall {
    const char* name;
    int jahr;
    const char* feld;
    const char* text;
};

class Abbruch : public Lauf, public ::testing::WithParamInterface<Abbruchfall> {};

TEST_P(Abbruch, NenntDasFeldUndSchreibtNichts) {
    const Abbruchfall& a = GetParam();
    for (const char* feld : ergebnisfelder) setze(feld, "alt");
    setze(a.feld, a.text);
    EXPECT_EQ(rechne(a.jahr), a.feld);
    for (const char* feld : ergebnisfelder) EXPECT_EQ(f.text(feld), "alt") << feld;
}

INSTANTIATE_TEST_SUITE_P(Faelle, Abbruch,
                         ::testing::Values(
                             // read and never used
                             Abbruchfall{"Text30", 2005, "Text30", "x"},
                             Abbruchfall{"Kinder", 2005, "Text5", ""},
                             Abbruchfall{"StartcodeOst", 2005, "Text8", "Text8"},
                             // read late, after both engine passes
                             Abbruchfall{"Minijob", 2005, "Text10", "Text10"},
                             // read by the engine itself
                             Abbruchfall{"Sachsen", 2005, "Text27", ""},
                             Abbruchfall{"Versorgung", 2005, "Text28", "abc"},
                             Abbruchfall{"Kinderlos2006", 2006, "Text26", ""},
                             Abbruchfall{"Minijob2006", 2006, "Text10", "Text10"},
                             Abbruchfall{"Sonstige2006", 2006, "Text13", "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lauf, Lauf2004NimmtEigeneUnlesbareFelderAlsNull) {
    ASSERT_EQ(rechne(2004), std::nullopt);
    const std::string lohnsteuer = f.text("Text14");
    // No children and no other payments, as with "0".
    setze("Text5", "");
    setze("Text13", "abc");
    setze("Text7", "abc");
    ASSERT_EQ(rechne(2004), std::nullopt);
    EXPECT_EQ(f.text("Text14"), lohnsteuer);
    EXPECT_EQ(f.text("Text18"), "0");  // rate 0: no health insurance
    EXPECT_EQ(f.text("Text19"), "0");
    EXPECT_EQ(f.text("Text17"), "243,75");
    EXPECT_EQ(f.text("Text22"), zahlText(2500 - zahl("Text21")));
}

TEST_F(Lauf, Lauf2004GehtUeberFehlendeJahresroutinenHinweg) {
    // A failed allowance routine leaves the reduced wage unset: no tax, the contributions of the
    // gross wage. A failed Steuerberechnung leaves both of its results unset.
    const std::array<const char*, 9> ohneFreibetraege{"0",     "0",     "0",     "243,75", "186,25",
                                                      "21,25", "81,25", "532,5", "1967,5"};
    const std::array<const char*, 9> ohneSteuerberechnung{"0", "0", "0", "0", "0", "0", "0", "0", "2500"};
    for (auto [feld, erwartet] :
         {std::pair{"Text12", ohneFreibetraege}, std::pair{"Text11", ohneSteuerberechnung},
          std::pair{"Text9", ohneFreibetraege}}) {
        SetUp();
        for (const char* e : ergebnisfelder) setze(e, "alt");
        setze(feld, "abc");
        EXPECT_EQ(rechne(2004), feld);
        // Every field the run writes is written.
        const std::array<const char*, 9> geschrieben{"Text14", "Text15", "Text16", "Text17", "Text18",
                                                     "Text19", "Text20", "Text21", "Text22"};
        for (std::size_t i = 0; i < geschrieben.size(); ++i)
            EXPECT_EQ(f.text(geschrieben[i]), erwartet[i]) << feld << " " << geschrieben[i];
    }
    // The first failure is the one reported.
    SetUp();
    setze("Text9", "");
    setze("Text11", "");
    EXPECT_EQ(rechne(2004), "Text9");
}

// A code typed into a covered code field may have no table row: the run fails at that field
// like at a text that is no number (2005, 2006 stop, 2004 goes on and names it).
TEST_F(Lauf, CodeOhneTabellenzeileNenntSeinFeld) {
    struct Fall {
        int jahr;
        const char* feld;
        const char* text;
        const char* gemeldet;
    };
    for (const Fall& c :
         {Fall{2004, "Text3", "7", "Text3"}, Fall{2005, "Text3", "7", "Eintrag Text3"},
          Fall{2005, "Text3", "2,5", "Eintrag Text3"}, Fall{2006, "Text3", "-1", "Eintrag Text3"},
          Fall{2006, "Text9", "17", "Eintrag Text9"}}) {
        SetUp();
        for (const char* e : ergebnisfelder) setze(e, "alt");
        setze(c.feld, c.text);
        EXPECT_EQ(rechne(c.jahr), c.gemeldet) << c.jahr << " " << c.feld << "=" << c.text;
        // 2005 and 2006 write nothing; 2004 writes every field it writes.
        EXPECT_EQ(f.text("Text14") == "alt", c.jahr != 2004) << c.jahr << " " << c.feld;
    }
}

TEST_F(Lauf, KrankenversicherungssatzGiltInBeidenDurchgaengen) {
    // The engine divides the rate it is given; the second pass and the mini-job call must see it as typed.
    setze("Text13", "1000");
    ASSERT_EQ(rechne(2005), std::nullopt);
    // 14.9 / 2 % of 30000 spread over the year, plus the share of 1000 in full.
    EXPECT_NEAR(zahl("Text18"), 0.149 / 2 * 31000 - 0.149 / 2 * 30000 + 0.149 / 2 * 30000 / 12, 1e-9);
    setze("Text2", "1");
    setze("Text1", "7200");
    setze("Text13", "0");
    setze("Text10", "1");
    ASSERT_EQ(rechne(2005), std::nullopt);
    EXPECT_NEAR(zahl("Text18"), 0.149 / 2 * e2005.minijob(7200, 1), 1e-9);
}

// The field the windows ask for before a run is the one the run itself stops at: each field in
// turn holds no number, then each together with every field after it, and none.
TEST_F(Lauf, ersteKeineZahlIstDasFeldDesAbbruchs) {
    const Lohnfelder lf(f);
    const std::vector<std::string> felder2005{"Text1",  "Text2",  "Text3",  "Text4", "Text5",
                                              "Text6",  "Text7",  "Text8",  "Text9", "Text11",
                                              "Text28", "Text29", "Text30", "Text13"};
    const std::vector<std::string> felder2006{"Text1", "Text2", "Text3", "Text4",  "Text5", "Text6",
                                              "Text7", "Text8", "Text9", "Text11", "Text13"};
    for (int jahr : {2005, 2006}) {
        const auto& felder = jahr == 2005 ? felder2005 : felder2006;
        const auto erste = [&] {
            const Griff g = jahr == 2005 ? ersteKeineZahl2005(f, lf) : ersteKeineZahl2006(f, lf);
            return g.gueltig() ? std::optional<std::string>(f.name(g)) : std::nullopt;
        };
        for (std::size_t i = 0; i < felder.size(); ++i) {
            for (bool dahinter : {false, true}) {
                SetUp();
                for (std::size_t j = i; j < (dahinter ? felder.size() : i + 1); ++j) setze(felder[j], "x");
                EXPECT_EQ(erste(), felder[i]) << jahr << " " << felder[i];
                EXPECT_EQ(erste(), rechne(jahr)) << jahr << " " << felder[i];
            }
        }
        SetUp();
        EXPECT_EQ(erste(), std::nullopt) << jahr;
        EXPECT_EQ(rechne(jahr), std::nullopt) << jahr;
    }
}

}  // namespace
}  // namespace quorvel::lohnsteuer
