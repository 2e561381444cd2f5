// quorvel-rechner beyond one window: tables, batches, gross from net and the class comparison,
// checked against single computations of the same cases through the same program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "auswertung/csv.h"
#include "cli/rechner.h"
#include "tests/cli/lauf.h"
#include "tests/programmlauf.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Lauf = test::Rechnerlauf;
using test::lauf;

// The fields of one case computed alone, as the window shows them.
nlohmann::json einzeln(std::vector<std::string> argumente) {
    // The list comes in by value, so adding "--json" leaves the caller's copy as it was, and a
    // shared constant can be passed straight in.
    argumente.push_back("--json");
    const Lauf l = lauf(argumente);
    // EXPECT and not ASSERT, because an ASSERT needs a function that returns void. After a failed
    // run the parse below throws on empty output, and the calling test ends there as failed.
    EXPECT_EQ(l.status, 0) << l.fehler;
    return nlohmann::json::parse(l.aus)["felder"];
}

// A complete monthly case except for the tax class (Combo9) and the wage (Text1), which each test
// adds or leaves to the option under test. The order counts: the window comes first, and the test
// of the hopeless net search overwrites index 1, which must stay Combo10.
const std::vector<std::string> monat2006{"lohnsteuer2006", "Combo10:Monat", "Combo8:allgemeine", "Combo7:0.0",
                                         "Combo6:9%",      "Combo11:nein",  "Combo12:nein",      "Option7",
                                         "Option9",        "Option12",      "Text7=14,9"};

// An amount as the window shows it ("1.234,56 €"), as a number.
double betrag(const nlohmann::json& text) {
    // csvBetrag takes off the grouping points and the currency sign, and the comma then has to
    // become a point for std::stod. In the C locale std::stod would stop at the comma and lose the
    // cents: "1234,56" would give 1234, "1234.56" gives 1234.56.
    std::string s = csvBetrag(text.get<std::string>());
    if (const auto komma = s.find(','); komma != std::string::npos) s[komma] = '.';
    return std::stod(s);
}

// Works on its own copy of the first list and appends the second, so the base case stays unchanged
// and the window name stays in front.
std::vector<std::string> mit(std::vector<std::string> a, const std::vector<std::string>& weitere) {
    a.insert(a.end(), weitere.begin(), weitere.end());
    return a;
}

