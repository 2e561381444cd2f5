/*
 * Feeds batches of cases to rechneStapel and holds the CSV or JSON output against what rechnerJson
 * gives for the same case on its own. The usual path is to build a CSV text, run it on a set
 * number of threads, read the output back and compare it row by row. An output row is tied to its
 * case by position and by its record number; the header is record 1, so case i of a batch without
 * empty lines carries i + 2. Further tests cover failure: a bad row leaves its neighbours
 * computed, an unusable text throws Stapelfehler, and a cancelled run returns nothing.
 */
#include "auswertung/stapel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "auswertung/csv.h"
#include "auswertung/fall.h"
#include "tests/auswertung/kommandozeile.h"

namespace quorvel {
namespace {

using test::faedenImProzess;
using test::faedenNachEinerWeile;
using test::rechnerJson;

// A batch made from quorvel-rechner argument lists: each input becomes a column named after its
// control ("Combo9:drei" a cell "drei", "Option8" a cell "x"), the columns in order of first
// appearance. `referenz` gets each case's arguments in column order, as the batch applies them.
struct Stapeltext {
    std::string csv;
    std::vector<std::vector<std::string>> referenz;
};

// Works in two passes, because the header needs the columns of every case before the first row can
// be written. Each case must begin with its window, as f[0] is read without a check.
Stapeltext stapelAus(const std::vector<std::vector<std::string>>& faelle, char trenner = ';') {
    std::vector<std::string> spalten{"fenster"};
    // Cuts an input at its first "=" or ":", so "Text1=48000,5" gives "Text1". Without either,
    // find_first_of returns npos and substr keeps the whole text, which is how "Option8" names
    // itself.
    const auto name = [](const std::string& e) { return e.substr(0, e.find_first_of("=:")); };
    for (const auto& f : faelle)
        for (std::size_t i = 1; i < f.size(); ++i)
            if (std::find(spalten.begin(), spalten.end(), name(f[i])) == spalten.end())
                spalten.push_back(name(f[i]));
    Stapeltext s;
    s.csv = csvZeile(spalten, trenner);
    for (const auto& f : faelle) {
        // Cells start out empty, so a control that this case does not mention stays an empty cell
        // in its row.
        std::vector<std::string> zellen(spalten.size());
        std::vector<std::string> referenz{f[0]};
        zellen[0] = f[0];
        // Columns form the outer loop so that referenz comes out in column order. In the second
        // case of gemischt, "Text1=48000,5" moves from the end to before "Combo1:Jahr", since the
        // first case has already made Text1 a column.
        for (std::size_t c = 1; c < spalten.size(); ++c)
            for (std::size_t i = 1; i < f.size(); ++i)
                if (name(f[i]) == spalten[c]) {
                    // Equal length means the input is a bare name, hence an option button.
                    // Otherwise one separator is skipped: for "Combo9:drei" the name has 6
                    // characters and the value starts at 7.
                    zellen[c] = f[i].size() == spalten[c].size() ? "x" : f[i].substr(spalten[c].size() + 1);
                    referenz.push_back(f[i]);
                }
        s.csv += csvZeile(zellen, trenner);
        s.referenz.push_back(referenz);
    }
    return s;
}

// The order of the cases matters: the first one decides the leading columns of the batch and,
// through its window, the first result column that the CSV test expects.
const std::vector<std::vector<std::string>> gemischt{
    {"lohnsteuer2006", "Combo10:Monat", "Combo9:drei", "Combo8:allgemeine", "Combo7:1.0", "Combo6:9%",
     "Combo11:nein", "Combo12:nein", "Text1=3000"},
    {"lohnsteuer2004", "Combo1:Jahr", "Combo2:eins", "Combo3:besondere", "Combo4:0.0", "Combo5:8%", "Option1",
     "Text1=48000,5"},
    {"einkommensteuer", "Text1=52152", "Option5", "Option3"},
    {"lohnsteuer2005", "Combo10:Woche", "Combo9:fünf", "Combo8:allgemeine", "Combo7:0.5", "Combo6:keine",
     "Combo11:ja", "Combo12:ja", "Option8", "Text1=812,34", "Text7=0"},
    {"lohnsteuer2006", "Combo10:Tag", "Combo9:sechs", "Combo8:allgemeine", "Combo7:0.0", "Combo6:8%",
     "Combo11:ja", "Combo12:nein", "Option10", "Text1=140", "Text13=1000"},
    {"rente", "Text1=2500", "Text3=5"},
    // A list left unpicked: computed, with the window's messages.
    {"lohnsteuer2006", "Combo9:eins", "Text1=2000"},
};

// Every figure of a batch row equals what quorvel-rechner shows for the same case.
TEST(Stapel, CsvJedeZahlWieImFenster) {
    const Stapeltext s = stapelAus(gemischt);
    const auto e = rechneStapel(s.csv, Stapelformat::Csv, {.faeden = 3});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->faelle, gemischt.size());
    // The last case lacks a period and gets a message, yet it is no failed row: messages and
    // errors are counted and reported separately.
    EXPECT_EQ(e->fehlerhaft, 0u);
    const auto zeilen = leseCsv(e->ausgabe);
    ASSERT_EQ(zeilen.size(), gemischt.size() + 1);
    const auto& kopf = zeilen[0];
    // The four fixed columns have to be there before the header is indexed from its end; with
    // fewer, the unsigned kopf.size() - 2 could wrap around.
    ASSERT_GE(kopf.size(), 4u);
    EXPECT_EQ(kopf[0], "zeile");
    EXPECT_EQ(kopf[1], "fenster");
    EXPECT_EQ(kopf[kopf.size() - 2], "meldungen");
    EXPECT_EQ(kopf.back(), "fehler");
    // The 2006 window's result fields first, then the income-tax window's, then the pension's.
    EXPECT_EQ(kopf[2], "Text14");
    EXPECT_NE(std::find(kopf.begin(), kopf.end(), "Text22"), kopf.end());
    // Sorting by name would put Text2 before Text22, so this tells an order by window from an
    // alphabetical one.
    EXPECT_LT(std::find(kopf.begin(), kopf.end(), "Text22"), std::find(kopf.begin(), kopf.end(), "Text2"));

