// The printouts over the real window models, fresh and after a computation, and what the
// windows do after printing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "print/aufzeichnung.h"
#include "print/ausdruck.h"
#include "seiten.h"
#include "ui/lohnsteuer.h"
#include "ui/protokoll.h"
#include "ui/rentenschaetzung.h"

namespace quorvel {
namespace {

using test::Folge;
using test::Texte;
using ::testing::ElementsAreArray;

Texte alleTexte(const Fenster& fenster) {
    Texte t;
    for (const std::string& name : fenster.felder().namen()) t[name] = fenster.felder().text(name);
    return t;
}

// One printout on a recording surface with its field writes logged; the document it ended.
Folge drucke(Fenster& fenster, Ausdruck ausdruck) {
    Aufzeichnung a;
    Dialogattrappe dialog;
    test::protokolliereSchreiben(fenster.felder(), a);
    const bool gedruckt = ausdruck(fenster.felder(), dialog, a);
    fenster.felder().beobachte({});
    EXPECT_TRUE(gedruckt);
    EXPECT_EQ(a.dokumente.size(), 1u);
    return a.dokumente.empty() ? Folge{} : a.dokumente[0];
}

// The drawing alone: a field write is logged only when it changes the field.
Folge ohneSchreiben(const Folge& dokument) {
    Folge f;
    for (const std::string& z : dokument)
        if (!z.starts_with("setze ")) f.push_back(z);
    return f;
}

const char* const lohnsteuerErgebnisse[] = {"Text14", "Text15", "Text16", "Text24", "Text17", "Text18",
                                            "Text19", "Text20", "Text25", "Text21", "Text22"};

// A monthly wage of 2500 in East Germany, class one, 9 % church tax.
struct Lohnsteuerfall : ::testing::Test {
    Protokoll protokoll;
    Lohnsteuer2006 fenster{protokoll};

    void SetUp() override {
        fenster.tippe("Text1", "2500");
        fenster.fokusVerloren("Text1");
        for (auto [liste, eintrag] : {std::pair{"Combo10", "Monat"},
                                      {"Combo9", "eins"},
                                      {"Combo8", "allgemeine"},
                                      {"Combo7", "0.0"},
                                      {"Combo6", "9%"},
                                      {"Combo11", "nein"},
                                      {"Combo12", "nein"}})
            fenster.waehleEintrag(liste, eintrag);
        fenster.waehleOption("Option8");
        fenster.klick("Command2");
        ASSERT_TRUE(protokoll.meldungen.empty());
    }

