// A window's inputs taken as a list of inputs give a fresh window the same computation.

#include "auswertung/fall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quorvel {
namespace {

struct Wiedergabe {
    std::string kennung;
    std::vector<std::string> eingaben;
};

class EingabenVon : public ::testing::TestWithParam<Wiedergabe> {};

// Every text and option of a fresh window given eingabenVon(window) equals the window's own,
// after both have computed.
TEST_P(EingabenVon, GebenEinemFrischenFensterDieselbeRechnung) {
    const Fensterart* art = findeFensterart(GetParam().kennung);
    ASSERT_NE(art, nullptr);
    const std::unique_ptr<Gerechnet> vorher = rechne({art, GetParam().eingaben});
    const std::vector<std::string> abgelesen = eingabenVon(*vorher->fenster);
    const std::unique_ptr<Gerechnet> nachher = rechne({art, abgelesen});
    const Felder& a = vorher->fenster->felder();
    const Felder& b = nachher->fenster->felder();
    for (const Steuerelement& e : vorher->fenster->beschreibung().elemente) {
        SCOPED_TRACE(std::string(e.name));
        if (e.art == Art::Option) {
            EXPECT_EQ(a.option(e.name), b.option(e.name));
        } else if (e.art == Art::TextBox || e.art == Art::ComboBox || e.art == Art::Label) {
            EXPECT_EQ(a.text(e.name), b.text(e.name));
        }
    }
    ASSERT_EQ(vorher->protokoll.meldungen.size(), nachher->protokoll.meldungen.size());
    // Every pick and option given shows up again, and every text box typed into (with the text
    // the window shows now, which after a computation is the currency form).
    for (const std::string& e : GetParam().eingaben) {
        const std::string name = e.substr(0, e.find('='));
        EXPECT_TRUE(std::any_of(abgelesen.begin(), abgelesen.end(), [&](const std::string& a) {
            return a == e || a.starts_with(name + "=");
        })) << e;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fenster, EingabenVon,
    ::testing::Values(
        Wiedergabe{"lohnsteuer2006",
                   {"Combo10:Woche", "Combo9:drei", "Combo8:besondere", "Combo7:1.5", "Combo6:8%",
                    "Combo11:ja", "Combo12:nein", "Option8", "Option9", "Option12", "Text7=13,8",
                    "Text1=812,5", "Text11=1200", "Text13=300"}},
        Wiedergabe{"lohnsteuer2005",
                   {"Combo10:Monat", "Combo9:vier", "Combo8:allgemeine", "Combo7:2.0", "Combo6:9%",
                    "Combo11:nein", "Combo12:ja", "Option7", "Option10", "Option12", "Text7=14,2",
                    "Text1=4100", "Text28=600", "Text29=12", "Text30=500"}},
        Wiedergabe{"lohnsteuer2004",
                   {"Combo1:Jahr", "Combo2:fünf", "Combo3:allgemeine", "Combo4:0.5", "Combo5:keine",
                    "Option2", "Option3", "Option6", "Text7=14", "Text1=38000", "Text12=2000"}},
        // A list left unpicked gives both the same message.
        Wiedergabe{"lohnsteuer2006", {"Combo10:Monat", "Text1=2500"}},
        Wiedergabe{"einkommensteuer", {"Text1=61234", "Option2", "Option5"}}));

}  // namespace
}  // namespace quorvel