    // Remembers whether any row had a message. Without such a row the comparison of the message
    // column would pass on empty texts alone.
    bool meldung = false;
    for (std::size_t i = 0; i < gemischt.size(); ++i) {
        const auto& zeile = zeilen[i + 1];
        ASSERT_EQ(zeile.size(), kopf.size());
        EXPECT_EQ(zeile[0], std::to_string(i + 2));
        EXPECT_EQ(zeile[1], gemischt[i][0]);
        EXPECT_EQ(zeile.back(), "");
        const auto j = rechnerJson(s.referenz[i]);
        // Each field of this window's result rows is in its column; the others stay empty.
        const Fensterart* art = findeFensterart(gemischt[i][0]);
        // This window gets no inputs. It is opened just to learn which fields its result rows
        // have, which decides the columns that must be filled.
        Protokoll p;
        const auto fenster = art->oeffnen(p);
        std::size_t gefuellt = 0;
        // Covers the result columns alone, leaving out zeile and fenster in front and meldungen
        // and fehler at the end.
        for (std::size_t c = 2; c + 2 < kopf.size(); ++c) {
            bool hat = false;
            for (const auto& z : fenster->ergebnisse()) hat = hat || z.feld == kopf[c];
            const std::string erwartet = hat ? csvBetrag(j["felder"][kopf[c]].get<std::string>()) : "";
            EXPECT_EQ(zeile[c], erwartet) << "Zeile " << i + 2 << ", " << kopf[c];
            gefuellt += hat;
        }
        // Catches a result field that has no column in the header at all; the loop above walks the
        // existing columns and would not notice it.
        EXPECT_EQ(gefuellt, fenster->ergebnisse().size());
        std::string texte;
        // Several messages of one case share a cell, joined by " | " in the order the calculator
        // lists them.
        for (const auto& m : j["meldungen"])
            texte += (texte.empty() ? "" : " | ") + m["text"].get<std::string>();
        EXPECT_EQ(zeile[kopf.size() - 2], texte) << "Zeile " << i + 2;
        meldung = meldung || !texte.empty();
    }
    EXPECT_TRUE(meldung) << "the row without a period shows the window's message";
}

TEST(Stapel, JsonZeilenSindDieObjekteDesRechners) {
    const Stapeltext s = stapelAus(gemischt);
    const auto e = rechneStapel(s.csv, Stapelformat::Json, {.faeden = 4});
    ASSERT_TRUE(e);
    std::istringstream zeilen(e->ausgabe);
    std::string zeile;
    std::size_t i = 0;
    for (; std::getline(zeilen, zeile); ++i) {
        ASSERT_LT(i, gemischt.size());
        // An ordered_json keeps the keys as they stand in the text, so begin() really is the first
        // one written. A plain nlohmann::json would sort them.
        auto j = nlohmann::ordered_json::parse(zeile);
        EXPECT_EQ(j.begin().key(), "zeile");
        EXPECT_EQ(j["zeile"], i + 2);
        // The calculator knows no record number, so the key has to go before the two objects can
        // be equal.
        j.erase("zeile");
        EXPECT_EQ(j, rechnerJson(s.referenz[i])) << "Zeile " << i + 2;
    }
    // The loop ends at the last output line, so missing rows show up here; surplus ones stop at
    // the assertion inside it.
    EXPECT_EQ(i, gemischt.size());
    EXPECT_TRUE(e->ausgabe.ends_with("\n"));
}

// rechneStapel is not told the separator and has to find it in the text. With commas, cells such
// as 48000,5 must also come through quoting unharmed.
TEST(Stapel, KommaAlsTrennerGibtDasselbe) {
    const auto mitSemikolon = rechneStapel(stapelAus(gemischt, ';').csv, Stapelformat::Json);
    const auto mitKomma = rechneStapel(stapelAus(gemischt, ',').csv, Stapelformat::Json);
    ASSERT_TRUE(mitSemikolon && mitKomma);
    EXPECT_EQ(mitKomma->ausgabe, mitSemikolon->ausgabe);
}

TEST(Stapel, FehlerhafteZeilenUndDieAnderenLaufenWeiter) {
    // One bad record without its line end, and a part of the error text it has to produce.
    struct Fall {
        std::string zeile;
        std::string fehler;
    };
    // Eleven columns. Text99 belongs to no control of the wage window, but the good rows leave it
    // empty and still compute, so an unknown column hurts just the rows that fill it.
    const std::string kopf =
        "fenster;Combo10;Combo9;Text1;Option8;Text99;Combo8;Combo7;Combo6;Combo11;Combo12\r\n";
    // The leading ";" ends the Text99 cell. "lohnsteuer2006;Monat;eins;1000;;" plus this makes
    // eleven cells, with Option8 and Text99 empty.
    const std::string rest = ";allgemeine;0.0;9%;nein;nein";
    const std::vector<Fall> faelle{
        {"lohnsteuer2007;Monat;eins;1000;;" + rest, "unbekanntes Fenster \"lohnsteuer2007\""},
        {";Monat;eins;1000;;" + rest, "kein Fenster angegeben"},
        {"lohnsteuer2006;Monat;zehn;1000;;" + rest, "Auswahlliste Combo9 hat keinen Eintrag \"zehn\""},
        {"lohnsteuer2006;Monat;eins;1000;ja;" + rest, "Optionsfeld Option8: \"ja\""},
        {"lohnsteuer2006;Monat;eins;1000;;7" + rest, "unbekanntes Steuerelement \"Text99\""},
        {"einkommensteuer;Monat;;1000;;;;;;;", "Combo10"},
        {"lohnsteuer2006;Monat;eins", "Die Zeile hat 3 Zellen, die Kopfzeile 11"},
        {"lohnsteuer2006;Monat;eins;1000;;" + rest + ";", "Die Zeile hat 12 Zellen, die Kopfzeile 11"},
    };
    const std::string gut = "lohnsteuer2006;Monat;eins;1000;x;" + rest;
    const std::string gutSteuer =
        csvBetrag(rechnerJson({"lohnsteuer2006", "Combo10:Monat", "Combo9:eins", "Text1=1000", "Option8",
                               "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%", "Combo11:nein",
                               "Combo12:nein"})["felder"]["Text14"]
                      .get<std::string>());
    // The expected tax has to be a real amount. If it were empty or zero, a good row that was not
    // properly computed could still match it.
    ASSERT_NE(gutSteuer, "");
    ASSERT_NE(gutSteuer, "0,00");
    std::string csv = kopf;
    // Every bad record is followed by the same good one, so bad case i is record 2 * i + 2 and a
    // disturbance it leaves behind would show in the next row.
    for (const Fall& f : faelle) csv += f.zeile + "\r\n" + gut + "\r\n";
    for (const Stapelformat format : {Stapelformat::Csv, Stapelformat::Json}) {
        const auto e = rechneStapel(csv, format, {.faeden = 5});
        ASSERT_TRUE(e);
        // Failed rows count as cases too: eight bad and eight good records give 16 cases, 8 of
        // them failed.
        EXPECT_EQ(e->faelle, 2 * faelle.size());
        EXPECT_EQ(e->fehlerhaft, faelle.size());
        // Both formats are unpacked into these four lists, one entry per output row, so that the
        // checks below serve CSV and JSON alike.
        std::vector<std::string> fehler, fenster, zeilennummern, steuer;
        if (format == Stapelformat::Csv) {
            const auto zeilen = leseCsv(e->ausgabe);
            ASSERT_EQ(zeilen.size(), 2 * faelle.size() + 1);
            const auto spalte = std::find(zeilen[0].begin(), zeilen[0].end(), "Text14") - zeilen[0].begin();
            for (std::size_t i = 1; i < zeilen.size(); ++i) {
                zeilennummern.push_back(zeilen[i][0]);
                fenster.push_back(zeilen[i][1]);
                fehler.push_back(zeilen[i].back());
                steuer.push_back(zeilen[i][spalte]);
            }
        } else {
            std::istringstream zeilen(e->ausgabe);
            for (std::string z; std::getline(zeilen, z);) {
                const auto j = nlohmann::ordered_json::parse(z);
                zeilennummern.push_back(std::to_string(j["zeile"].get<int>()));
                fenster.push_back(j["fenster"]);
                if (j.contains("fehler")) {
                    EXPECT_EQ(j.size(), 3u) << z;  // zeile, fenster, fehler
                    fehler.push_back(j["fehler"]);
                    // A failed row has no fields to read. The empty entry keeps steuer in step
                    // with fehler, as in the CSV where the cell is blank.
                    steuer.emplace_back();
                } else {
                    fehler.emplace_back();
                    steuer.push_back(csvBetrag(j["felder"]["Text14"].get<std::string>()));
                }
            }
        }
        ASSERT_EQ(fehler.size(), 2 * faelle.size());
        // Even entries are the bad rows, odd ones the good rows after them.
        for (std::size_t i = 0; i < faelle.size(); ++i) {
            EXPECT_NE(fehler[2 * i].find(faelle[i].fehler), std::string::npos)
                << faelle[i].zeile << ": " << fehler[2 * i];
            EXPECT_EQ(steuer[2 * i], "") << faelle[i].zeile;
            EXPECT_EQ(fehler[2 * i + 1], "") << "the row after " << faelle[i].zeile;
            EXPECT_EQ(steuer[2 * i + 1], gutSteuer) << "the row after " << faelle[i].zeile;
            EXPECT_EQ(zeilennummern[2 * i], std::to_string(2 * i + 2));
        }
        // The window name is passed through as it was read, even though no such window exists.
        EXPECT_EQ(fenster[0], "lohnsteuer2007");
    }
}

// "X" selects an option button as "x" does: the same result as the command line's button.
TEST(Stapel, GrossesXWaehltDasOptionsfeld) {
    const std::string csv =
        "fenster;Text1;Option4;Option5\r\n"
        "einkommensteuer;52152;X;\r\n"
        "einkommensteuer;52152;x;\r\n"
        "einkommensteuer;52152;;X\r\n"
        "einkommensteuer;52152;;x\r\n";
    const auto e = rechneStapel(csv, Stapelformat::Json);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->fehlerhaft, 0u);
    const auto grund = rechnerJson({"einkommensteuer", "Text1=52152", "Option4"});
    const auto splitting = rechnerJson({"einkommensteuer", "Text1=52152", "Option5"});
    // If both tariffs gave the same figures, a button that was ignored or mixed up would go
    // unnoticed.
    ASSERT_NE(grund["felder"], splitting["felder"]);
    std::istringstream zeilen(e->ausgabe);
    std::string zeile;
    // One expectation per row in the order of the text: X and x on Option4, then X and x on
    // Option5.
    for (const auto* erwartet : {&grund, &grund, &splitting, &splitting}) {
        ASSERT_TRUE(std::getline(zeilen, zeile));
        auto j = nlohmann::ordered_json::parse(zeile);
        j.erase("zeile");
        EXPECT_EQ(j, *erwartet) << zeile;
    }
    EXPECT_FALSE(std::getline(zeilen, zeile));
}

