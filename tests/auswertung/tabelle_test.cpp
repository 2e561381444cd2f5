/*
 * Checks the tables that run one case over a range of wages or incomes, and the parallel loop that
 * computes them. A Spanne is read from "VON:BIS:SCHRITT" or taken from the window's default, then
 * lohnsteuertabelle or einkommensteuertabelle turns it and a Fall into rows of text. Those cells
 * are compared with rechnerJson, which is given the same inputs plus the row's amount and the
 * column group's class or tariff. Bad arguments are expected as Fehleingabe, a window's own
 * message as Fallfehler, and a cancelled run as an empty result.
 */
#include "auswertung/tabelle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "auswertung/csv.h"
#include "auswertung/parallel.h"
#include "tests/auswertung/kommandozeile.h"

namespace quorvel {
namespace {

using test::faedenImProzess;
using test::faedenNachEinerWeile;
using test::rechnerJson;

// Pairs the window's description with its inputs, which are not checked here; a wrong one surfaces
// when the table is computed.
Fall fall(std::string_view kennung, std::vector<std::string> eingaben) {
    const Fensterart* art = findeFensterart(kennung);
    EXPECT_NE(art, nullptr) << kennung;
    return Fall{art, std::move(eingaben)};
}

// The class and the wage are left out because the table supplies them itself. Other tests remove
// entries by position, so the period must stay first and the child allowance third.
const std::vector<std::string> monat2006{"Combo10:Monat", "Combo8:allgemeine", "Combo7:0.0",
                                         "Combo6:9%",     "Combo11:nein",      "Combo12:nein"};

TEST(Spanne, LiestGrenzenUndZaehltZeilen) {
    struct Fall {
        std::string text;
        double von, bis, schritt;
        std::size_t zeilen;
    };
    // A dot groups thousands and a comma marks decimals, so "1.000" is one thousand. The last text
    // gives exactly the greatest number of rows allowed.
    const std::vector<Fall> faelle{
        {"0:10000:1", 0, 10000, 1, 10001},
        {"0:0,3:0,1", 0, 0.3, 0.1, 4},  // 0,3 / 0,1 is 2,999... in binary
        {"1.000:2.000:250", 1000, 2000, 250, 5},
        {"5:5:1", 5, 5, 1, 1},
        {"-10:10:2,5", -10, 10, 2.5, 9},
        {"0:10:3", 0, 10, 3, 4},  // the last row is 9, BIS is not reached
        {"0:9999999:1", 0, 9999999, 1, hoechstensZeilen},
    };
    for (const Fall& f : faelle) {
        const Spanne s = leseSpanne(f.text);
        // Exact comparison is right here: the parsed text and the literal must end up as the same
        // nearest double.
        EXPECT_EQ(s.von, f.von) << f.text;
        EXPECT_EQ(s.bis, f.bis) << f.text;
        EXPECT_EQ(s.schritt, f.schritt) << f.text;
        EXPECT_EQ(s.zeilen(), f.zeilen) << f.text;
    }
}

// The messages name the part at fault and quote it as typed. The limit on rows is tested from one
// row too many up to a count beyond what is printed as a number.
TEST(Spanne, FalscheGrenzenNennenDenSchuldigen) {
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"0:10:0", "SCHRITT \"0\" muss größer als 0 sein"},
        {"0:10:-1", "SCHRITT \"-1\" muss größer als 0 sein"},
        {"10:5:1", "BIS \"5\" liegt unter VON \"10\""},
        {"abc:10:1", "VON \"abc\" ist keine Zahl"},
        {"0:zehn:1", "BIS \"zehn\" ist keine Zahl"},
        {"0:10:", "SCHRITT \"\" ist keine Zahl"},
        {"0:10", "\"0:10\" ist keine Spanne VON:BIS:SCHRITT"},
        {"0:10:1:2", "\"0:10:1:2\" ist keine Spanne VON:BIS:SCHRITT"},
        {"0:10000000:1", "ergibt 10.000.001 Zeilen, höchstens 10.000.000"},
        {"0:1E+300:1E-300", "ergibt mehr als 1.000.000.000.000.000.000 Zeilen, höchstens"},
        // Counted exactly, not with a tolerance that grows with the count.
        {"0:100000000000:1", "ergibt 100.000.000.001 Zeilen, höchstens"},
        {"0:2000000:0,1", "ergibt 20.000.001 Zeilen, höchstens"},
    };
    for (const auto& [text, meldung] : faelle) {
        try {
            // Reading the range is enough to raise the error; no table has to be started.
            leseSpanne(text);
            ADD_FAILURE() << text << " wurde angenommen";
        } catch (const Fehleingabe& f) {
            EXPECT_NE(std::string(f.what()).find(meldung), std::string::npos) << text << ": " << f.what();
        }
    }
}

