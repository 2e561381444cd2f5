#include "ui/einkommensteuer.h"

#include <gtest/gtest.h>

#include "ui/protokoll.h"

namespace quorvel {
namespace {

struct Zeile {
    const char* eingabe;
    bool splitting;
    int kirche;  // 0, 8, 9
    const char* steuer;
    const char* soli;
    const char* kist;
    const char* gesamt;
    const char* anteil;
};

class Rechnung : public ::testing::TestWithParam<Zeile> {
protected:
    Protokoll ui;
    Einkommensteuer fenster{ui};

    void rechne(const Zeile& z) {
        fenster.tippe("Text1", z.eingabe);
        if (z.splitting) fenster.waehleOption("Option5");
        if (z.kirche == 8) fenster.waehleOption("Option2");
        if (z.kirche == 9) fenster.waehleOption("Option3");
        fenster.klick("Command1");
    }
    std::string t(const char* name) { return fenster.felder().text(name); }
};

TEST_P(Rechnung, ErgibtDieWerte) {
    const Zeile& z = GetParam();
    rechne(z);
    EXPECT_EQ(t("Text2"), z.steuer);
    EXPECT_EQ(t("Text3"), z.soli);
    EXPECT_EQ(t("Text4"), z.kist);
    EXPECT_EQ(t("Text5"), z.gesamt);
    EXPECT_EQ(t("Text6"), z.anteil);
    EXPECT_TRUE(ui.meldungen.empty());
    // Pressing again computes from the reformatted income and gives the same.
    fenster.klick("Command1");
    EXPECT_EQ(t("Text2"), z.steuer);
    EXPECT_EQ(t("Text5"), z.gesamt);
    EXPECT_EQ(t("Text6"), z.anteil);
}

INSTANTIATE_TEST_SUITE_P(
    Beispiele, Rechnung,
    ::testing::Values(
        Zeile{"50000", false, 0, "13.096 €", "720 €", "0 €", "13.816 €", "27,63"},
        Zeile{"50000", false, 9, "13.096 €", "720 €", "1.179 €", "14.995 €", "29,99"},
        Zeile{"100000", true, 9, "26.192 €", "1.441 €", "2.357 €", "29.990 €", "29,99"},
        Zeile{"12739", false, 9, "989 €", "3 €", "89 €", "1.081 €", "8,49"},
        Zeile{"7664", false, 0, "0 €", "0 €", "0 €", "0 €", "0,00"},
        Zeile{"7665", false, 0, "0 €", "0 €", "0 €", "0 €", "0,00"},
        Zeile{"12740", false, 0, "989 €", "3 €", "0 €", "992 €", "7,79"},
        Zeile{"52151", false, 0, "13.989 €", "769 €", "0 €", "14.758 €", "28,30"},
        Zeile{"52152", false, 0, "13.990 €", "769 €", "0 €", "14.759 €", "28,30"},
        Zeile{"15329", true, 0, "0 €", "0 €", "0 €", "0 €", "0,00"},
        Zeile{"15330", true, 0, "0 €", "0 €", "0 €", "0 €", "0,00"},
        Zeile{"20000", true, 0, "798 €", "0 €", "0 €", "798 €", "3,99"},
        Zeile{"50.000 €", false, 0, "13.096 €", "720 €", "0 €", "13.816 €", "27,63"},
        Zeile{"-5000", false, 8, "0 €", "0 €", "0 €", "0 €", "0,00"},
        Zeile{"50000", false, 8, "13.096 €", "720 €", "1.048 €", "14.864 €", "29,73"}));

TEST(Einkommensteuer, CentsWerdenAufGanzeEuroGebracht) {
    Protokoll ui;
    Einkommensteuer f{ui};
    f.tippe("Text1", "50000,60");
    f.klick("Command1");
    EXPECT_EQ(f.felder().text("Text1"), "50.001 €");
    // T(50001) = 13096.657…, not T(50000.60).
    EXPECT_EQ(f.felder().text("Text2"), "13.097 €");
}

TEST(Einkommensteuer, KirchensteuerGehtDurchDieTextform) {
    // 989 × 9 / 100 is written "89,01" first and then rounded to "89 €".
    Protokoll ui;
    Einkommensteuer f{ui};
    f.tippe("Text1", "12739");
    f.waehleOption("Option3");
    f.klick("Command1");
    EXPECT_EQ(f.felder().text("Text4"), "89 €");
}

TEST(Einkommensteuer, KeineZahlMeldetUndLeertDieErgebnisse) {
    Protokoll ui;
    Einkommensteuer f{ui};
    f.tippe("Text1", "50000");
    f.klick("Command1");
    ASSERT_EQ(f.felder().text("Text6"), "27,63");
    for (const char* eingabe : {"abc", ""}) {
        f.tippe("Text1", eingabe);
        f.klick("Command1");
        EXPECT_EQ(f.felder().text("Text1"), eingabe);
        for (const char* feld : {"Text2", "Text3", "Text4", "Text5", "Text6"})
            EXPECT_EQ(f.felder().text(feld), "") << feld << " nach \"" << eingabe << "\"";
    }
    ASSERT_EQ(ui.meldungen.size(), 2u);
    EXPECT_EQ(ui.meldungen[0].text, "Bitte geben Sie bei >zvE< eine gültige Zahl ein");
    EXPECT_EQ(ui.meldungen[0].titel, "Hinweis");
    EXPECT_EQ(ui.meldungen[0].symbol, symbolFehler);
}

TEST(Einkommensteuer, NullEinkommenLaesstKeinenAltenAnteilStehen) {
    Protokoll ui;
    Einkommensteuer f{ui};
    f.tippe("Text1", "50000");
    f.klick("Command1");
    f.tippe("Text1", "0");
    f.klick("Command1");
    EXPECT_EQ(f.felder().text("Text2"), "0 €");
    EXPECT_EQ(f.felder().text("Text5"), "0 €");
    EXPECT_EQ(f.felder().text("Text6"), "");
    EXPECT_TRUE(ui.meldungen.empty());
}

TEST(Einkommensteuer, OptionenSchliessenEinanderAus) {
    Protokoll ui;
    Einkommensteuer f{ui};
    EXPECT_TRUE(f.felder().option("Option1"));
    EXPECT_TRUE(f.felder().option("Option4"));
    f.waehleOption("Option3");
    f.waehleOption("Option5");
    EXPECT_FALSE(f.felder().option("Option1"));
    EXPECT_FALSE(f.felder().option("Option2"));
    EXPECT_FALSE(f.felder().option("Option4"));
    EXPECT_TRUE(f.felder().option("Option3"));
    EXPECT_TRUE(f.felder().option("Option5"));
}

TEST(Einkommensteuer, KnoepfeSchliessenOderStartenNeu) {
    Protokoll ui;
    Einkommensteuer f{ui};
    f.klick("Command4");
    EXPECT_EQ(ui.entladen_, 1);
    f.klick("Command2");
    EXPECT_EQ(ui.neuGeladen, 1);
    EXPECT_EQ(ui.entladen_, 1);
}

TEST(Einkommensteuer, TabelleTraegtDenEntwurf) {
    const auto& t = Einkommensteuer::tabelle();
    EXPECT_EQ(t.titel, "  Einkommensteuer 2005/2006");
    Protokoll ui;
    Einkommensteuer f{ui};
    const Steuerelement& text5 = f.element("Text5");
    EXPECT_EQ(text5.links, 4680);
    EXPECT_EQ(text5.oben, 4440);
    EXPECT_EQ(text5.breite, 1335);
    EXPECT_EQ(f.element("Option2").container, "Frame1");
    EXPECT_EQ(f.element("Command2").text, "neue Berechnung");
    EXPECT_THROW(f.element("Text9"), std::invalid_argument);
    EXPECT_THROW(f.tippe("Label1", "x"), std::invalid_argument);
    EXPECT_THROW(f.waehleOption("Text1"), std::invalid_argument);
}

}  // namespace
}  // namespace quorvel