// zeile counts records with the header as 1: an empty line counts, a quoted line break does not.
TEST(Stapel, ZeileIstDieNummerDesDatensatzes) {
    const std::string csv =
        "fenster;Text1;Option5\n"
        "einkommensteuer;30000;\n"
        "\n"
        "\"einkommen\nsteuer\";30000;\n"
        "einkommensteuer;30000;x\n";
    const auto e = rechneStapel(csv, Stapelformat::Csv);
    ASSERT_TRUE(e);
    // The empty record takes number 3 but is no case. Records 2, 4 and 5 remain, and record 4
    // fails because its window name contains a line break.
    EXPECT_EQ(e->faelle, 3u);
    EXPECT_EQ(e->fehlerhaft, 1u);
    const auto zeilen = leseCsv(e->ausgabe);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[1][0], "2");
    EXPECT_EQ(zeilen[2][0], "4");
    // The line break inside the name survives the way out and back, so the output must have quoted
    // that cell.
    EXPECT_EQ(zeilen[2][1], "einkommen\nsteuer");
    EXPECT_EQ(zeilen[3][0], "5");
    // Splitting on the same income: less tax than the single tariff.
    EXPECT_LT(zahlAusText(zeilen[3][2]), zahlAusText(zeilen[1][2]));
}

TEST(Stapel, UnbrauchbareDateiIstEinStapelfehler) {
    // The third text shows that an empty first record is not skipped in the search for a header.
    // In the last two, a quote is left open in record 3 or stands inside an unquoted cell in
    // record 2.
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"", "keine Spalte \"fenster\""},
        {"Fenstername;Text1\neinkommensteuer;1\n", "keine Spalte \"fenster\""},
        {"\nfenster;Text1\n", "keine Spalte \"fenster\""},
        {"fenster;fenster\nrente;rente\n", "mehrmals"},
        {"fenster;Text1\neinkommensteuer;1\neinkommensteuer;\"1\n", "Zeile 3"},
        {"fenster;Text1\neinkommensteuer;1\"0\n", "Zeile 2"},
    };
    for (const auto& [csv, meldung] : faelle) {
        try {
            // A fault in the text itself ends the whole batch, unlike a bad value in a row, even
            // when an earlier record was fine.
            rechneStapel(csv, Stapelformat::Csv);
            ADD_FAILURE() << csv;
        } catch (const Stapelfehler& f) {
            EXPECT_NE(std::string(f.what()).find(meldung), std::string::npos) << csv << ": " << f.what();
        }
    }
}

