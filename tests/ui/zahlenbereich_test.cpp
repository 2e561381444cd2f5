// Inputs whose amounts leave the range of numbers: every window stops the computation, empties
// all its results and says so once; ordinary inputs afterwards compute as before.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/katalog.h"
#include "ui/protokoll.h"

namespace quorvel {
namespace {

// Inputs as quorvel-rechner takes them: NAME=TEXT types and leaves the field, NAME:EINTRAG picks
// an entry, NAME alone selects an option button.
class Fall {
public:
    // The kennung must be one the catalogue knows, because the lookup result is dereferenced at
    // once.
    explicit Fall(std::string_view kennung) : fenster_(findeFensterart(kennung)->oeffnen(ui)) {}

    // Splits at the first '=' or ':' only, so a value may itself contain either sign. "Text1=2500"
    // gives the name Text1 and the value 2500; "Option8" has no separator, so the whole string is
    // the name. Inputs are applied in list order.
    void gib(const std::vector<std::string>& eingaben) {
        for (const std::string& e : eingaben) {
            const auto trenner = e.find_first_of("=:");
            const std::string name = e.substr(0, trenner);
            if (trenner == std::string::npos) {
                fenster_->waehleOption(name);
            } else if (e[trenner] == '=') {
                fenster_->tippe(name, e.substr(trenner + 1));
                fenster_->fokusVerloren(name);
            } else {
                fenster_->waehleEintrag(name, e.substr(trenner + 1));
            }
        }
    }
    void berechnen() { fenster_->klick(fenster_->berechnenKnopf()); }

    // Returns the texts in the order of the window's own result rows; Grenzfall::danach has to
    // list its amounts in that same order.
    std::vector<std::string> ergebnisse() const {
        std::vector<std::string> s;
        for (const Fenster::Ergebniszeile& z : fenster_->ergebnisse())
            s.push_back(fenster_->felder().text(z.feld));
        return s;
    }

