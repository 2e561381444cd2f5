#include "cli/rechner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace quorvel {
namespace {

using ::testing::HasSubstr;

struct Lauf {
    int status;
    std::string aus;
    std::string fehler;
};

Lauf lauf(std::vector<std::string_view> argumente, const Rechnerdienste& dienste = {}) {
    std::ostringstream aus, fehler;
    const int status = rechner(argumente, aus, fehler, dienste);
    return {status, aus.str(), fehler.str()};
}

TEST(Rechner, JsonZeigtDieDritteBeispielzeile) {
    const Lauf l = lauf({"einkommensteuer", "Text1=100000", "Option5", "Option3", "--json"});
    ASSERT_EQ(l.status, 0) << l.fehler;
    EXPECT_EQ(l.aus,
              "{\"fenster\": \"einkommensteuer\", \"felder\": {\"Text1\": \"100.000 €\", \"Text2\": \"26.192 €\", "
              "\"Text3\": \"1.441 €\", \"Text4\": \"2.357 €\", \"Text5\": \"29.990 €\", \"Text6\": \"29,99\"}, "
              "\"optionen\": {\"Option1\": false, \"Option2\": false, \"Option3\": true, \"Option4\": false, "
              "\"Option5\": true}, \"meldungen\": []}\n");
}

TEST(Rechner, OhneJsonZeilenUndMeldungen) {
    const Lauf ok = lauf({"einkommensteuer", "Text1=50000"});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.aus,
              "Einkommensteuer: 13.096 €\nSoli- Zuschlag: 720 €\nKirchensteuer: 0 €\nGesamt: 13.816 €\n"
              "prozentual vom zvE: 27,63\n");
    EXPECT_EQ(ok.fehler, "");

    const Lauf meldung = lauf({"einkommensteuer", "Text1=abc", "--json"});
    EXPECT_EQ(meldung.status, 0);  // a message is a result, not a failure
    EXPECT_THAT(meldung.aus, HasSubstr("\"meldungen\": [{\"titel\": \"Hinweis\", \"text\": \"Bitte geben Sie bei "
                                       ">zvE< eine gültige Zahl ein\", \"symbol\": 16}]"));
    const Lauf text = lauf({"einkommensteuer", "Text1=abc"});
    EXPECT_EQ(text.fehler, "Hinweis: Bitte geben Sie bei >zvE< eine gültige Zahl ein\n");
}

TEST(Rechner, TrennerIstDasErsteGleichOderDoppelpunkt) {
    // "Text1=1:5" types "1:5"; it is no number, so the message comes.
    const Lauf l = lauf({"einkommensteuer", "Text1=1:5", "--json"});
    EXPECT_EQ(l.status, 0);
    EXPECT_THAT(l.aus, HasSubstr("\"Text1\": \"1:5\""));
}

struct Falsch {
    std::vector<std::string_view> argumente;
    const char* meldung;
};

class Fehlaufruf : public ::testing::TestWithParam<Falsch> {};

TEST_P(Fehlaufruf, EndetMitZweiUndNenntDenSchuldigen) {
    const Lauf l = lauf(GetParam().argumente);
    EXPECT_EQ(l.status, 2);
    EXPECT_EQ(l.aus, "");
    EXPECT_THAT(l.fehler, HasSubstr(GetParam().meldung));
    EXPECT_EQ(std::count(l.fehler.begin(), l.fehler.end(), '\n'), 1) << l.fehler;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Fehlaufruf,
    ::testing::Values(Falsch{{}, "kein FENSTER"}, Falsch{{"steuer"}, "unbekanntes Fenster \"steuer\""},
                      Falsch{{"einkommensteuer", "Text9=1"}, "unbekanntes Steuerelement \"Text9\""},
                      Falsch{{"einkommensteuer", "Label1=1"}, "Label1 ist kein Textfeld"},
                      Falsch{{"einkommensteuer", "Text1"}, "Text1 ist kein Optionsfeld"},
                      Falsch{{"einkommensteuer", "Text1:x"}, "Text1 ist keine Auswahlliste"},
                      Falsch{{"lohnsteuer2005", "Combo10:Quartal"}, "Combo10 hat keinen Eintrag \"Quartal\""},
                      Falsch{{"einkommensteuer", "=5"}, "Eingabe ohne Namen"},
                      Falsch{{"einkommensteuer", "--bild"}, "--bild braucht einen Dateinamen"},
                      Falsch{{"einkommensteuer", "--farbe"}, "unbekannte Option --farbe"},
                      Falsch{{"einkommensteuer", "--bild", "x.png"}, "--bild wird hier nicht unterstützt"}));

TEST(Rechner, DiensteLaufenNachDerBerechnungUndMeldenFehler) {
    std::string gesehen;
    Rechnerdienste dienste;
    dienste.bild = [&](Fenster& f, const std::string& pfad) {
        gesehen = f.felder().text("Text2") + " -> " + pfad;
        return std::string();
    };
    EXPECT_EQ(lauf({"einkommensteuer", "Text1=50000", "--bild", "a.png"}, dienste).status, 0);
    EXPECT_EQ(gesehen, "13.096 € -> a.png");

    dienste.bild = [](Fenster&, const std::string& pfad) { return "kann " + pfad + " nicht schreiben"; };
    const Lauf l = lauf({"einkommensteuer", "--bild", "/nix/a.png"}, dienste);
    EXPECT_EQ(l.status, 2);
    EXPECT_THAT(l.fehler, HasSubstr("kann /nix/a.png nicht schreiben"));
}

TEST(Rechner, HilfeErklaertDieAufrufform) {
    const Lauf l = lauf({"--help"});
    EXPECT_EQ(l.status, 0);
    EXPECT_THAT(l.aus, HasSubstr("NAME:EINTRAG"));
    EXPECT_THAT(l.aus, HasSubstr("--json"));
}

TEST(JsonText, MaskiertSteuerzeichen) {
    EXPECT_EQ(jsonText("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
    EXPECT_EQ(jsonText("€"), "\"€\"");
}

}  // namespace
}  // namespace quorvel