// Builds n monthly wage cases that cycle through the six classes. Row 0 has the wage "500,5" and
// row 1 "507,5"; they are quoted because the comma is also the separator here.
std::string grosserStapel(std::size_t n) {
    std::string csv = "fenster,Combo10,Combo9,Combo8,Combo7,Combo6,Combo11,Combo12,Text1\n";
    const std::vector<std::string> klassen{"eins", "zwei", "drei", "vier", "fünf", "sechs"};
    for (std::size_t i = 0; i < n; ++i)
        csv += "lohnsteuer2006,Monat," + klassen[i % 6] + ",allgemeine,0.0,9%,nein,nein,\"" +
               std::to_string(500 + 7 * i) + ",5\"\n";
    return csv;
}

TEST(Stapel, EinFadenUndVieleGebenDasselbe) {
    const std::string csv = grosserStapel(600);
    const auto einer = rechneStapel(csv, Stapelformat::Csv, {.faeden = 1});
    const auto acht = rechneStapel(csv, Stapelformat::Csv, {.faeden = 8});
    ASSERT_TRUE(einer && acht);
    EXPECT_EQ(einer->ausgabe, acht->ausgabe);
    EXPECT_EQ(acht->faelle, 600u);
    const auto jsonEiner = rechneStapel(csv, Stapelformat::Json, {.faeden = 1});
    const auto jsonSieben = rechneStapel(csv, Stapelformat::Json, {.faeden = 7});
    ASSERT_TRUE(jsonEiner && jsonSieben);
    EXPECT_EQ(jsonEiner->ausgabe, jsonSieben->ausgabe);
}