    // The page of this window as computed, with the answers of the three yes/no rows as words.
    Texte seitenwerte(const Texte& berechnet) const {
        Texte w{{"Text1", "2.500,00 €"}, {"Combo10", "Monat"}, {"Combo9", "eins"}, {"Combo8", "allgemeine"},
                {"Combo7", "0.0"},       {"Combo6", "9%"},     {"Text7", "14,9"},  {"Combo11", "nein"},
                {"Combo12", "nein"},     {"Text8", "ja"},      {"Text9", "Nein"},  {"Text10", "Nein"},
                {"Text11", "0,00 €"},    {"Text13", "0,00 €"}};
        for (const char* e : lohnsteuerErgebnisse) w[e] = berechnet.at(e);
        return w;
    }
};

TEST(AusdruckDerFenster, FrischeFensterDruckenIhreVorgaben) {
    Protokoll protokoll;
    Lohnsteuer2006 lohnsteuer(protokoll);
    EXPECT_THAT(drucke(lohnsteuer, &druckenLohnsteuer2006),
                ElementsAreArray(test::lohnsteuerSeite(test::frischeLohnsteuerwerte())));

    Rentenschaetzung rente(protokoll);
    const Texte vorher = alleTexte(rente);
    EXPECT_THAT(drucke(rente, &druckenRent), ElementsAreArray(test::renteSeite(test::frischeRentenwerte())));
    EXPECT_EQ(alleTexte(rente), vorher);
    EXPECT_TRUE(protokoll.meldungen.empty());
}

TEST_F(Lohnsteuerfall, BerechnetesFensterAufDerSeiteUndDanachWieder) {
    const Texte berechnet = alleTexte(fenster);
    for (const char* e : lohnsteuerErgebnisse)
        EXPECT_TRUE(std::regex_match(berechnet.at(e), std::regex("[0-9.]+,[0-9]{2} €")))
            << e << " " << berechnet.at(e);
    EXPECT_EQ(berechnet.at("Text8"), "1");
    EXPECT_EQ(berechnet.at("Text9"), "0");

    const Folge seite = drucke(fenster, &druckenLohnsteuer2006);
    EXPECT_THAT(seite, ElementsAreArray(test::lohnsteuerSeite(seitenwerte(berechnet))));

    // Only the three code fields changed, to words.
    Texte erwartet = berechnet;
    erwartet["Text8"] = "ja";
    erwartet["Text9"] = "Nein";
    erwartet["Text10"] = "Nein";
    EXPECT_EQ(alleTexte(fenster), erwartet);

    // Printing again gives the same page.
    EXPECT_EQ(drucke(fenster, &druckenLohnsteuer2006), ohneSchreiben(seite));

    // The next "berechnen" writes the codes again and computes the same results, without a message.
    fenster.klick("Command2");
    EXPECT_TRUE(protokoll.meldungen.empty());
    EXPECT_EQ(alleTexte(fenster), berechnet);
}

// The surface fails at the first drawing, at the first yes/no value and at the end of the
// document: no exception reaches the window, and it computes and prints as before.
TEST_F(Lohnsteuerfall, FehlerDerFlaecheLaesstDasFensterBrauchbar) {
    const Texte berechnet = alleTexte(fenster);
    const Folge ganz = test::lohnsteuerSeite(seitenwerte(berechnet));
    // Operation numbers on the surface: the log without the field writes.
    const Folge vorgaenge = ohneSchreiben(ganz);
    const int jaNeinWert =
        static_cast<int>(std::find(vorgaenge.begin(), vorgaenge.end(), "text ja") - vorgaenge.begin());
    ASSERT_LT(jaNeinWert, static_cast<int>(vorgaenge.size()));

    for (int n : {3, jaNeinWert, static_cast<int>(vorgaenge.size()) - 1}) {
        SCOPED_TRACE("scheitert bei " + vorgaenge[n]);
        Aufzeichnung a;
        a.scheitertBei = n;
        Dialogattrappe dialog;
        bool gedruckt = true;
        EXPECT_NO_THROW(gedruckt = druckenLohnsteuer2006(fenster.felder(), dialog, a));
        EXPECT_FALSE(gedruckt);
        EXPECT_TRUE(a.dokumente.empty());

        fenster.klick("Command2");
        EXPECT_TRUE(protokoll.meldungen.empty());
        EXPECT_EQ(alleTexte(fenster), berechnet);
        EXPECT_THAT(drucke(fenster, &druckenLohnsteuer2006), ElementsAreArray(ganz));
        fenster.klick("Command2");
    }
}

TEST(AusdruckDerFenster, AbbruchLaesstDasLohnsteuerfensterUnveraendert) {
    Protokoll protokoll;
    Lohnsteuer2006 fenster(protokoll);
    fenster.waehleOption("Option10");
    const Texte vorher = alleTexte(fenster);
    Aufzeichnung a;
    Dialogattrappe dialog(Dialogattrappe::Antwort::Abbrechen);
    EXPECT_FALSE(druckenLohnsteuer2006(fenster.felder(), dialog, a));
    EXPECT_EQ(a.vorgaenge(), 0);
    EXPECT_EQ(alleTexte(fenster), vorher);
    EXPECT_EQ(fenster.felder().text("Text9"), "Text9");
}

TEST(AusdruckDerFenster, BerechneteRenteUnveraendertAufDerSeite) {
    Protokoll protokoll;
    Rentenschaetzung fenster(protokoll);
    for (auto [feld, text] : {std::pair{"Text1", "2000"}, {"Text3", "5"}, {"Text30", "40"}}) {
        fenster.tippe(feld, text);
        fenster.fokusVerloren(feld);
    }
    fenster.klick("Command1");
    ASSERT_TRUE(protokoll.meldungen.empty());
    // A result typed over by the user is printed as it stands.
    fenster.tippe("Text29", "von Hand");
    const Texte berechnet = alleTexte(fenster);

    Texte w{{"Text1", "2.000 €"}, {"Text30", "40"}, {"Text3", "5"}, {"Text29", "von Hand"}};
    for (const char* e : {"Text4", "Text5", "Text6", "Text14", "Text7", "Text8", "Text9", "Text15", "Text10",
                          "Text11", "Text12", "Text16", "Text13", "Text17", "Text18", "Text28"}) {
        EXPECT_TRUE(std::regex_match(berechnet.at(e), std::regex("[1-9][0-9.]* €")))
            << e << " " << berechnet.at(e);
        w[e] = berechnet.at(e);
    }
    const Folge seite = drucke(fenster, &druckenRent);
    EXPECT_THAT(seite, ElementsAreArray(test::renteSeite(w)));
    EXPECT_EQ(alleTexte(fenster), berechnet);
    EXPECT_EQ(drucke(fenster, &druckenRent), seite);
}

}  // namespace
}  // namespace quorvel