// Gives each test an empty folder of its own and takes it away afterwards, so files of one test
// can't turn up in another.
struct Ordner : ::testing::Test {
    fs::path ordner;
    void SetUp() override {
        // The folder carries the running test's name, which keeps tests of this fixture apart even
        // when they run at the same time.
        ordner =
            fs::path(::testing::TempDir()) /
            ("auswertung-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was broken off may have left its folder behind. Without this its old files
        // would still be there to be read as this run's output.
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override { fs::remove_all(ordner); }
    // Binary mode keeps the line ends as the test gives them. The stream is a temporary that
    // closes at the end of its statement, so the text is complete on disk before the path is
    // handed to the program.
    std::string datei(const std::string& name, const std::string& text) {
        std::ofstream(ordner / name, std::ios::binary) << text;
        return (ordner / name).string();
    }
};

// One wrong call and a part of the message it must give. The test looks for the part and not for
// the whole text, so cases whose ending comes from the system, such as a file that can't be
// opened, fit in too.
struct Falsch {
    std::vector<std::string> argumente;
    std::string meldung;
};

class FehlaufrufMehrerer : public ::testing::TestWithParam<Falsch> {};

TEST_P(FehlaufrufMehrerer, EndetMitZweiUndNenntDenSchuldigen) {
    // The three print services are replaced by counters. Each returns an empty string, the same
    // answer the tests of successful printing give, so a call that got as far as printing would
    // show up in the count and not as a print error.
    Rechnerdienste dienste;
    int gerechnet = 0;
    dienste.druckeTabelle = [&](const Texttabelle&, std::string&) { return ++gerechnet, std::string(); };
    dienste.druckeTabellenzeilen = [&](const Texttabelle&, const Tabellenzeilen&,
                                       const std::function<void(std::string_view)>&) {
        return ++gerechnet, std::string();
    };
    dienste.drucken = [&](std::string_view, Fenster&, std::string&) { return ++gerechnet, std::string(); };
    const Lauf l = lauf(GetParam().argumente, dienste);
    // Status 2 stands for a call that can't be carried out as written. Status 1, in the tests
    // further down, is for a well-formed call whose computation or search gives no result.
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, StartsWith("quorvel-rechner: "));
    EXPECT_THAT(l.fehler, HasSubstr(GetParam().meldung));
    // Exactly one line end: the message is a single line, with no usage text or second message
    // after it.
    EXPECT_EQ(std::count(l.fehler.begin(), l.fehler.end(), '\n'), 1) << l.fehler;
    EXPECT_EQ(gerechnet, 0);
}

// The ranges cover a missing part, a bound that is no number, an end below the start, steps of
// zero and below, and a row count that is too large: 0:100000000:1 would be 100,000,001 rows.
// Where two options don't go together, the clash has to be reported even though the file named
// with them need not exist. Reading "/" covers a path that is there but is a folder.
INSTANTIATE_TEST_SUITE_P(
    Faelle, FehlaufrufMehrerer,
    ::testing::Values(
        Falsch{{"lohnsteuer2006", "--tabelle"}, "--tabelle braucht VON:BIS:SCHRITT"},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:10"}, "--tabelle: "},
        Falsch{{"lohnsteuer2006", "--tabelle", "a:10:1"}, "\"a\""},
        Falsch{{"lohnsteuer2006", "--tabelle", "10:0:1"}, "--tabelle: "},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:10:0"}, "--tabelle: "},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:10:-1"}, "--tabelle: "},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:100000000:1"}, "--tabelle: "},
        Falsch{{"rente", "--tabelle", "0:10:1"}, "--tabelle gibt es nur für die Lohnsteuerfenster"},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:1:1", "--json"}, "--tabelle geht nicht mit --json"},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:1:1", "--tabelle", "0:1:1"}, "--tabelle doppelt angegeben"},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:1:1", "--netto", "1000"}, "schließen einander aus"},
        Falsch{{"lohnsteuer2006", "--csv", "x.csv"}, "--csv gibt es nur mit --tabelle oder --stapel"},
        Falsch{{"einkommensteuer", "--netto", "1000"}, "--netto gibt es nur für die Lohnsteuerfenster"},
        Falsch{{"rente", "--vergleich", "1000"}, "--vergleich gibt es nur für die Lohnsteuerfenster"},
        Falsch{{"lohnsteuer2006", "--netto", "viel"}, "\"viel\""},
        Falsch{{"lohnsteuer2006", "Combo9:eins", "--vergleich", "zwei"}, "\"zwei\""},
        Falsch{{"lohnsteuer2006", "--stapel", "f.csv"}, "--stapel nimmt kein FENSTER"},
        Falsch{{"--stapel", "/nix/f.csv"}, "Kann \"/nix/f.csv\" nicht lesen: "},
        Falsch{{"--stapel", "/"}, "Kann \"/\" nicht lesen: "},
        Falsch{{"--stapel", "f.csv", "--drucken", "f.pdf"}, "--stapel geht nicht mit --bild oder --drucken"},
        Falsch{{"lohnsteuer2006", "Combo9:sieben", "--tabelle", "0:1:1"}, "Combo9 hat keinen Eintrag"},
        Falsch{{"lohnsteuer2006", "--tabelle", "0:1:1", "--csv", "/nix/t.csv"},
               "Kann nicht nach \"/nix/t.csv\" schreiben: "}));

