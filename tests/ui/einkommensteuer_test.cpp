/*
 * Drives an Einkommensteuer window the way a user would, by typing an income into Text1, choosing
 * options and clicking Command1, and compares the texts left in the result fields. Every test
 * builds its own Protokoll and hands it to the window, so the messages, unloads and reloads can be
 * counted afterwards. The parameterised Rechnung cases cover amounts, rounding and tariff edges,
 * while the single tests cover bad input, zero income, option groups, buttons and the control
 * table. Amounts are compared as displayed German text, so a change of format fails just like a
 * change of value.
 */
#include "ui/einkommensteuer.h"

#include <gtest/gtest.h>

#include "entwurf.h"
#include "ui/protokoll.h"

namespace quorvel {
namespace {

// One case: the input text, the two choices and the texts expected afterwards. With 12739, basic
// tariff and 9 %, the tax 989 gives a surcharge of 20 % of 989 − 972, or 3.40, shown as 3 €. With
// 89 € church tax the total is 1081 €, and 1081 / 12739 gives 8,49.
struct Zeile {
    const char* eingabe;
    bool splitting;
    int kirche;  // 0, 8, 9
    const char* steuer;
    const char* soli;
    const char* kist;
    const char* gesamt;
    // Total as a percentage of the income, with two decimals and no percent sign: 13816 / 50000
    // gives 27,63.
    const char* anteil;
};

class Rechnung : public ::testing::TestWithParam<Zeile> {
protected:
    // Must stay above fenster: members are built in declaration order, and the window takes ui in
    // its constructor.
    Protokoll ui;
    Einkommensteuer fenster{ui};

