/*
 * Tests the command-line calculator inside the test process: an argument list goes in through
 * `lauf`, and exit status, stdout text and stderr text come back for comparison. Tests about
 * pictures and printouts also pass a Rechnerdienste whose callbacks fill a string with the file's
 * bytes and return an error text, empty for success. Status 0 stands for a computed result, 1 for
 * a failure during computation or on stdout, 2 for bad arguments or an output file that cannot be
 * made. Errors are expected on stderr behind the prefix "quorvel-rechner: ", while messages of a
 * window count as results.
 */
#include "cli/rechner.h"
#include "tests/cli/lauf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/cli/geraete.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using Lauf = test::Rechnerlauf;
using test::lauf;

// Counts newline characters, not started lines: "a\nb" gives 1, so a last line without its newline
// goes uncounted.
int zeilen(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// A file that cannot be opened reads as "", the same as an empty one, so tests that care whether a
// file exists compare dateien() as well.
std::string inhalt(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(Rechner, JsonZeigtDieDritteBeispielzeile) {
    const Lauf l = lauf({"einkommensteuer", "Text1=100000", "Option5", "Option3", "--json"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    // The whole text is compared, so key order and blanks are fixed too. The figures agree with
    // each other: 26.192 + 1.441 + 2.357 = 29.990, which is 29,99 percent of 100.000.
    EXPECT_EQ(
        l.aus,
        "{\"fenster\": \"einkommensteuer\", \"felder\": {\"Text1\": \"100.000 €\", \"Text2\": \"26.192 €\", "
        "\"Text3\": \"1.441 €\", \"Text4\": \"2.357 €\", \"Text5\": \"29.990 €\", \"Text6\": \"29,99\"}, "
        "\"optionen\": {\"Option1\": false, \"Option2\": false, \"Option3\": true, \"Option4\": false, "
        "\"Option5\": true}, \"meldungen\": [], \"werte\": {\"einkommensteuer\": \"26.192 €\", \"soli\": "
        "\"1.441 €\", \"kirchensteuer\": \"2.357 €\", \"gesamt\": \"29.990 €\", \"prozent\": \"29,99\"}}\n");
}

TEST(Rechner, OhneJsonZeilenUndMeldungen) {
    const Lauf ok = lauf({"einkommensteuer", "Text1=50000"});
    EXPECT_EQ(ok.status, 0);
    // Without --json each result is a line of label and value: 13.096 + 720 + 0 = 13.816, and
    // 13.816 / 50.000 gives 27,63 percent.
    EXPECT_EQ(ok.aus,
              "Einkommensteuer: 13.096 €\nSoli- Zuschlag: 720 €\nKirchensteuer: 0 €\nGesamt: 13.816 €\n"
              "prozentual vom zvE: 27,63\n");
    EXPECT_EQ(ok.fehler, "");

    // The same message takes two routes: with --json it becomes an entry of "meldungen" on stdout,
    // without it a line "title: text" on stderr. The status stays 0 in the JSON run.
    const Lauf meldung = lauf({"einkommensteuer", "Text1=abc", "--json"});
    EXPECT_EQ(meldung.status, 0);  // a message is a result, not a failure
    EXPECT_THAT(meldung.aus,
                HasSubstr("\"meldungen\": [{\"titel\": \"Hinweis\", \"text\": \"Bitte geben Sie bei "
                          ">zvE< eine gültige Zahl ein\", \"symbol\": 16}]"));
    const Lauf text = lauf({"einkommensteuer", "Text1=abc"});
    EXPECT_EQ(text.fehler, "Hinweis: Bitte geben Sie bei >zvE< eine gültige Zahl ein\n");
}

// Only the first separator splits name from value. A split at the later ':' would look for a
// control called "Text1=1" and end in an error.
TEST(Rechner, TrennerIstDasErsteGleichOderDoppelpunkt) {
    // "Text1=1:5" types "1:5"; it is no number, so the message comes.
    const Lauf l = lauf({"einkommensteuer", "Text1=1:5", "--json"});
    EXPECT_EQ(l.status, 0);
    EXPECT_THAT(l.aus, HasSubstr("\"Text1\": \"1:5\""));
}

// Whatever the inputs hold, the answer is JSON a strict reader takes: bytes that are no UTF-8
// show as U+FFFD, control characters are escaped.
TEST(Rechner, JsonBleibtGueltigBeiBeliebigenBytes) {
    // \xff and \xfe can never occur in UTF-8 and become one U+FFFD each. The final \xe2\x82 is the
    // start of a three-byte character cut short, and both bytes together become a single U+FFFD.
    // The intact € between them must survive.
    const Lauf l = lauf({"einkommensteuer", "Text1=1\xff\xfe\"\\\n\x01€\xe2\x82", "--json"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    nlohmann::json j;
    ASSERT_NO_THROW(j = nlohmann::json::parse(l.aus)) << l.aus;
    EXPECT_EQ(j["felder"]["Text1"], "1\xEF\xBF\xBD\xEF\xBF\xBD\"\\\n\x01€\xEF\xBF\xBD");
    EXPECT_EQ(j["fenster"], "einkommensteuer");
    EXPECT_EQ(j["meldungen"].size(), 1u);
    EXPECT_THAT(l.aus, HasSubstr("\"Text1\": \"1\xEF\xBF\xBD\xEF\xBF\xBD\\\"\\\\\\n\\u0001€\xEF\xBF\xBD\""));
    // A blank follows each ':' and ',' between the values, none inside a text.
    const Lauf z = lauf({"einkommensteuer", "Text1=a:b,c\",d\\", "--json"});
    // Two traps for code that tracks where a text ends: the escaped quote after c does not close
    // it, and the doubled backslash at the end does not escape the closing quote.
    EXPECT_THAT(
        z.aus,
        HasSubstr(
            "{\"fenster\": \"einkommensteuer\", \"felder\": {\"Text1\": \"a:b,c\\\",d\\\\\", \"Text2\": "));
}

// The views point into string literals, which live as long as the program, so parameters can be
// stored and copied freely. `meldung` need only be a part of the error line.
struct Falsch {
    std::vector<std::string_view> argumente;
    const char* meldung;
};

class Fehlaufruf : public ::testing::TestWithParam<Falsch> {};

// Both services would succeed and count their calls. A count of 0 therefore shows that the error
// was found before anything was rendered, and that it did not come from a service.
TEST_P(Fehlaufruf, EndetMitZweiUndNenntDenSchuldigen) {
    Rechnerdienste dienste;
    int gerechnet = 0;
    dienste.bild = [&](Fenster&, std::string&) { return ++gerechnet, std::string(); };
    dienste.drucken = [&](std::string_view, Fenster&, std::string&) { return ++gerechnet, std::string(); };
    const Lauf l = lauf(GetParam().argumente, dienste);
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, StartsWith("quorvel-rechner: "));
    EXPECT_THAT(l.fehler, HasSubstr(GetParam().meldung));
    EXPECT_EQ(zeilen(l.fehler), 1) << l.fehler;
    EXPECT_EQ(gerechnet, 0);
}

// /dev/null serves as a target that can be written and leaves no file behind, so the error is
// about the repeated option or the missing printout. Its second spelling with ".." shows that
// files are compared, not path texts. Entries ending in ": " leave the reason open.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Fehlaufruf,
    ::testing::Values(
        Falsch{{}, "kein FENSTER"}, Falsch{{"steuer"}, "unbekanntes Fenster \"steuer\""},
        Falsch{{"einkommensteuer", "Text9=1"}, "unbekanntes Steuerelement \"Text9\""},
        Falsch{{"einkommensteuer", "Label1=1"}, "Label1 ist kein Textfeld"},
        Falsch{{"einkommensteuer", "Text1"}, "Text1 ist kein Optionsfeld"},
        Falsch{{"einkommensteuer", "Text1:x"}, "Text1 ist keine Auswahlliste"},
        Falsch{{"lohnsteuer2005", "Combo10:Quartal"}, "Combo10 hat keinen Eintrag \"Quartal\""},
        Falsch{{"einkommensteuer", "=5"}, "Eingabe ohne Namen"},
        Falsch{{"einkommensteuer", "--bild"}, "--bild braucht einen Dateinamen"},
        Falsch{{"einkommensteuer", "--farbe"}, "unbekannte Option --farbe"},
        Falsch{{"rente", "--bild", "/dev/null", "--bild", "/dev/null"}, "--bild doppelt angegeben"},
        Falsch{{"rente", "--drucken", "/dev/null", "--drucken", "/dev/null"}, "--drucken doppelt angegeben"},
        Falsch{{"rente", "--json", "--json"}, "--json doppelt angegeben"},
        Falsch{{"einkommensteuer", "--drucken", "/dev/null"},
               "Das Fenster einkommensteuer hat keinen Ausdruck"},
        Falsch{{"rente", "--bild", "/dev/null", "--drucken", "/dev/../dev/null"},
               "Kann kein Bild nach \"/dev/null\" schreiben: dieselbe Datei wie \"/dev/../dev/null\""},
        Falsch{{"rente", "--drucken", "/nix/r.pdf"}, "Kann nicht nach \"/nix/r.pdf\" drucken: "},
        Falsch{{"rente", "--bild", "/"}, "Kann kein Bild nach \"/\" schreiben: "}));

// With no services passed, the file options are refused with status 2 instead of being ignored.
TEST(Rechner, OhneDiensteKeineDateien) {
    for (const char* option : {"--bild", "--drucken"}) {
        const Lauf l = lauf({"rente", option, "x"});
        EXPECT_EQ(l.status, 2);
        EXPECT_EQ(l.fehler, "quorvel-rechner: " + std::string(option) + " wird hier nicht unterstützt\n");
    }
}

// A fresh directory per test, so that any file left behind shows.
struct Ausgabedateien : ::testing::Test {
    fs::path ordner;
    Rechnerdienste dienste;
    // Names of the services called, in call order; empty means that nothing was rendered.
    std::vector<std::string> gerendert;
    void SetUp() override {
        ordner = fs::path(::testing::TempDir()) /
                 ("rechner-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an aborted run would otherwise turn up in dateien().
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        // The fake picture contains Text4, a result field, so its content shows whether rendering
        // came after the computation. A test may replace the callback before calling rente().
        dienste.bild = [this](Fenster& f, std::string& png) {
            gerendert.push_back("bild");
            png = "PNG " + f.felder().text("Text4");
            return std::string();
        };
        dienste.drucken = [this](std::string_view kennung, Fenster& f, std::string& pdf) {
            gerendert.push_back("drucken");
            pdf = "PDF " + std::string(kennung) + " " + f.felder().text("Text4");
            return std::string();
        };
    }
    void TearDown() override { fs::remove_all(ordner); }
    std::vector<std::string> dateien() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
        // Directory iteration has no specified order; sorting makes the lists comparable.
        std::sort(namen.begin(), namen.end());
        return namen;
    }
    // `a` holds views into the strings of `weitere`, which is taken by value and lives until the
    // run is over. The loop must bind by reference, since views of per-iteration copies would
    // dangle.
    Lauf rente(std::vector<std::string> weitere) {
        std::vector<std::string_view> a{"rente", "Text1=2000", "Text3=5"};
        for (const std::string& w : weitere) a.push_back(w);
        return lauf(a, dienste);
    }
};

TEST_F(Ausgabedateien, BeideNachDerBerechnung) {
    const Lauf l = rente({"--bild", (ordner / "r.png").string(), "--drucken", (ordner / "r.pdf").string()});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(inhalt(ordner / "r.png"), "PNG 751 €");
    EXPECT_EQ(inhalt(ordner / "r.pdf"), "PDF rente 751 €");
    EXPECT_EQ(dateien(), (std::vector<std::string>{"r.pdf", "r.png"}));
}

// Every target is checked before the computation; a bad one stops it, and nothing is written.
TEST_F(Ausgabedateien, EinSchlechtesZielVerhindertAlle) {
    // The good target exists already and is named first, so a program that wrote its outputs one
    // by one would have overwritten "alt" before reaching the bad one.
    std::ofstream(ordner / "ok.pdf") << "alt";
    std::vector<std::string> schlechte{(ordner / "fehlt" / "x.png").string(), ordner.string()};
    // The device node gets a folder outside `ordner`, because dateien() must list ok.pdf alone.
    const fs::path geraete = fs::path(::testing::TempDir()) / "rechner-geraete";
    fs::remove_all(geraete);
    fs::create_directories(geraete);
    // An empty path means no device node is available here; the other two targets are still
    // tested.
    if (const fs::path voll = test::geraet(geraete, "full"); !voll.empty())
        schlechte.push_back(voll.string());
    for (const std::string& schlecht : schlechte) {
        SCOPED_TRACE(schlecht);
        gerendert.clear();
        const Lauf l = rente({"--drucken", (ordner / "ok.pdf").string(), "--bild", schlecht});
        EXPECT_EQ(l.status, 2);
        EXPECT_EQ(l.aus, "");
        EXPECT_THAT(l.fehler,
                    StartsWith("quorvel-rechner: Kann kein Bild nach \"" + schlecht + "\" schreiben: "));
        EXPECT_EQ(zeilen(l.fehler), 1) << l.fehler;
        EXPECT_EQ(inhalt(ordner / "ok.pdf"), "alt");
        EXPECT_EQ(dateien(), std::vector<std::string>{"ok.pdf"});
    }
    fs::remove_all(geraete);
}

TEST_F(Ausgabedateien, ZweimalDieselbeDatei) {
    std::ofstream(ordner / "f") << "alt";
    fs::create_symlink("f", ordner / "link");
    // The same file in four guises: equal spelling, a "." in the path, a symbolic link, and a file
    // that does not exist yet. The last cannot be recognised by looking at an existing file, only
    // by its path.
    const std::pair<std::string, std::string> paare[] = {
        {(ordner / "f").string(), (ordner / "f").string()},
        {(ordner / "." / "f").string(), (ordner / "f").string()},
        {(ordner / "link").string(), (ordner / "f").string()},
        {(ordner / "neu").string(), (ordner / "." / "neu").string()},
    };
    for (const auto& [a, b] : paare) {
        SCOPED_TRACE(a + " " + b);
        const Lauf l = rente({"--bild", a, "--drucken", b});
        EXPECT_EQ(l.status, 2);
        EXPECT_THAT(l.fehler, HasSubstr("dieselbe Datei wie \"" + b + "\""));
        EXPECT_EQ(gerendert, std::vector<std::string>{});
    }
    EXPECT_EQ(inhalt(ordner / "f"), "alt");
    // "neu" was not created by the check, and the link is still there.
    EXPECT_EQ(dateien(), (std::vector<std::string>{"f", "link"}));
}

// A picture or printout that cannot be made: exit 2, and the other output is not written either.
TEST_F(Ausgabedateien, MisslungeneDarstellungSchreibtNichts) {
    // The printout still succeeds and is named first, yet r.pdf must not appear: files may be
    // written only once every rendering has worked. The returned text becomes the reason in the
    // error line.
    dienste.bild = [](Fenster&, std::string&) { return std::string("das Bild wurde nicht gezeichnet"); };
    const Lauf l = rente({"--drucken", (ordner / "r.pdf").string(), "--bild", (ordner / "r.png").string()});
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.fehler, "quorvel-rechner: Kann kein Bild nach \"" + (ordner / "r.png").string() +
                            "\" schreiben: das Bild wurde nicht gezeichnet\n");
    EXPECT_EQ(dateien(), std::vector<std::string>{});
}

// A window whose handler throws something the program does not expect.
struct WurfFenster : Fenster {
    static constexpr Steuerelement elemente[] = {{.name = "Text1", .art = Art::TextBox},
                                                 {.name = "Command1", .art = Art::Button}};
    static constexpr Fensterbeschreibung beschreibung{.name = "Wurf", .elemente = elemente};
    explicit WurfFenster(Oberflaeche& o) : Fenster(beschreibung, o) {}
    // Throws for one particular text only, so the same window can fail while inputs are typed or,
    // with other input, at the click.
    void fokusVerloren(std::string_view) override {
        if (felder().text("Text1") == "tipp") throw std::out_of_range("beim Tippen\nzweite Zeile");
    }
    void klick(std::string_view) override { throw std::runtime_error("Rechnung kaputt"); }
    // The button pressed to compute; this is how a run without inputs reaches klick().
    std::string_view berechnenKnopf() const override { return "Command1"; }
    std::span<const Ergebniszeile> ergebnisse() const override { return {}; }
};

TEST(Rechner, UnerwarteteAusnahmeIstEinFehlerDerBerechnung) {
    static constexpr Fensterart arten[] = {{"wurf", "Wurf", [](Oberflaeche& o) -> std::unique_ptr<Fenster> {
                                                return std::make_unique<WurfFenster>(o);
                                            }}};
    Rechnerdienste dienste;
    // This table replaces the built-in windows, which is why "einkommensteuer" is unknown below
    // and the error lists "wurf" alone.
    dienste.fensterarten = arten;
    const struct {
        std::vector<std::string_view> argumente;
        std::string fehler;
    } faelle[] = {
        {{"wurf"}, "quorvel-rechner: Rechnung kaputt\n"},
        {{"wurf", "Text1=tipp", "--json"}, "quorvel-rechner: beim Tippen zweite Zeile\n"},
    };
    // The second case has a newline in its exception text; it comes out as a blank, so the error
    // stays on one line.
    for (const auto& f : faelle) {
        const Lauf l = lauf(f.argumente, dienste);
        EXPECT_EQ(l.status, 1);
        EXPECT_EQ(l.aus, "");
        EXPECT_EQ(l.fehler, f.fehler);
    }
    EXPECT_EQ(lauf({"einkommensteuer"}, dienste).fehler,
              "quorvel-rechner: unbekanntes Fenster \"einkommensteuer\" (wurf)\n");

    // Thrown while the picture is made: the same.
    Rechnerdienste bild;
    // Running out of memory is reported in the program's own words, not with the exception's
    // what().
    bild.bild = [](Fenster&, std::string&) -> std::string { throw std::bad_alloc(); };
    const Lauf l = lauf({"einkommensteuer", "--bild", "bild.png"}, bild);
    EXPECT_EQ(l.status, 1);
    EXPECT_EQ(l.fehler, "quorvel-rechner: zu wenig Arbeitsspeicher\n");
}

// A stream that takes nothing, as a full disk behind stdout.
struct VollerPuffer : std::streambuf {
    // Single characters arrive here because the buffer has no space of its own, longer runs in
    // xsputn. Both must refuse, or part of the output would seem to succeed.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(Rechner, MisslungeneAusgabeEndetMitEins) {
    for (const bool json : {false, true}) {
        VollerPuffer voll;
        std::ostream aus(&voll);
        std::ostringstream fehler;
        std::vector<std::string_view> a{"einkommensteuer", "Text1=50000"};
        if (json) a.push_back("--json");
        // Calls rechner itself to supply the failing stream. The computation worked, so the status
        // is 1 and not 2, for plain lines and JSON alike.
        EXPECT_EQ(rechner(a, aus, fehler), 1);
        EXPECT_THAT(fehler.str(), StartsWith("quorvel-rechner: das Ergebnis ließ sich nicht ausgeben"));
        EXPECT_EQ(zeilen(fehler.str()), 1);
    }
}

// Help counts as success and goes to stdout. The quoted status lines tie the help text to the exit
// values the other tests expect, so both have to change together.
TEST(Rechner, HilfeErklaertAufrufUndExitStatus) {
    const Lauf l = lauf({"--help"});
    EXPECT_EQ(l.status, 0);
    EXPECT_THAT(l.aus, HasSubstr("NAME:EINTRAG"));
    EXPECT_THAT(l.aus, HasSubstr("--json"));
    EXPECT_THAT(l.aus, HasSubstr("  0  berechnet"));
    EXPECT_THAT(l.aus, HasSubstr("  1  Fehler während der Berechnung, oder die Ausgabe auf stdout misslang"));
    EXPECT_THAT(l.aus,
                HasSubstr("  2  falsche Argumente, oder eine Ausgabedatei lässt sich nicht schreiben"));
}

}  // namespace
}  // namespace quorvel