// Each value is worked out from its row number and rounded, so errors do not add up from row to
// row.
TEST(Spanne, ZeilenwerteOhneAufgelaufeneFehlerInCent) {
    // In binary, 7 * 0.01 is slightly more than 0.07, and the rounding to cents removes that.
    const Spanne s{0, 10000, 0.01};
    EXPECT_EQ(zahlText(s.wert(7)), "0,07");
    EXPECT_EQ(zahlText(s.wert(123456)), "1234,56");
    EXPECT_EQ(zahlText(s.wert(1000000)), "10000");
    const Spanne zehntel{0, 1, 0.1};
    EXPECT_EQ(zehntel.wert(7), 0.7);                            // 7 * 0,1 is 0,7000000000000001
    EXPECT_EQ(zahlText(Spanne{-1, 1, 0.001}.wert(1000)), "0");  // never "-0"
    // The exact value is 550.125, half a cent between two amounts, and it is rounded up.
    EXPECT_EQ(zahlText(Spanne{400, 1000.5, 150.125}.wert(1)), "550,13");
}

// The default follows the pay period: against the month, a year is 12 times as much, a week a
// quarter and a day a twenty-fifth, so 10000 becomes 400 for a day.
TEST(Spanne, StandardNachZeitraum) {
    struct Fall {
        std::string kennung;
        std::vector<std::string> eingaben;
        double bis, schritt;
    };
    const std::vector<Fall> faelle{
        {"lohnsteuer2006", {"Combo10:Monat"}, 10000, 1},
        {"lohnsteuer2005", {"Combo10:Jahr"}, 120000, 12},
        {"lohnsteuer2004", {"Combo1:Woche"}, 2500, 0.25},
        {"lohnsteuer2006", {"Combo10:Tag"}, 400, 0.04},
        {"lohnsteuer2006", {}, 10000, 1},  // nothing picked: the table will say so
        {"einkommensteuer", {"Option3"}, 250000, 25},
    };
    for (const Fall& f : faelle) {
        const Spanne s = standardSpanne(fall(f.kennung, f.eingaben));
        EXPECT_EQ(s.von, 0) << f.kennung;
        EXPECT_EQ(s.bis, f.bis) << f.kennung;
        EXPECT_EQ(s.schritt, f.schritt) << f.kennung;
        // Range and step grow together, so every default has 10001 rows, whatever the period.
        EXPECT_NEAR(static_cast<double>(s.zeilen()), 10000, 500) << f.kennung;
    }
    EXPECT_THROW(standardSpanne(fall("rente", {})), Fehleingabe);
}

// One sample for the comparison: the window, its inputs without class and wage, the range, and the
// wages its rows should have.
struct Lohnfall {
    std::string kennung;
    // The class list has a different name depending on the year: Combo2 in the 2004 window and
    // Combo9 in the later ones.
    std::string klassenliste;
    std::vector<std::string> eingaben;
    std::string spanne;
    std::vector<std::string> loehne;  // as typed into the window
};