// Checks the table cell by cell against the window: each wage and class is computed again as a
// single case, 18 runs in all for three wages and six classes.
TEST(Tabelle, JedeZeileWieDerEinzelneFall) {
    const Lauf l = lauf(mit(monat2006, {"--tabelle", "1999:2001:1"}));
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.fehler, "");
    const std::vector<std::vector<std::string>> csv = leseCsv(l.aus);
    // Both ends of the range count: 1999, 2000 and 2001 make three rows, and the header is the
    // fourth. The sizes are asserted because the code below indexes into the rows.
    ASSERT_EQ(csv.size(), 4u);
    // One column for the wage and three taxes for each of six classes: 1 + 6 * 3 = 19.
    ASSERT_EQ(csv[0].size(), 19u);
    EXPECT_EQ(csv[0][0], "Lohn");
    EXPECT_EQ(csv[0][1], "LSt I");
    EXPECT_EQ(csv[0][18], "KiSt VI");
    const char* klassen[] = {"eins", "zwei", "drei", "vier", "fünf", "sechs"};
    for (std::size_t z = 1; z < csv.size(); ++z) {
        // Row 0 is the header, so row 1 belongs to 1999 = 1998 + 1.
        const std::string lohn = std::to_string(1998 + z);
        EXPECT_EQ(csv[z][0], lohn + ",00");
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(lohn + " " + klassen[k]);
            const auto f = einzeln(mit(monat2006, {std::string("Combo9:") + klassen[k], "Text1=" + lohn}));
            // Each class takes three columns after the wage. For "drei" k is 2, so its figures are
            // in columns 7, 8 and 9.
            EXPECT_EQ(csv[z][1 + 3 * k], csvBetrag(f["Text14"].get<std::string>()));
            EXPECT_EQ(csv[z][2 + 3 * k], csvBetrag(f["Text15"].get<std::string>()));
            EXPECT_EQ(csv[z][3 + 3 * k], csvBetrag(f["Text16"].get<std::string>()));
        }
    }
}

// A list left unpicked: the window's own message, and no table.
TEST(Tabelle, MeldungDesFenstersStattTabelle) {
    // No list entry is given, so the window refuses to compute. The call itself is well formed,
    // hence status 1 and not 2, and stdout must stay empty so that nobody takes half a table for a
    // result.
    const Lauf l = lauf({"lohnsteuer2006", "--tabelle", "1000:1010:1"});
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("Fehler bei der Eingabe: "));
}

TEST_F(Ordner, TabelleInDateiUndAlsSeiten) {
    Rechnerdienste dienste;
    std::vector<std::string> gedruckt;
    // Stands in for the service that prints a table row by row: it gets the rows and a function
    // that takes the output in pieces. Writing two pieces shows that the program joins them in the
    // file in order, and the row count in the second shows that the rows handed over are the full
    // range.
    dienste.druckeTabellenzeilen = [&](const Texttabelle& t, const Tabellenzeilen& zeilen,
                                       const std::function<void(std::string_view)>& schreibe) {
        gedruckt.push_back(t.titel);
        schreibe("PDF ");
        schreibe(std::to_string(zeilen.anzahl()));
        return std::string();
    };
    const std::string csv = (ordner / "t.csv").string(), pdf = (ordner / "t.pdf").string();
    const Lauf l =
        lauf({"einkommensteuer", "Option3", "--tabelle", "10000:20000:1000", "--csv", csv, "--drucken", pdf},
             dienste);
    ASSERT_EQ(l.status, 0) << l.fehler;
    // With --csv the table goes to the file, and stdout stays empty.
    EXPECT_EQ(l.aus, "");
    // From 10000 to 20000 in steps of 1000, both ends included, are 11 rows. The CSV below has 12
    // because its header counts as a row.
    EXPECT_EQ(test::inhalt(pdf), "PDF 11");
    EXPECT_EQ(gedruckt.size(), 1u);
    const auto zeilen = leseCsv(test::inhalt(csv));
    ASSERT_EQ(zeilen.size(), 12u);
    EXPECT_EQ(zeilen[0], (std::vector<std::string>{"zvE", "ESt Grund", "SolZ Grund", "KiSt Grund",
                                                   "ESt Splitting", "SolZ Splitting", "KiSt Splitting"}));
    // One table row holds both tariffs, while the window computes one at a time. So the same
    // income is run twice, with Option4 for the "Grund" columns and Option5 for the "Splitting"
    // ones.
    const auto grund = einzeln({"einkommensteuer", "Option3", "Option4", "Text1=15000"});
    const auto splitting = einzeln({"einkommensteuer", "Option3", "Option5", "Text1=15000"});
    // Row 6 is the sixth income: 10000 + 5 * 1000 = 15000.
    EXPECT_EQ(zeilen[6][0], "15000");
    EXPECT_EQ(zeilen[6][1], csvBetrag(grund["Text2"].get<std::string>()));
    EXPECT_EQ(zeilen[6][3], csvBetrag(grund["Text4"].get<std::string>()));
    EXPECT_EQ(zeilen[6][4], csvBetrag(splitting["Text2"].get<std::string>()));
    EXPECT_EQ(zeilen[6][6], csvBetrag(splitting["Text4"].get<std::string>()));
}

