// The window runs of the fuzzer, replayed: the seed corpus and every input the fuzzer found.
#include "fuzz/fensterlauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

std::string lies(const fs::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream s;
    s << ein.rdbuf();
    return s.str();
}

std::vector<fs::path> dateien(const fs::path& ordner) {
    std::vector<fs::path> aus;
    for (const auto& e : fs::directory_iterator(ordner))
        if (e.is_regular_file()) aus.push_back(e.path());
    std::sort(aus.begin(), aus.end());
    return aus;
}

const fs::path korpus = fs::path(QUORVEL_QUELLEN) / "fuzz/korpus/fenster";
const fs::path funde = fs::path(QUORVEL_QUELLEN) / "tests/belastung/funde";

Laufbericht laufe(const fs::path& datei) { return fensterlauf(lies(datei)); }

TEST(Fensterlauf, JederKeimRechnetOhneVerstoss) {
    const auto keime = dateien(korpus);
    ASSERT_GE(keime.size(), 5u);
    for (const fs::path& k : keime) {
        const Laufbericht b = laufe(k);
        EXPECT_EQ(b.fehler, "") << k.filename();
        EXPECT_GT(b.berechnungen, 0) << k.filename();
    }
}

// Each of these once made the fuzzer stop; the name of the file says what it found.
TEST(Fensterlauf, JederFundLaeuftOhneVerstoss) {
    const auto alle = dateien(funde);
    ASSERT_FALSE(alle.empty());
    for (const fs::path& f : alle) EXPECT_EQ(laufe(f).fehler, "") << f.filename();
}

// Each seed is a real computation with known figures, so the fuzzer starts from working windows.
TEST(Fensterlauf, KeimeRechnenDieBeispiele) {
    const Laufbericht monat = laufe(korpus / "lohnsteuer2005_monat");
    EXPECT_EQ(monat.meldungen, 0);
    EXPECT_THAT(monat.ergebnisse,
                ElementsAre("405,00 €", "22,27 €", "36,44 €", "463,71 €", "243,75 €", "186,25 €", "21,25 €",
                            "81,25 €", "532,50 €", "996,21 €", "1.503,79 €"));

    const Laufbericht rente = laufe(korpus / "rente_beispiel_a");
    EXPECT_EQ(rente.meldungen, 0);
    EXPECT_EQ(rente.drucke, 1);
    // In the order of the result rows: gross, own share and net by column, then the further pensions.
    EXPECT_THAT(rente.ergebnisse,
                ElementsAre("751 €", "66 €", "685 €", "662 €", "58 €", "604 €", "620 €", "54 €", "566 €",
                            "570 €", "50 €", "520 €", "560 €", "336 €", "280 €", "308 €", "140 €"));

    // A tax class without a table row typed into its code field: no amounts, one message per
    // press; picking the class again computes.
    const Laufbericht code = laufe(korpus / "lohnsteuer2006_codefeld_ohne_zeile");
    EXPECT_EQ(code.meldungen, 1);
    EXPECT_EQ(code.berechnungen, 3);
    EXPECT_NE(code.ergebnisse.front(), "");

    const Laufbericht druck = laufe(korpus / "lohnsteuer2006_jahr_druckfehler");
    EXPECT_EQ(druck.drucke, 4);  // cancelled, dialog failed, surface failed, printed
    EXPECT_EQ(druck.neuGeladen, 1);
}

// A small window whose handlers do what the real ones must not, to show that each check fires.
class Schadfenster : public Fenster {
public:
    explicit Schadfenster(Oberflaeche& o) : Fenster(beschreibung_, o) {}
    void klick(std::string_view name) override {
        // Computes a copy of Text1; an empty Text1 is reported as a good window would, "nicht"
        // leaves the result alone and "stumm" empties it without a word, as none may.
        if (name == "Command1") {
            const std::string ein = felder().text("Text1");
            if (ein == "nicht") return;
            if (ein.empty()) meldung("Bitte geben Sie etwas ein", symbolFehler);
            felder().setze("Text2", ein == "stumm" ? "" : ein);
        }
        if (name == "Command2") throw std::logic_error("kaputt");
        if (name == "Command3") oberflaeche().fokus("Nirgends");
        if (name == "Command4") oberflaeche().neuLaden();
        if (name == "Command5") oberflaeche().entladen();
    }
    std::string_view berechnenKnopf() const override { return "Command1"; }
    std::span<const Ergebniszeile> ergebnisse() const override { return zeilen_; }

private:
    static constexpr std::array<Steuerelement, 8> elemente_{{
        {.name = "Text1", .art = Art::TextBox},
        {.name = "Text2", .art = Art::TextBox},
        {.name = "Label1", .art = Art::Label, .text = "Ergebnis"},
        {.name = "Command1", .art = Art::Button},
        {.name = "Command2", .art = Art::Button},
        {.name = "Command3", .art = Art::Button},
        {.name = "Command4", .art = Art::Button},
        {.name = "Command5", .art = Art::Button},
    }};
    static constexpr Fensterbeschreibung beschreibung_{.name = "Schadfenster", .elemente = elemente_};
    static constexpr std::array<Ergebniszeile, 1> zeilen_{{{"Label1", "Text2"}}};
};