// Every figure of every row equals what quorvel-rechner shows for the same case, across years,
// periods, classes and the other inputs.
TEST(Lohnsteuertabelle, JedeZahlWieImFenster) {
    // The second range steps by 150,125, and its rows must calculate with wages rounded to cents:
    // 850,375 is typed into the window as 850,38. The last range stops at 5999,99, since 6999,99
    // would pass its end.
    const std::vector<Lohnfall> faelle{
        {"lohnsteuer2004",
         "Combo2",
         {"Combo1:Jahr", "Combo3:allgemeine", "Combo4:1.0", "Combo5:8%", "Option1"},
         "30000:90000:15000",
         {"30000", "45000", "60000", "75000", "90000"}},
        {"lohnsteuer2005",
         "Combo9",
         {"Combo10:Woche", "Combo8:besondere", "Combo7:2.5", "Combo6:9%", "Combo11:ja", "Combo12:ja",
          "Text7=13,2"},
         "400:1000,5:150,125",
         {"400", "550,13", "700,25", "850,38", "1000,5"}},
        {"lohnsteuer2006",
         "Combo9",
         {"Combo10:Tag", "Combo8:allgemeine", "Combo7:0.0", "Combo6:keine", "Combo11:nein", "Combo12:nein",
          "Option10", "Text11=1200"},
         "50:250:50",
         {"50", "100", "150", "200", "250"}},
        {"lohnsteuer2006",
         "Combo9",
         {"Combo10:Monat", "Combo8:allgemeine", "Combo7:0.5", "Combo6:9%", "Combo11:ja", "Combo12:nein",
          "Option8", "Text13=500"},
         "1999,99:6000:1000",
         {"1999,99", "2999,99", "3999,99", "4999,99", "5999,99"}},
    };
    const std::vector<std::string> klassen{"eins", "zwei", "drei", "vier", "fünf", "sechs"};
    for (const Lohnfall& lf : faelle) {
        const auto t = lohnsteuertabelle(fall(lf.kennung, lf.eingaben), leseSpanne(lf.spanne), {.faeden = 3});
        ASSERT_TRUE(t);
        ASSERT_EQ(t->zeilen.size(), lf.loehne.size()) << lf.kennung;
        // Set once some row shows tax, so that a sample made up of zeros cannot pass as proof.
        bool steuer = false;
        for (std::size_t i = 0; i < lf.loehne.size(); ++i) {
            const auto& zeile = t->zeilen[i];
            // One column for the wage and three for each of the six classes.
            ASSERT_EQ(zeile.size(), 19u);
            for (std::size_t k = 0; k < klassen.size(); ++k) {
                // Rebuilds the single case behind this cell group: the inputs of the sample, then
                // the class, then the wage of the row.
                std::vector<std::string> argumente{lf.kennung};
                argumente.insert(argumente.end(), lf.eingaben.begin(), lf.eingaben.end());
                argumente.push_back(lf.klassenliste + ":" + klassen[k]);
                argumente.push_back("Text1=" + lf.loehne[i]);
                const auto felder = rechnerJson(argumente)["felder"];
                const std::string wo = lf.kennung + " " + lf.loehne[i] + " " + klassen[k];
                EXPECT_EQ(zeile[0], csvBetrag(felder["Text1"].get<std::string>())) << wo;
                // Class k begins at column 1 + 3 * k with wage tax, solidarity surcharge and
                // church tax in that order; class drei, with k = 2, fills columns 7 to 9.
                EXPECT_EQ(zeile[1 + 3 * k], csvBetrag(felder["Text14"].get<std::string>())) << wo;
                EXPECT_EQ(zeile[2 + 3 * k], csvBetrag(felder["Text15"].get<std::string>())) << wo;
                EXPECT_EQ(zeile[3 + 3 * k], csvBetrag(felder["Text16"].get<std::string>())) << wo;
                steuer = steuer || zahlAusText(zeile[1 + 3 * k]) > 0;
            }
        }
        EXPECT_TRUE(steuer) << lf.kennung << ": a sample without any tax checks little";
    }
}