TEST_F(Ordner, StapelInDerReihenfolgeMitFehlerzeile) {
    // Rows for different windows share one header, so each row leaves the cells empty that its
    // window doesn't need. An "x" picks an option button. The third row asks for a list entry that
    // doesn't exist, and a good row follows it to show that the batch goes on.
    const std::string f = datei("s.csv",
                                "fenster;Text1;Option5;Combo10;Combo9\n"
                                "einkommensteuer;50000;x;;\n"
                                "lohnsteuer2006;3000;;Monat;drei\n"
                                "lohnsteuer2006;3000;;Quartal;drei\n"
                                "einkommensteuer;40000;;;\n");
    const Lauf l = lauf({"--stapel", f});
    // One bad row is enough for status 1, though the other three are computed and written.
    EXPECT_EQ(l.status, 1);
    EXPECT_THAT(l.fehler, HasSubstr("1 von 4"));
    const auto zeilen = leseCsv(l.aus);
    ASSERT_EQ(zeilen.size(), 5u);
    const std::vector<std::string>& kopf = zeilen[0];
    // Finds a result column by its name, as the columns depend on the windows in the batch. An
    // unknown name gives kopf.size(), one past the end, so the names are asserted to exist before
    // they serve as an index.
    auto spalte = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(kopf.begin(), kopf.end(), name) - kopf.begin());
    };
    ASSERT_LT(spalte("Text2"), kopf.size());
    ASSERT_LT(spalte("Text22"), kopf.size());
    ASSERT_LT(spalte("fehler"), kopf.size());
    EXPECT_EQ(kopf[0], "zeile");
    EXPECT_EQ(kopf[1], "fenster");
    const auto e1 = einzeln({"einkommensteuer", "Text1=50000", "Option5"});
    EXPECT_EQ(zeilen[1][spalte("Text2")], csvBetrag(e1["Text2"].get<std::string>()));
    EXPECT_EQ(zeilen[1][spalte("fehler")], "");
    const auto l2 = einzeln({"lohnsteuer2006", "Text1=3000", "Combo10:Monat", "Combo9:drei"});
    EXPECT_EQ(zeilen[2][spalte("Text22")], csvBetrag(l2["Text22"].get<std::string>()));
    EXPECT_THAT(zeilen[3][spalte("fehler")], HasSubstr("Quartal"));
    // The failed row keeps its place in the output with its reason in "fehler" and its result
    // cells empty.
    EXPECT_EQ(zeilen[3][spalte("Text22")], "");
    EXPECT_EQ(zeilen[4][1], "einkommensteuer");
}