    // Must stay declared above fenster_: the constructor hands it to the new window, and members
    // are built in declaration order and destroyed in reverse, so it also outlives the window.
    Protokoll ui;

private:
    std::unique_ptr<Fenster> fenster_;
};

const std::vector<std::string> lohnsteuer2004{"Text1=2500",        "Combo1:Monat", "Combo2:eins",
                                              "Combo3:allgemeine", "Combo4:0.0",   "Combo5:9%"};
const std::vector<std::string> lohnsteuerAb2005{"Text1=2500",        "Combo10:Monat", "Combo9:eins",
                                                "Combo8:allgemeine", "Combo7:0.0",    "Combo6:9%",
                                                "Combo11:nein",      "Combo12:nein",  "Option8"};

// One row drives one test run. name becomes part of the test's name, so it must be unique and
// consist of letters, digits or underscores. An empty danach skips the check against fixed
// figures; the last run is still compared with the first one.
struct Grenzfall {
    const char* name;
    const char* kennung;
    std::vector<std::string> gewoehnlich;  // computes ordinary figures
    std::string riesig;                    // one more input that takes the amounts out of range
    std::string zurueck;                   // an ordinary input again
    std::vector<std::string> danach;       // the results it must show
};

// GoogleTest finds this through the namespace of Grenzfall and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const Grenzfall& f, std::ostream* os) { *os << f.name; }

// A 1 with 306 zeros, the same number as 1E+306 but written without an exponent. It must be
// defined above grenzfaelle, as these objects are initialised from top to bottom.
const std::string dreihundertsechsNullen = "1" + std::string(306, '0');

// zurueck refills the field that riesig filled, except in the Kirchensteuercode row, where picking
// the Combo5 entry again has to bring the figures back. The 2004 figures hang together: 416,58 +
// 22,91 + 37,49 = 476,98; with 532,50 that makes 1.009,48, which leaves 1.490,52 of 2500.
const Grenzfall grenzfaelle[] = {
    {"Lohnsteuer2004Krankenkassensatz",
     "lohnsteuer2004",
     lohnsteuer2004,
     "Text7=1E+306",
     "Text7=14,9",
     {"416,58 €", "22,91 €", "37,49 €", "476,98 €", "243,75 €", "186,25 €", "21,25 €", "81,25 €", "532,50 €",
      "1.009,48 €", "1.490,52 €"}},
    {"Lohnsteuer2004SatzOhneExponent",
     "lohnsteuer2004",
     lohnsteuer2004,
     "Text7=" + dreihundertsechsNullen,
     "Text7=14,9",
     {"416,58 €", "22,91 €", "37,49 €", "476,98 €", "243,75 €", "186,25 €", "21,25 €", "81,25 €", "532,50 €",
      "1.009,48 €", "1.490,52 €"}},
    {"Lohnsteuer2004Monatslohn",
     "lohnsteuer2004",
     lohnsteuer2004,
     "Text1=1E+306",
     "Text1=2500",
     {"416,58 €", "22,91 €", "37,49 €", "476,98 €", "243,75 €", "186,25 €", "21,25 €", "81,25 €", "532,50 €",
      "1.009,48 €", "1.490,52 €"}},
    {"Lohnsteuer2004SonstigeBezuege",
     "lohnsteuer2004",
     lohnsteuer2004,
     "Text13=1E+308",
     "Text13=0",
     {"416,58 €", "22,91 €", "37,49 €", "476,98 €", "243,75 €", "186,25 €", "21,25 €", "81,25 €", "532,50 €",
      "1.009,48 €", "1.490,52 €"}},
    {"Lohnsteuer2004Freibetrag",
     "lohnsteuer2004",
     lohnsteuer2004,
     "Text11=-1E+308",
     "Text11=0",
     {"416,58 €", "22,91 €", "37,49 €", "476,98 €", "243,75 €", "186,25 €", "21,25 €", "81,25 €", "532,50 €",
      "1.009,48 €", "1.490,52 €"}},
    {"Lohnsteuer2004Kirchensteuercode",
     "lohnsteuer2004",
     lohnsteuer2004,
     "Text6=1E+306",
     "Combo5:9%",
     {"416,58 €", "22,91 €", "37,49 €", "476,98 €", "243,75 €", "186,25 €", "21,25 €", "81,25 €", "532,50 €",
      "1.009,48 €", "1.490,52 €"}},
    {"Lohnsteuer2005Monatslohn",
     "lohnsteuer2005",
     lohnsteuerAb2005,
     "Text1=1E+306",
     "Text1=2500",
     {"405,00 €", "22,27 €", "36,44 €", "463,71 €", "243,75 €", "186,25 €", "21,25 €", "81,25 €", "532,50 €",
      "996,21 €", "1.503,79 €"}},
    {"Lohnsteuer2006Monatslohn", "lohnsteuer2006", lohnsteuerAb2005, "Text1=1E+306", "Text1=2500", {}},
    {"EinkommensteuerZvE",
     "einkommensteuer",
     {"Text1=100000", "Option5", "Option3"},
     "Text1=1E+308",
     "Text1=100000",
     {"26.192 €", "1.441 €", "2.357 €", "29.990 €", "29,99"}},
    // Its 15 digits round up beyond the largest number: the text would not read back.
    {"EinkommensteuerGroessterBetrag",
     "einkommensteuer",
     {"Text1=100000", "Option4", "Option3"},
     "Text1=-1,7976931348623157E+308",
     "Text1=100000",
     {}},
    {"RenteFreieJahre", "rente", {"Text1=2000", "Text3=5"}, "Text3=1E+308", "Text3=5", {}},
    // Leaving the income field tidies it into whole euros; this amount cannot be shown, so it
    // stays as typed until the computation says why.
    {"RenteGroessterBetrag",
     "rente",
     {"Text1=2000", "Text3=5"},
     "Text1=-1,7976931348623157E+308",
     "Text1=2000",
     {}},
};

class Zahlenbereich : public testing::TestWithParam<Grenzfall> {};

TEST_P(Zahlenbereich, LeertAlleErgebnisseMitEinerMeldungUndRechnetDanachWieZuvor) {
    const Grenzfall& c = GetParam();
    Fall fall(c.kennung);
    fall.gib(c.gewoehnlich);
    fall.berechnen();
    ASSERT_TRUE(fall.ui.meldungen.empty());
    const std::vector<std::string> vorher = fall.ergebnisse();
    // A result already empty here would make the later check for emptied results prove nothing.
    for (const std::string& e : vorher) ASSERT_FALSE(e.empty());
    if (!c.danach.empty()) {
        ASSERT_EQ(vorher, c.danach);
    }

    // Only one input changes. The message count below covers both leaving the field and the
    // computation, so a second message from either step fails the test.
    fall.gib({c.riesig});
    fall.berechnen();
    EXPECT_EQ(fall.ergebnisse(), std::vector<std::string>(vorher.size(), ""));
    ASSERT_EQ(fall.ui.meldungen.size(), 1u);
    EXPECT_EQ(fall.ui.meldungen[0].text, "Die Eingaben ergeben Beträge, die zu groß zum Rechnen sind.");
    EXPECT_EQ(fall.ui.meldungen[0].titel, "Fehler bei der Eingabe");
    EXPECT_EQ(fall.ui.meldungen[0].symbol, symbolFehler);

    // Otherwise the message just checked would still be in the log and fail the check below. The
    // window itself is kept, so anything left over from the stopped computation would show in the
    // final comparison.
    fall.ui.meldungen.clear();
    fall.gib({c.zurueck});
    fall.berechnen();
    EXPECT_TRUE(fall.ui.meldungen.empty());
    EXPECT_EQ(fall.ergebnisse(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Grenzen, Zahlenbereich, testing::ValuesIn(grenzfaelle),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
