// quorvel-rechner with the names people use: arguments, --vorgaben, --namen, --felder, --vorlage
// and batches by name, each against the control form of the same case.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "auswertung/csv.h"
#include "cli/rechner.h"
#include "tests/cli/lauf.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Lauf = test::Rechnerlauf;
using test::lauf;

// The reference case, every pick spelled out by its control. The tests by name must arrive at the
// same window state, with --vorgaben filling in whatever they don't mention.
const std::vector<std::string> steuerelemente2006{
    "lohnsteuer2006", "Text1=2500",   "Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0",
    "Combo6:9%",      "Combo11:nein", "Combo12:nein",  "Option7",     "Option9",           "Option12"};

TEST(RechnerNamen, BeispielWieMitSteuerelementen) {
    // Three names stand against eleven controls: the defaults supply the rest. The values are
    // short forms as well, with 1 for the entry "eins" and 9 for "9%".
    const Lauf namen =
        lauf({"lohnsteuer2006", "--vorgaben", "lohn=2500", "steuerklasse=1", "kirchensteuersatz=9"});
    const Lauf steuer = lauf(steuerelemente2006);
    ASSERT_EQ(namen.status, 0) << namen.fehler;
    EXPECT_EQ(namen.fehler, "");
    EXPECT_EQ(namen.aus, steuer.aus);
    // A fixed figure, because two equal outputs would also agree if both were wrong.
    EXPECT_THAT(namen.aus, HasSubstr("Nettolohn: 1.484,71 €\n"));

    std::vector<std::string> json = steuerelemente2006;
    json.push_back("--json");
    EXPECT_EQ(
        lauf({"lohnsteuer2006", "--vorgaben", "lohn=2500", "steuerklasse=1", "kirchensteuersatz=9", "--json"})
            .aus,
        lauf(json).aus);
}

TEST(RechnerNamen, OhneVorgabenMeldetDieListe) {
    // Without --vorgaben the lists not named stay unpicked, and the window asks for the first of
    // them. The status is 0 all the same: a message is a normal answer of a single window, while a
    // table ends with 1 on it.
    const Lauf l = lauf({"lohnsteuer2006", "lohn=2500", "steuerklasse=1", "kirchensteuersatz=9"});
    EXPECT_EQ(l.status, 0);
    EXPECT_THAT(l.fehler, StartsWith("Fehler bei der Eingabe: Bitte wählen Sie einen Berechnungszeitraum\n"));
}