    // Basic tariff and no church tax are selected on opening, so a case with splitting false and
    // kirche 0 needs no option click. The options have to be set before Command1, which does the
    // computing.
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

// Inputs sit in pairs around tariff edges: 7664 and 7665, 12739 and 12740, 52151 and 52152, and
// for splitting 15329 and 15330, whose halves are 7664.50 and 7665. Splitting doubles the tax on
// half the income: 100000 gives 2 × 13096 = 26192. A negative income gives zero amounts and the
// share 0,00.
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
        // Splitting frees a tax up to 1944 from the surcharge (2 · 972), then 20 % of the excess.
        Zeile{"25000", true, 0, "1.864 €", "0 €", "0 €", "1.864 €", "7,46"},
        Zeile{"28000", true, 9, "2.590 €", "129 €", "233 €", "2.952 €", "10,54"},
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
    // Fills the results first; otherwise the empty fields checked below could be fields that were
    // never written.
    ASSERT_EQ(f.felder().text("Text6"), "27,63");
    // Bad input stays in Text1 for the user to correct while the five results are emptied. Each
    // press adds one message, two in all.
    for (const char* eingabe : {"abc", ""}) {
        f.tippe("Text1", eingabe);
        f.klick("Command1");
        EXPECT_EQ(f.felder().text("Text1"), eingabe);
        for (const char* feld : {"Text2", "Text3", "Text4", "Text5", "Text6"})
            EXPECT_EQ(f.felder().text(feld), "") << feld << " nach \"" << eingabe << "\"";
    }
    // ASSERT rather than EXPECT, because the lines below index meldungen[0].
    ASSERT_EQ(ui.meldungen.size(), 2u);
    EXPECT_EQ(ui.meldungen[0].text, "Bitte geben Sie bei >zvE< eine gültige Zahl ein");
    EXPECT_EQ(ui.meldungen[0].titel, "Hinweis");
    EXPECT_EQ(ui.meldungen[0].symbol, symbolFehler);
}

TEST(Einkommensteuer, NullEinkommenLaesstKeinenAltenAnteilStehen) {
    Protokoll ui;
    Einkommensteuer f{ui};
    // Puts a share of 27,63 into Text6 first. The typed 0 that follows is a valid number, so no
    // message appears, but the share must become empty rather than keep the old value or show
    // 0,00.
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
    // Option1 to Option3 sit in Frame1, Option4 and Option5 in Frame2, so a choice in one frame
    // must not clear the choice in the other.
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
    // Access by name throws for an unknown control and also for an action its kind does not
    // accept, such as typing into a label or choosing a text box.
    EXPECT_THROW(f.element("Text9"), std::invalid_argument);
    EXPECT_THROW(f.tippe("Label1", "x"), std::invalid_argument);
    EXPECT_THROW(f.waehleOption("Text1"), std::invalid_argument);
}

// Every control as designed. Labels: the window's background, dark red Arial 9.75 bold; frames
// and options MS Sans Serif 8.25 bold, frame captions blue; results green.
TEST(Einkommensteuer, JedesSteuerelementWieEntworfen) {
    constexpr Farbe fenster = rgb(192, 192, 255), dunkelrot = rgb(128, 0, 0), weiss = rgb(255, 255, 255),
                    gruen = rgb(192, 255, 192), blau = rgb(0, 0, 255), rot = rgb(255, 0, 0);
    constexpr Schrift arial{"Arial", 9.75, true}, ms{"MS Sans Serif", 8.25, true};
    constexpr auto L = Art::Label, T = Art::TextBox, F = Art::Frame, O = Art::Option, B = Art::Button;
    constexpr auto M = Ausrichtung::Mitte, links = Ausrichtung::Links;
    // Frames and options stand on the window's background; the frames keep their border.
    const Entwurfszeile entwurf[] = {
        {"Label1", L, "", 1200, 480, 2895, 285, "zu versteuerndes Einkommen", fenster, dunkelrot, arial},
        {"Text1", T, "", 4560, 480, 1695, 285, "", weiss, {}, {}, M},
        {"Frame1", F, "", 840, 1440, 3375, 855, "Kirchensteuer", fenster, blau, ms, links, true, true},
        {"Option1", O, "Frame1", 120, 360, 855, 255, "keine", fenster, {}, ms, links, true, false, true},
        {"Option2", O, "Frame1", 960, 360, 1095, 255, "KiSt 8%", fenster, {}, ms},
        {"Option3", O, "Frame1", 2040, 360, 1095, 255, "KiSt 9%", fenster, {}, ms},
        {"Frame2", F, "", 4320, 1440, 2535, 855, "Grund- Splittingauswahl", fenster, blau, ms, links, true,
         true},
        {"Option4",
         O,
         "Frame2",
         120,
         360,
         1215,
         255,
         "Grundtarif",
         fenster,
         {},
         ms,
         links,
         true,
         false,
         true},
        {"Option5", O, "Frame2", 1320, 360, 1095, 255, "Splitting", fenster, {}, ms},
        {"Label2", L, "", 1200, 2640, 2655, 285, "Einkommensteuer", fenster, dunkelrot, arial},
        {"Text2", T, "", 4680, 2640, 1215, 285, "", gruen, {}, {}, M},
        {"Label3", L, "", 1200, 3240, 2655, 285, "Soli- Zuschlag", fenster, dunkelrot, arial},
        {"Text3", T, "", 4680, 3240, 1215, 285, "", gruen, {}, {}, M},
        {"Label4", L, "", 1200, 3840, 2655, 255, "Kirchensteuer", fenster, dunkelrot, arial},
        {"Text4", T, "", 4680, 3840, 1215, 285, "", gruen, {}, {}, M},
        {.name = "Line1",
         .art = Art::Linie,
         .links = 960,
         .oben = 4200,
         .vorne = rot,
         .x2 = 6360,
         .y2 = 4200},
        {"Label5", L, "", 1200, 4560, 2655, 285, "Gesamt", fenster, dunkelrot, arial},
        {"Text5", T, "", 4680, 4440, 1335, 285, "", gruen, {}, {}, M},
        {"Label6", L, "", 1200, 5160, 2655, 285, "prozentual vom zvE", fenster, dunkelrot, arial},
        {"Text6", T, "", 4680, 5040, 1335, 285, "", gruen, {}, {}, M},
        {"Command1", B, "", 2040, 6480, 975, 255, "berechnen"},
        {"Command4", B, "", 3120, 6480, 1335, 255, "schließen"},
        {"Command2", B, "", 4560, 6480, 1455, 255, "neue Berechnung"},
    };
    Protokoll ui;
    Einkommensteuer f{ui};
    vergleicheMitEntwurf(f, entwurf);
    // vergleicheMitEntwurf looks at the controls, so the window's own title and background are
    // checked here.
    EXPECT_EQ(f.beschreibung().titel, "  Einkommensteuer 2005/2006");
    EXPECT_EQ(alsText(f.beschreibung().hinten), alsText(fenster));
}

}  // namespace
}  // namespace quorvel