TEST_F(Ordner, StapelAlsJsonZeilenUndInDatei) {
    // Separated by commas here, by semicolons in the test before: the batch reader takes both. The
    // second row names a window that doesn't exist.
    const std::string f = datei("s.csv", "fenster,Text1\neinkommensteuer,50000\nsteuer,1\n");
    const std::string ziel = (ordner / "aus.json").string();
    // With --json the file named by --csv gets one JSON object a line instead of a table.
    const Lauf l = lauf({"--stapel", f, "--json", "--csv", ziel});
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.aus, "");
    std::istringstream zeilen(test::inhalt(ziel));
    std::string z1, z2, rest;
    std::getline(zeilen, z1);
    std::getline(zeilen, z2);
    // Two input rows give exactly two lines. The failed one has its object too, with "fehler" in
    // it.
    EXPECT_FALSE(std::getline(zeilen, rest));
    const auto j1 = nlohmann::json::parse(z1), j2 = nlohmann::json::parse(z2);
    EXPECT_EQ(j1["fenster"], "einkommensteuer");
    // The whole set of fields is compared, so a batch row must leave the window in the same state
    // as a call of its own.
    EXPECT_EQ(j1["felder"], einzeln({"einkommensteuer", "Text1=50000"}));
    EXPECT_TRUE(j1.contains("zeile"));
    EXPECT_TRUE(j2.contains("fehler"));
    EXPECT_THAT(j2["fehler"].get<std::string>(), HasSubstr("steuer"));
}

TEST(Stapel, OhneSpalteFensterEndetMitZwei) {
    const fs::path f = fs::path(::testing::TempDir()) / "ohne-fenster.csv";
    // A header without "fenster" makes every row meaningless, so the whole call is refused with
    // status 2 and no row gets an error of its own. The temporary stream closes with its
    // statement, before the program reads the file.
    std::ofstream(f) << "Text1;Text2\n1;2\n";
    const Lauf l = lauf({"--stapel", f.string()});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("fenster"));
    fs::remove(f);
}

// The gross found is the smallest whose net reaches the wanted net: the cent below falls short.
TEST(Netto, KleinsterBruttolohnUndDasFensterDamit) {
    const std::vector<std::string> fall = mit(monat2006, {"Combo9:eins"});
    const Lauf l = lauf(mit(fall, {"--netto", "2000", "--json"}));
    ASSERT_EQ(l.status, 0) << l.fehler;
    const auto felder = nlohmann::json::parse(l.aus)["felder"];
    // The gross found is put back in as an ordinary wage. The fields of the search must then equal
    // those of that plain computation, which shows that the window printed belongs to the gross
    // printed and not to some earlier step of the search.
    const std::string brutto = csvBetrag(felder["Text1"].get<std::string>());
    const auto gefunden = einzeln(mit(fall, {"Text1=" + brutto}));
    EXPECT_EQ(felder, gefunden);
    // At least the wanted net, not equal to it: the net for the gross found may lie above 2000.
    EXPECT_GE(betrag(gefunden["Text22"]), 2000.0);
    // The text form starts with the gross, since there it is a result and no longer an input the
    // user knows.
    const Lauf text = lauf(mit(fall, {"--netto", "2000"}));
    EXPECT_THAT(text.aus,
                StartsWith("Steuerpflichtiger Arbeitslohn: " + felder["Text1"].get<std::string>() + "\n"));
}

TEST(Netto, UnerreichbarEndetMitEins) {
    // A valid amount that the search can't reach: status 1, and the message quotes the net as it
    // was typed.
    const Lauf l = lauf(mit(monat2006, {"Combo9:eins", "--netto", "100000000"}));
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr("\"100000000\""));
}