TEST(Lohnsteuertabelle, TitelKopfUndSpalten) {
    std::vector<std::string> eingaben = monat2006;
    // A class and a wage are added on purpose. They must appear neither in the header lines nor in
    // the figures, whereas Option8 and Text7 must show in the header.
    eingaben.insert(eingaben.end(), {"Option8", "Combo9:drei", "Text1=2500", "Text7=13,5"});
    const auto t = lohnsteuertabelle(fall("lohnsteuer2006", eingaben), leseSpanne("0:2:1"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->titel, "Lohnsteuertabelle 2006");
    EXPECT_EQ(t->spalten,
              (std::vector<std::string>{"Lohn", "LSt I", "SolZ I", "KiSt I", "LSt II", "SolZ II", "KiSt II",
                                        "LSt III", "SolZ III", "KiSt III", "LSt IV", "SolZ IV", "KiSt IV",
                                        "LSt V", "SolZ V", "KiSt V", "LSt VI", "SolZ VI", "KiSt VI"}));
    // Top to bottom as the window shows them, without the wage and the class.
    EXPECT_EQ(t->kopf, (std::vector<std::string>{
                           "Berechnungszeitraum: Monat",
                           "allgemeine oder besondere  Lsttabelle: allgemeine",
                           "Kinderfreibetrag: 0.0",
                           "Kirchensteuer: 9%",
                           "Krankenversicherung 0=privat, z.B 14,9: 13,5",
                           "kinderlos, über 23jährig (PflegeV): nein",
                           "Sachsen: nein",
                           "Ostdeutschland?: ja",
                           "über 64 ?: nein",
                           "MiniJob?: nein",
                           "(Jahres)lohnsteuerfreibetrag auf LStKarte: 0,00 €",
                           "sonstige Bezüge, Einmalzahlung: 0,00 €",
                       }));
    // The wage typed into the case does not matter: the rows carry their own.
    EXPECT_EQ(t->zeilen[2][0], "2,00");
    // The class given was drei, but column 1 still belongs to class I, where a monthly wage of 2
    // euros is free of tax.
    EXPECT_EQ(t->zeilen[2][1], "0,00");
}

TEST(Lohnsteuertabelle, MeldungDesFenstersStattTabelle) {
    struct Fall {
        std::string name;
        std::vector<std::string> eingaben;
        std::string spanne;
        std::string meldung;
    };
    // Drops the first entry, which is the period.
    std::vector<std::string> ohneZeitraum(monat2006.begin() + 1, monat2006.end());
    std::vector<std::string> ohneKinder = monat2006;
    // Index 2 is Combo7, the child allowance.
    ohneKinder.erase(ohneKinder.begin() + 2);
    const std::vector<Fall> faelle{
        {"Zeitraum nicht gewählt", ohneZeitraum, "0:100:10", "Bitte wählen Sie einen Berechnungszeitraum"},
        {"Kinderfreibetrag nicht gewählt", ohneKinder, "0:100:10",
         "Bitte wählen Sie bei >Kinderfreibetrag< einen Eintrag aus"},
        // Row 0 computes; the rows from 1E+307 on are too large to compute.
        {"Betrag zu groß in einer späteren Zeile", monat2006, "0:1,5E+308:5E+307",
         "Die Eingaben ergeben Beträge, die zu groß zum Rechnen sind."},
    };
    // Four threads take part, so the message may arise on a worker and still has to reach this
    // thread as a Fallfehler with its text and title.
    for (const Fall& f : faelle) {
        try {
            lohnsteuertabelle(fall("lohnsteuer2006", f.eingaben), leseSpanne(f.spanne), {.faeden = 4});
            ADD_FAILURE() << f.name << ": eine Tabelle";
        } catch (const Fallfehler& e) {
            EXPECT_EQ(e.meldung.text, f.meldung) << f.name;
            EXPECT_EQ(e.meldung.titel, "Fehler bei der Eingabe") << f.name;
        }
    }
}

TEST(Lohnsteuertabelle, FalscheEingabeOderFalschesFenster) {
    std::vector<std::string> eingaben = monat2006;
    // Combo7 is now given twice. The first value is valid, but the list has no entry "sieben", and
    // that alone must fail the case.
    eingaben.push_back("Combo7:sieben");
    EXPECT_THROW(lohnsteuertabelle(fall("lohnsteuer2006", eingaben), leseSpanne("0:10:1")), Fehleingabe);
    EXPECT_THROW(lohnsteuertabelle(fall("einkommensteuer", {}), leseSpanne("0:10:1")), Fehleingabe);
    EXPECT_THROW(einkommensteuertabelle(fall("lohnsteuer2006", monat2006), leseSpanne("0:10:1")),
                 Fehleingabe);
    // A Spanne filled in directly bypasses the checks of leseSpanne, so the table has to refuse a
    // step of 0 itself.
    EXPECT_THROW(lohnsteuertabelle(fall("lohnsteuer2006", monat2006), Spanne{0, 10, 0}), Fehleingabe);
}

// tabelle picks the kind of table from the window of the case. A range whose two ends are equal
// still gives one row.
TEST(Tabelle, NachDemFenster) {
    const auto lohn =
        tabelle(fall("lohnsteuer2004", {"Combo1:Monat", "Combo3:allgemeine", "Combo4:0.0", "Combo5:keine"}),
                leseSpanne("2000:2000:1"));
    ASSERT_TRUE(lohn);
    EXPECT_EQ(lohn->titel, "Lohnsteuertabelle 2004");
    EXPECT_EQ(lohn->zeilen.size(), 1u);
    const auto einkommen = tabelle(fall("einkommensteuer", {}), leseSpanne("0:100:50"));
    ASSERT_TRUE(einkommen);
    EXPECT_EQ(einkommen->spalten.front(), "zvE");
    EXPECT_EQ(einkommen->zeilen.size(), 3u);
    try {
        tabelle(fall("rente", {}), leseSpanne("0:100:50"));
        ADD_FAILURE() << "eine Tabelle der Rente";
    } catch (const Fehleingabe& f) {
        EXPECT_STREQ(f.what(), "Für das Fenster rente gibt es keine Tabelle");
    }
}

TEST(Lohnsteuertabelle, EinFadenUndVieleGebenDieselbeTabelle) {
    const Fall f = fall("lohnsteuer2005", {"Combo10:Monat", "Combo8:allgemeine", "Combo7:1.0", "Combo6:8%",
                                           "Combo11:nein", "Combo12:nein"});
    // 6000 divided by 7.5 is 800, and with the row for 0 that makes 801.
    const Spanne s = leseSpanne("0:6000:7,5");
    const auto einer = lohnsteuertabelle(f, s, {.faeden = 1});
    std::vector<std::pair<std::size_t, std::size_t>> meldungen;
    std::mutex sperre;
    std::atomic<int> zugleich{0};
    bool ueberlappt = false;
    Laufart viele{.faeden = 9, .melde = [&](std::size_t fertig, std::size_t gesamt) {
                      // fetch_add returns the count before this call. Anything but 0 means that
                      // another report was still running.
                      if (zugleich.fetch_add(1) != 0) ueberlappt = true;
                      {
                          // The lock guards the list even if reports did overlap, so such a fault
                          // would show as a failed check and not as a damaged vector.
                          const std::lock_guard l(sperre);
                          meldungen.emplace_back(fertig, gesamt);
                      }
                      zugleich.fetch_sub(1);
                  }};
    const auto neun = lohnsteuertabelle(f, s, viele);
    ASSERT_TRUE(einer && neun);
    EXPECT_EQ(einer->zeilen.size(), 801u);
    EXPECT_EQ(einer->zeilen, neun->zeilen);
    EXPECT_EQ(einer->kopf, neun->kopf);
    EXPECT_FALSE(ueberlappt);
    ASSERT_FALSE(meldungen.empty());
    // The last report says that all is done. Those before it must not go backwards and must stay
    // below 801.
    EXPECT_EQ(meldungen.back(), std::make_pair(std::size_t{801}, std::size_t{801}));
    for (std::size_t i = 0; i < meldungen.size(); ++i) {
        EXPECT_EQ(meldungen[i].second, 801u);
        if (i) {
            EXPECT_LE(meldungen[i - 1].first, meldungen[i].first);
        }
        if (i + 1 < meldungen.size()) {
            EXPECT_LT(meldungen[i].first, 801u) << "the end reported twice";
        }
    }
}

TEST(Lohnsteuertabelle, AbbrechenLaesstNichtsZurueck) {
    const Fall f = fall("lohnsteuer2006", monat2006);
    const std::size_t vorher = faedenImProzess();
    std::atomic<bool> abbruch{false};
    std::atomic<std::size_t> nachAbbruch{0};
    Laufart lauf{.faeden = 6,
                 .melde =
                     [&](std::size_t, std::size_t) {
                         // The flag is tested before it is set, so the report that cancels the run
                         // is not counted itself.
                         if (abbruch) ++nachAbbruch;
                         abbruch = true;
                     },
                 .abbruch = &abbruch};
    EXPECT_FALSE(lohnsteuertabelle(f, standardSpanne(f), lauf));
    EXPECT_EQ(faedenNachEinerWeile(vorher), vorher);
    // At most one report per thread after the flag: each stops after its chunk.
    EXPECT_LE(nachAbbruch.load(), 6u);

    // With the flag up from the start, the run must give no table, on several threads as well as
    // on one.
    abbruch = true;
    EXPECT_FALSE(lohnsteuertabelle(f, standardSpanne(f), {.faeden = 3, .abbruch = &abbruch}));
    EXPECT_FALSE(einkommensteuertabelle(fall("einkommensteuer", {}), leseSpanne("0:1000:1"),
                                        {.faeden = 1, .abbruch = &abbruch}));
    EXPECT_EQ(faedenNachEinerWeile(vorher), vorher);
}

TEST(Einkommensteuertabelle, JedeZahlWieImFenster) {
    struct Fall {
        std::vector<std::string> eingaben;
        std::string spanne;
        std::vector<std::string> einkommen;
        std::string kirche;
    };
    // The second range ends at 15367, because the next step, 15400,5, would pass 15400. The third
    // has two rows for the same reason: 52204 lies beyond 52200.
    const std::vector<Fall> faelle{
        {{"Option3"}, "0:100000:25000", {"0", "25000", "50000", "75000", "100000"}, "9%"},
        {{"Option2", "Option5"}, "15300:15400:33,5", {"15300", "15333,5", "15367"}, "8%"},
        {{}, "52100:52200:52", {"52100", "52152"}, "keine"},
    };
    for (const Fall& f : faelle) {
        const auto t =
            einkommensteuertabelle(fall("einkommensteuer", f.eingaben), leseSpanne(f.spanne), {.faeden = 2});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->titel, "Einkommensteuertabelle 2005/2006");
        // Option3 stands for 9%, Option2 for 8%, and neither button for no church tax.
        EXPECT_EQ(t->kopf, std::vector<std::string>{"Kirchensteuer: " + f.kirche});
        EXPECT_EQ(t->spalten,
                  (std::vector<std::string>{"zvE", "ESt Grund", "SolZ Grund", "KiSt Grund", "ESt Splitting",
                                            "SolZ Splitting", "KiSt Splitting"}));
        ASSERT_EQ(t->zeilen.size(), f.einkommen.size());
        for (std::size_t i = 0; i < f.einkommen.size(); ++i) {
            // k = 0 is the basic tariff in columns 1 to 3, k = 1 splitting in columns 4 to 6. The
            // table has both, whichever button the case selects.
            for (std::size_t k = 0; k < 2; ++k) {
                std::vector<std::string> argumente{"einkommensteuer"};
                argumente.insert(argumente.end(), f.eingaben.begin(), f.eingaben.end());
                argumente.push_back("Text1=" + f.einkommen[i]);
                // The tariff comes last so that it overrides one already among the inputs: the
                // second case brings Option5, and for k = 0 the later Option4 must win.
                argumente.push_back(k == 0 ? "Option4" : "Option5");
                const auto felder = rechnerJson(argumente)["felder"];
                const std::string wo = f.einkommen[i] + (k ? " Splitting" : " Grund");
                EXPECT_EQ(t->zeilen[i][0], csvBetrag(felder["Text1"].get<std::string>())) << wo;
                EXPECT_EQ(t->zeilen[i][1 + 3 * k], csvBetrag(felder["Text2"].get<std::string>())) << wo;
                EXPECT_EQ(t->zeilen[i][2 + 3 * k], csvBetrag(felder["Text3"].get<std::string>())) << wo;
                EXPECT_EQ(t->zeilen[i][3 + 3 * k], csvBetrag(felder["Text4"].get<std::string>())) << wo;
            }
        }
    }
}