TEST(RechnerNamen, ErgebnisseNachNamen) {
    const Lauf l = lauf({"lohnsteuer2005", "--vorgaben", "lohn=2500", "kirchensteuersatz=9%", "--namen"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    // The figures add up: 405,00 + 22,27 + 36,44 = 463,71 in taxes, 243,75 + 186,25 + 21,25 +
    // 81,25 = 532,50 in insurance, together 996,21, and 2500 - 996,21 = 1503,79.
    EXPECT_EQ(
        l.aus,
        "lohnsteuer: 405,00 €\nsoli: 22,27 €\nkirchensteuer: 36,44 €\nsteuern: 463,71 €\n"
        "rentenversicherung: 243,75 €\nkrankenversicherung_beitrag: 186,25 €\npflegeversicherung: 21,25 €\n"
        "arbeitslosenversicherung: 81,25 €\nsozialversicherung: 532,50 €\nabzuege: 996,21 €\n"
        "netto: 1.503,79 €\n");

    // The wanted net is the one that a wage of 2500 gives in the first test. The gross is matched
    // by its form only, since a smaller wage may already reach the same net.
    const Lauf netto = lauf({"lohnsteuer2006", "--vorgaben", "kirchensteuersatz=9", "--netto", "1484,71", "--namen"});
    ASSERT_EQ(netto.status, 0) << netto.fehler;
    // The gross found comes first, by its name too.
    EXPECT_THAT(netto.aus, ::testing::MatchesRegex("lohn: 2\\.[0-9]{3},[0-9]{2} €\nlohnsteuer: .*"));
    EXPECT_THAT(netto.aus, HasSubstr("\nnetto: 1.484,71 €\n"));

    const Lauf json = lauf({"einkommensteuer", "zve=50000", "--json"});
    const auto j = nlohmann::json::parse(json.aus);
    // The same figure twice: "werte" has it by name, "felder" by control.
    EXPECT_EQ(j["werte"]["einkommensteuer"], "13.096 €");
    EXPECT_EQ(j["werte"]["prozent"], "27,63");
    EXPECT_EQ(j["felder"]["Text2"], "13.096 €");
}

// Unlike the cases of the other command line tests, these give the full text, so a changed word or
// a second line fails.
struct Falsch {
    std::vector<std::string> argumente;
    std::string fehler;  // the whole of stderr
};

class FalscherAufruf : public ::testing::TestWithParam<Falsch> {};

TEST_P(FalscherAufruf, EndetMitZweiUndNenntIhn) {
    const Lauf l = lauf(GetParam().argumente);
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_EQ(l.fehler, GetParam().fehler);
}

// A misspelt name gets the nearest known one as a suggestion, even where the two have little in
// common, as with "netto65" and "brutto". A wrong value or window gets the list of what is
// possible. --felder and --vorlage must stand alone with their window, whether the surplus comes
// before or after them.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FalscherAufruf,
    ::testing::Values(
        Falsch{{"lohnsteuer2006", "--vorgaben", "lohn=2500", "steuerklase=1"},
               "quorvel-rechner: unbekannter Name \"steuerklase\", meinten Sie \"steuerklasse\"?\n"},
        Falsch{{"lohnsteuer2006", "steuerklasse=sieben"},
               "quorvel-rechner: ungültiger Wert \"sieben\" für steuerklasse (Werte: eins, zwei, drei, vier, "
               "fünf, "
               "sechs)\n"},
        Falsch{{"rente", "netto65=1"},
               "quorvel-rechner: unbekannter Name \"netto65\", meinten Sie \"brutto\"?\n"},
        Falsch{{"--felder"}, "quorvel-rechner: --felder braucht ein FENSTER\n"},
        Falsch{{"--felder", "steuer"},
               "quorvel-rechner: unbekanntes Fenster \"steuer\" (einkommensteuer, lohnsteuer2004, "
               "lohnsteuer2005, "
               "lohnsteuer2006, rente)\n"},
        Falsch{{"--vorlage", "lohnsteuer2006", "lohn=1"},
               "quorvel-rechner: --vorlage FENSTER nimmt nichts weiter\n"},
        Falsch{{"lohnsteuer2006", "--felder", "rente"},
               "quorvel-rechner: --felder FENSTER nimmt nichts weiter\n"},
        Falsch{{"rente", "--vorgaben", "--vorgaben"}, "quorvel-rechner: --vorgaben doppelt angegeben\n"},
        Falsch{{"rente", "--namen", "--json"},
               "quorvel-rechner: --namen geht nicht mit --json (dort stehen die Namen unter \"werte\"), "
               "--tabelle "
               "oder --vergleich\n"}));

// EXPECT lets the function go on and return a string, where ASSERT would need a void function.
std::string ausgabeVon(const Lauf& l) {
    EXPECT_EQ(l.status, 0) << l.fehler;
    return l.aus;
}

TEST(RechnerNamen, FelderNennenSteuerelementWerteUndVorgabe) {
    const std::string felder = ausgabeVon(lauf({"--felder", "lohnsteuer2004"}));
    EXPECT_THAT(felder, StartsWith("Eingaben von lohnsteuer2004 als NAME=WERT"));
    EXPECT_THAT(felder,
                HasSubstr("\nsteuerklasse         Combo2           eins, zwei, drei, vier, fünf, sechs"));
    // One yes-or-no name covers a pair of option buttons.
    EXPECT_THAT(felder, HasSubstr("\nost                  Option1/Option2  ja, nein"));
    EXPECT_THAT(felder, HasSubstr("\nnetto                        Text22  Nettolohn\n"));
    // An input that this window doesn't have must not be listed for it.
    EXPECT_THAT(felder, ::testing::Not(HasSubstr("kinderlos")));
}

// An empty folder for each test, cleared before and after. The prefix keeps it apart from folders
// of other fixtures in the same temporary directory.
struct NamenOrdner : ::testing::Test {
    fs::path ordner;
    void SetUp() override {
        ordner = fs::path(::testing::TempDir()) /
                 ("namen-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }
    std::string datei(const std::string& name, const std::string& text) {
        std::ofstream(ordner / name, std::ios::binary) << text;
        return (ordner / name).string();
    }
};

// The template of each window, run as a batch: one computed row, the figures those of the same
// case given on the command line by name.
TEST_F(NamenOrdner, VorlageRechnetAlsStapel) {
    for (const char* fenster :
         {"einkommensteuer", "lohnsteuer2004", "lohnsteuer2005", "lohnsteuer2006", "rente"}) {
        SCOPED_TRACE(fenster);
        const std::string vorlage = ausgabeVon(lauf({"--vorlage", fenster}));
        const auto saetze = leseCsv(vorlage);
        ASSERT_EQ(saetze.size(), 2u);
        std::vector<std::string> argumente{fenster};
        // Turns the template row into NAME=WERT arguments. Column 0 is the window, which already
        // leads the list, and empty cells are left out so that the start value stays.
        for (std::size_t i = 1; i < saetze[0].size(); ++i)
            if (!saetze[1][i].empty()) argumente.push_back(saetze[0][i] + "=" + saetze[1][i]);
        argumente.push_back("--json");
        const auto einzeln = nlohmann::json::parse(ausgabeVon(lauf(argumente)));
        // No messages: the template has to be a case the window computes as it stands.
        EXPECT_TRUE(einzeln["meldungen"].empty());

        const std::string f = datei("v.csv", vorlage);
        const auto zeilen = leseCsv(ausgabeVon(lauf({"--stapel", f, "--namen"})));
        ASSERT_EQ(zeilen.size(), 2u);
        // The first two columns identify the row, and the last two are left out as well. Writing i
        // + 2 < size avoids a subtraction that would wrap around on a short header. Each name in
        // between must exist under "werte".
        for (std::size_t i = 2; i + 2 < zeilen[0].size(); ++i)
            EXPECT_EQ(zeilen[1][i], csvBetrag(einzeln["werte"][zeilen[0][i]].get<std::string>()))
                << zeilen[0][i];
        EXPECT_EQ(zeilen[1].back(), "");
    }
}

TEST_F(NamenOrdner, StapelMitVorgabenUndNamen) {
    // Capitalised headings and CRLF line ends, as a spreadsheet may write them, have to be
    // accepted.
    const std::string f = datei("s.csv",
                                "Fenster;Lohn;Zeitraum;Steuerklasse;Kirchensteuersatz\r\n"
                                "lohnsteuer2006;2500;Monat;1;9\r\n");
    const auto zeilen = leseCsv(ausgabeVon(lauf({"--stapel", f, "--vorgaben", "--namen"})));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0][2], "lohnsteuer");
    // Eleven results follow the two leading columns, from "lohnsteuer" at 2 to "netto" at 12. The
    // net is that of the first test, for the same inputs.
    EXPECT_EQ(zeilen[0][12], "netto");
    EXPECT_EQ(zeilen[1][12], "1484,71");
    EXPECT_EQ(zeilen[1].back(), "");
}

}  // namespace
}  // namespace quorvel