std::unique_ptr<Fenster> schadfenster(Oberflaeche& o) { return std::make_unique<Schadfenster>(o); }
constexpr std::array schadarten{Fensterart{"schaden", "Schadfenster", &schadfenster}};

struct Verstoss {
    const char* eingabe;
    const char* meldung;  // part of the report; empty: no violation
};

class Pruefungen : public ::testing::TestWithParam<Verstoss> {};

TEST_P(Pruefungen, MeldenDenErstenVerstossMitSeinerZeile) {
    const Laufbericht b = fensterlauf(GetParam().eingabe, schadarten);
    if (*GetParam().meldung == '\0') {
        EXPECT_EQ(b.fehler, "");
    } else {
        EXPECT_THAT(b.fehler, HasSubstr(GetParam().meldung));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schadfenster, Pruefungen,
    ::testing::Values(Verstoss{"schaden\nTText1=12,5\nB", ""},
                      Verstoss{"schaden\nTText1=abc\nB", "Zeile 3 \"B\": Ergebnisfeld Text2 zeigt \"abc\""},
                      Verstoss{"schaden\nTText1=abc\nKCommand1", "Ergebnisfeld Text2"},
                      // Typed "abc", but "neue Berechnung" came first: the fresh window computes "".
                      Verstoss{"schaden\nTText1=abc\nKCommand4\nB", ""},
                      Verstoss{"schaden\nKCommand2\nB",
                               "Zeile 2 \"KCommand2\": Ausnahme aus dem Ereignis: kaputt"},
                      Verstoss{"schaden\nKCommand3", "Fokus auf Nirgends"},
                      Verstoss{"schaden\nTText1=1\nB\nTText1=nicht\nB",
                               "Zeile 5 \"B\": Ergebnisfeld Text2 nicht geschrieben"},
                      Verstoss{"schaden\nTText1=stumm\nKCommand1", "alle Ergebnisfelder leer ohne Meldung"},
                      Verstoss{"schaden\nMText1=400,1E+9\nB", "Ergebnisfeld Text2 zeigt \"1E+99999"}));

// "M" types long texts from short lines: the last character repeated.
TEST(Fensterlauf, GedehnteEingabenWiederholenDasLetzteZeichen) {
    EXPECT_THAT(fensterlauf("schaden\nMText1=3,10\nB", schadarten).ergebnisse, ElementsAre("10000"));
    EXPECT_THAT(fensterlauf("schaden\nMText1=5000,1\nB", schadarten).ergebnisse,
                ElementsAre(std::string(1001, '1')));
    EXPECT_THAT(fensterlauf("schaden\nMText1=7\nB", schadarten).ergebnisse, ElementsAre(""));
}

TEST(Fensterlauf, EntladenZaehltNurUndNeuLadenOeffnetFrisch) {
    const Laufbericht b = fensterlauf("schaden\nTText1=7\nKCommand5\nB\nKCommand4\nB", schadarten);
    EXPECT_EQ(b.fehler, "");
    EXPECT_EQ(b.entladen, 1);
    EXPECT_EQ(b.neuGeladen, 1);
    EXPECT_EQ(b.berechnungen, 2);
    EXPECT_THAT(b.ergebnisse, ElementsAre(""));  // the fresh window has lost the 7
    EXPECT_EQ(b.aktionen, 5);
}

// Names and entries that are not the window's pick one by their bytes: every line acts.
TEST(Fensterlauf, FremdeNamenTreffenEinSteuerelement) {
    const Laufbericht b =
        fensterlauf("lohnsteuer2006\nTunbekannt=1\nE?=?\nO-\nKzzz\nLxyz\nG1,2\nR=3\nX\nD", fensterarten());
    EXPECT_EQ(b.fehler, "");
    // "X" is no action, and the wage-tax window has no scroll bar for "R".
    EXPECT_EQ(b.aktionen, 7);
}

}  // namespace
}  // namespace quorvel