// Inputs that give nets beyond whole cents end at once, naming the input; a search that gives
// up says so and names the wanted net. Neither prints a gross.
TEST(Netto, RiesigeBetraegeUndEineAussichtsloseSucheEndenMitMeldung) {
    // The wanted net is ordinary here, the other input is not. The message has to name that input
    // by its value and its caption, and the status is 2, as for a wrong call.
    const Lauf riesig = lauf(mit(monat2006, {"Combo9:eins", "Text13=-1E+20", "--netto", "2000"}));
    EXPECT_EQ(riesig.status, 2);
    EXPECT_EQ(riesig.aus, "");
    EXPECT_THAT(riesig.fehler, HasSubstr("\"-1E+20\" bei >sonstige Bezüge"));
    std::vector<std::string> jahr = mit(monat2006, {"Combo9:eins", "Text7=104", "--netto", "4450"});
    // Replaces the month at index 1 of the base case. Text7, in contrast, is appended and so
    // stands in the list twice, which the call accepts.
    jahr[1] = "Combo10:Jahr";
    const Lauf zaeh = lauf(jahr);
    EXPECT_EQ(zaeh.status, 1);
    EXPECT_EQ(zaeh.aus, "");
    EXPECT_THAT(zaeh.fehler, HasSubstr("Nettolohn \"4450\""));
}

TEST(Vergleich, JsonMitDreiPaarenWieDieEinzelnenFenster) {
    // Partner 1 earns 3000 and partner 2 earns 1500. The unequal wages matter: with equal ones a
    // mix-up of the partners could go unnoticed, as III/V and V/III would then mirror each other.
    const Lauf l = lauf(mit(monat2006, {"Combo9:eins", "Text1=3000", "--vergleich", "1500", "--json"}));
    ASSERT_EQ(l.status, 0) << l.fehler;
    const auto j = nlohmann::json::parse(l.aus);
    ASSERT_EQ(j["vergleich"].size(), 3u);
    // The first class of a pair belongs to partner 1, the second to partner 2, in the order in
    // which the program lists the pairs.
    const std::pair<const char*, const char*> paare[] = {
        {"drei", "fünf"}, {"fünf", "drei"}, {"vier", "vier"}};
    const char* namen[] = {"III/V", "V/III", "IV/IV"};
    for (int i = 0; i < 3; ++i) {
        const auto& v = j["vergleich"][i];
        EXPECT_EQ(v["klassen"], namen[i]);
        const auto p1 = einzeln(mit(monat2006, {std::string("Combo9:") + paare[i].first, "Text1=3000"}));
        const auto p2 = einzeln(mit(monat2006, {std::string("Combo9:") + paare[i].second, "Text1=1500"}));
        // The two partners are checked on different figures, so that between them tax, church tax,
        // social insurance and net are compared with the single windows.
        EXPECT_EQ(v["partner1"]["lohnsteuer"], p1["Text14"]);
        EXPECT_EQ(v["partner1"]["netto"], p1["Text22"]);
        EXPECT_EQ(v["partner2"]["kirchensteuer"], p2["Text16"]);
        EXPECT_EQ(v["partner2"]["sozialversicherung"], p2["Text25"]);
        EXPECT_TRUE(v["zusammen"].contains("steuern"));
        EXPECT_TRUE(v["zusammen"].contains("netto"));
    }
    // Partner 1's window itself, as computed with the inputs.
    EXPECT_EQ(j["felder"], einzeln(mit(monat2006, {"Combo9:eins", "Text1=3000"})));
}

// A line of the text table with each run of blanks between its columns made one.
std::string einBlank(const std::string& zeile) {
    // Keeps the first blank of each run, also at the start and the end of the line. The test for
    // an empty result has to come before back(), which may not be called on an empty string.
    std::string aus;
    for (char c : zeile)
        if (c != ' ' || aus.empty() || aus.back() != ' ') aus += c;
    return aus;
}