TEST(Einkommensteuertabelle, ZuGrosserBetragIstEineMeldung) {
    try {
        // The rows are 0, 8E+307 and 1.6E+308. The amounts are valid doubles, yet the calculation
        // cannot cope with them and answers with the window's message.
        einkommensteuertabelle(fall("einkommensteuer", {}), leseSpanne("0:1,6E+308:8E+307"));
        ADD_FAILURE() << "eine Tabelle";
    } catch (const Fallfehler& e) {
        EXPECT_NE(e.meldung.text.find("zu groß"), std::string::npos) << e.meldung.text;
    }
}

TEST(Parallel, AusnahmeDerNiedrigstenZeileKommtBeimAufruferAn) {
    for (unsigned faeden : {1u, 2u, 8u}) {
        // Plain ints, because threads may write neighbouring elements at the same time; a
        // vector<bool> packs several into one byte and would make that a data race.
        std::vector<int> erledigt(1000, 0);
        try {
            parallel(erledigt.size(), {.faeden = faeden}, [&](std::size_t von, std::size_t bis) {
                for (std::size_t i = von; i < bis; ++i) {
                    // Two items fail. With several threads 900 may well throw first, yet the
                    // caller must get the error of 377, as a single thread would give it.
                    if (i == 900 || i == 377) throw std::runtime_error("Zeile " + std::to_string(i));
                    erledigt[i] = 1;
                }
            });
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Zeile 377") << faeden;
        }
        // Everything below the failing item was done.
        for (std::size_t i = 0; i < 377; ++i) ASSERT_EQ(erledigt[i], 1) << i;
    }
}