// One thread computes the rows of a kind through one window, put back before each row. Every
// row gives what it gives alone: rows that leave cells empty, rows that end in a bad input or a
// message, of three kinds in turn, with and without defaults for every row.
TEST(Stapel, JedeZeileWieAllein) {
    const std::string kopf = "fenster;Combo10;Combo9;Combo8;Combo7;Combo6;Combo11;Combo12;Text1;Text13;Text7;Text3\r\n";
    // The kinds alternate, so a window is taken up again after rows of another kind. Every fourth
    // row is a pension.
    const std::vector<std::string> fenster{"lohnsteuer2006", "lohnsteuer2005", "lohnsteuer2006", "rente"};
    // Repeated entries make valid values more likely. The empty one and "Quartal" each hold one
    // place in eleven, which yields some messages and errors among many computed rows.
    const std::vector<std::string> zeitraum{"Monat", "Monat", "Jahr", "Woche", "Tag", "Monat", "Jahr",
                                            "Woche", "Tag", "", "Quartal"};  // "Quartal" is none
    const std::vector<std::string> klasse{"eins", "drei", "fünf", "zwei", "vier", "sechs", "eins", ""};
    const std::vector<std::string> kirche{"9%", "8%", "keine", "9%", "8%", "keine", ""};
    const std::vector<std::string> janein{"ja", "nein", "ja", "nein", ""};
    const std::vector<std::string> sonstige{"", "1000", "12500,5", "", "1000", "", "x"};
    // A fixed start value gives the same rows on every run. It must not be zero, because the
    // shifts and xors below would then stay at zero.
    std::uint64_t x = 2463534242ull;
    const auto wahl = [&](const std::vector<std::string>& v) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        return v[x % v.size()];
    };
    std::vector<std::string> zeilen;
    for (int i = 0; i < 240; ++i) {
        const std::string f = fenster[static_cast<std::size_t>(i) % fenster.size()];
        const bool rente = f == "rente";
        // A braced list is evaluated from left to right, so the draws have a fixed order. A
        // pension row draws twice and a wage row nine times; adding or moving a draw changes all
        // rows after it.
        const std::vector<std::string> zellen =
            rente ? std::vector<std::string>{f, "", "", "", "", "", "", "", wahl({"2500", "", "7000"}), "", "",
                                             wahl({"5", "", "0"})}
                  : std::vector<std::string>{f,
                                             wahl(zeitraum),
                                             wahl(klasse),
                                             wahl({"allgemeine", "besondere", ""}),
                                             wahl({"0.0", "1.0", "2.5", ""}),
                                             wahl(kirche),
                                             wahl(janein),
                                             wahl(janein),
                                             std::to_string(200 + 37 * i) + ",5",
                                             wahl(sonstige),
                                             wahl({"", "13,2", "0"}),
                                             ""};
        zeilen.push_back(csvZeile(zellen));
    }
    for (const bool mitVorgaben : {false, true}) {
        Stapelwahl w;
        w.vorgaben = mitVorgaben;
        std::string alle = kopf;
        for (const std::string& z : zeilen) alle += z;
        // A single thread takes all 240 rows, so whatever one row left behind in a window would
        // reach later rows of its kind.
        const auto gesamt = rechneStapel(alle, Stapelformat::Json, {.faeden = 1}, w);
        ASSERT_TRUE(gesamt);
        std::istringstream aus(gesamt->ausgabe);
        std::string zeile;
        std::size_t fehler = 0, meldungen = 0;
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            ASSERT_TRUE(std::getline(aus, zeile));
            // The reference is a batch of the header and this row alone. Its record number is
            // therefore 2 wherever the row stood, which is why zeile is removed from both sides.
            const auto allein = rechneStapel(kopf + zeilen[i], Stapelformat::Json, {.faeden = 1}, w);
            ASSERT_TRUE(allein);
            auto a = nlohmann::json::parse(zeile), b = nlohmann::json::parse(allein->ausgabe);
            EXPECT_EQ(a["zeile"], i + 2);
            a.erase("zeile");
            b.erase("zeile");
            EXPECT_EQ(a, b) << "Zeile " << i + 2 << ": " << zeilen[i];
            fehler += a.contains("fehler");
            meldungen += a.contains("meldungen") && !a["meldungen"].empty();
        }
        // The rows cover what they are meant to: bad inputs and messages among the computed ones.
        EXPECT_GT(fehler, 10u);
        EXPECT_GT(meldungen, 10u);
        // Fewer than 200 of the 240 rows may fail or carry a message, which leaves at least 41
        // that simply compute.
        EXPECT_LT(fehler + meldungen, zeilen.size() - 40);
    }
}

TEST(Stapel, AbbrechenGibtNichts) {
    const std::string csv = grosserStapel(3000);
    const std::size_t vorher = faedenImProzess();
    std::atomic<bool> abbruch{false};
    // The first progress report raises the flag while the batch is running. The result must then
    // be empty, not a part of the output.
    const auto e = rechneStapel(
        csv, Stapelformat::Csv,
        {.faeden = 4, .melde = [&](std::size_t, std::size_t) { abbruch = true; }, .abbruch = &abbruch});
    EXPECT_FALSE(e);
    // The workers have to be gone after a cancelled run, so the process returns to the thread
    // count it had before.
    EXPECT_EQ(faedenNachEinerWeile(vorher), vorher);
}

}  // namespace
}  // namespace quorvel