// The yearly sums and the mark of the best pair, as the text shows them: unequal wages favour
// III/V, equal ones IV/IV.
TEST(Vergleich, JsonMitJahressummenUndDemBestenPaar) {
    for (const auto& [lohn1, lohn2, bestes] :
         {std::tuple{"3000", "1500", "III/V"}, std::tuple{"2500", "2500", "IV/IV"}}) {
        SCOPED_TRACE(std::string(lohn1) + " und " + lohn2);
        // The same arguments are run twice, once with --json and once as text, so that both
        // outputs can be held against each other.
        const std::vector<std::string> fall =
            mit(monat2006, {"Combo9:eins", std::string("Text1=") + lohn1, "--vergleich", lohn2});
        const Lauf l = lauf(mit(fall, {"--json"}));
        ASSERT_EQ(l.status, 0) << l.fehler;
        const Lauf text = lauf(fall);
        ASSERT_EQ(text.status, 0) << text.fehler;
        const auto paare = nlohmann::json::parse(l.aus)["vergleich"];
        ASSERT_EQ(paare.size(), 3u);
        double hoechst = 0;
        // The highest net is needed before any mark can be judged, hence a loop of its own ahead
        // of the checks.
        for (const auto& p : paare) hoechst = std::max(hoechst, betrag(p["zusammen"]["netto"]));
        std::string steuernJahr = "Steuern zusammen im Jahr", nettoJahr = "Nettolohn zusammen im Jahr",
                    besser = "Höchster Nettolohn zusammen";
        for (const auto& p : paare) {
            const auto& z = p["zusammen"];
            // A month's sums twelve times.
            EXPECT_NEAR(betrag(z["steuern_jahr"]), betrag(z["steuern"]) * 12, 0.005) << z.dump();
            EXPECT_NEAR(betrag(z["netto_jahr"]), betrag(z["netto"]) * 12, 0.005) << z.dump();
            // Comparing doubles for equality works here because hoechst is one of these very
            // values, read by the same function from the same text.
            EXPECT_EQ(p["besser"].get<bool>(), betrag(z["netto"]) == hoechst) << p.dump();
            // The JSON text is compared by content with the expected pair. Together with the check
            // above this demands that one pair alone has the highest net and the mark.
            EXPECT_EQ(p["besser"].get<bool>(), p["klassen"] == bestes) << p.dump();
            // Builds the row the text should show: its caption, then the three amounts in the
            // order of the pairs. For the mark, the word "ja" is added where the JSON has it.
            steuernJahr += " " + z["steuern_jahr"].get<std::string>();
            nettoJahr += " " + z["netto_jahr"].get<std::string>();
            if (p["besser"].get<bool>()) besser += " ja";
        }
        // The same figures and the same mark as the text's rows.
        std::vector<std::string> zeilen;
        std::istringstream ein(text.aus);
        for (std::string z; std::getline(ein, z);) zeilen.push_back(einBlank(z));
        // The expected rows go through einBlank as well, so column widths play no part in the
        // comparison. The whole text is printed on failure, since a missing row alone doesn't show
        // what stood there instead.
        for (const std::string& erwartet : {steuernJahr, nettoJahr, besser})
            EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), einBlank(erwartet)), zeilen.end())
                << erwartet << "\n"
                << text.aus;
    }
}

TEST(Vergleich, AlsTextUndAlsSeite) {
    Rechnerdienste dienste;
    std::string titel;
    // The comparison is printed through the service that returns the whole document in a string,
    // and the program writes that string to the file. The wage and income tables use the
    // row-by-row service instead.
    dienste.druckeTabelle = [&](const Texttabelle& t, std::string& pdf) {
        titel = t.titel;
        pdf = "PDF";
        return std::string();
    };
    const fs::path pdf = fs::path(::testing::TempDir()) / "vergleich.pdf";
    // Combo9 is left out on purpose of the arguments: the comparison must work without a class
    // picked, as it goes through the pairs itself.
    const Lauf l =
        lauf(mit(monat2006, {"Text1=3000", "--vergleich", "1500", "--drucken", pdf.string()}), dienste);
    ASSERT_EQ(l.status, 0) << l.fehler;
    // The text still goes to stdout when a page is printed.
    EXPECT_THAT(l.aus, HasSubstr("III/V"));
    EXPECT_THAT(l.aus, HasSubstr("IV/IV"));
    EXPECT_THAT(titel, HasSubstr("Steuerklassenvergleich"));
    EXPECT_EQ(test::inhalt(pdf), "PDF");
    fs::remove(pdf);
}

}  // namespace
}  // namespace quorvel