TEST(Parallel, AusnahmeDerFortschrittsmeldungBeendetNichtDasProgramm) {
    // Counted without a lock, which relies on reports not overlapping.
    int gemeldet = 0;
    const Laufart lauf{.faeden = 4, .melde = [&](std::size_t, std::size_t) {
                           ++gemeldet;
                           throw std::runtime_error("Anzeige weg");
                       }};
    // An exception that left a thread's function would end the program, so it has to be caught on
    // the worker and thrown again here.
    EXPECT_THROW(lohnsteuertabelle(fall("lohnsteuer2006", monat2006), leseSpanne("0:3000:1"), lauf),
                 std::runtime_error);
    EXPECT_GE(gemeldet, 1);
}

TEST(Parallel, JedesStueckGenauEinmal) {
    // Atomic counters, so that an item given to two threads is counted as 2 and not lost in a
    // race. 12345 is not divisible by 7, so the items do not split evenly.
    std::vector<std::atomic<int>> mal(12345);
    EXPECT_TRUE(parallel(mal.size(), {.faeden = 7}, [&](std::size_t von, std::size_t bis) {
        for (std::size_t i = von; i < bis; ++i) ++mal[i];
    }));
    for (std::size_t i = 0; i < mal.size(); ++i) ASSERT_EQ(mal[i].load(), 1) << i;
    // An empty run succeeds, reports (0, 0) once and does not call the work function, whose body
    // would fail the test.
    int leer = 0;
    EXPECT_TRUE(
        parallel(0, {.faeden = 4, .melde = [&](std::size_t f, std::size_t g) { leer += f == 0 && g == 0; }},
                 [](std::size_t, std::size_t) { FAIL(); }));
    EXPECT_EQ(leer, 1);
}

}  // namespace
}  // namespace quorvel
