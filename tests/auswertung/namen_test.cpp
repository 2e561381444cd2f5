// Inputs and results by name: each name stands for the designed action on its control, so a
// named case computes exactly what its control form computes, in every window.

#include "auswertung/namen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "auswertung/csv.h"
#include "auswertung/json.h"
#include "auswertung/stapel.h"
#include "ui/namen.h"

namespace quorvel {
namespace {

using ::testing::ElementsAreArray;

// Turns the null that findeFensterart gives for an unknown kennung into an exception. It is also
// called while gtest builds the parameters below, outside a test body, where an ASSERT would have
// no test to end.
const Fensterart& art(std::string_view kennung) {
    const Fensterart* a = findeFensterart(kennung);
    if (!a) throw std::invalid_argument(std::string(kennung));
    return *a;
}

// The window is opened on the caller's protocol; in each use here p is declared first and so
// outlives the window.
std::unique_ptr<Fenster> frisch(std::string_view kennung, Protokoll& p) { return art(kennung).oeffnen(p); }

// What a window shows after the computation: every text, option and message.
struct Bild {
    std::vector<std::pair<std::string, std::string>> texte;
    std::vector<std::pair<std::string, bool>> optionen;
    std::vector<std::string> meldungen;
    // Compares all three lists element by element, so the order of controls and messages counts
    // too.
    bool operator==(const Bild&) const = default;
};

Bild bild(const Gerechnet& g) {
    Bild b;
    const Felder& f = g.fenster->felder();
    for (const Steuerelement& e : g.fenster->beschreibung().elemente) {
        // The kind decides which getter is asked: text() for boxes, lists and labels, option() for
        // buttons. Other kinds are left out of the picture.
        if (e.art == Art::TextBox || e.art == Art::ComboBox || e.art == Art::Label)
            b.texte.emplace_back(e.name, f.text(e.name));
        if (e.art == Art::Option) b.optionen.emplace_back(e.name, f.option(e.name));
    }
    // Title and text are joined into one string; symbol, focus and the protocol's counters are not
    // compared.
    for (const Meldung& m : g.protokoll.meldungen) b.meldungen.push_back(m.titel + ": " + m.text);
    return b;
}

std::vector<std::string> mitVorgaben(std::string_view kennung, std::vector<std::string> eingaben) {
    Protokoll p;
    // The defaults go first because inputs are applied in order and the later one wins: for
    // lohnsteuer2006 Combo6:keine comes from the defaults and a following kirchensteuersatz=9
    // replaces it with 9%.
    std::vector<std::string> alle = vorgaben(*frisch(kennung, p));
    alle.insert(alle.end(), eingaben.begin(), eingaben.end());
    return alle;
}

// --- The tables against the windows ------------------------------------------------------------

// Every input control a user works has one name that reaches it, every result field one name,
// list values are the list's own entries, and an option group's values cover all its buttons.
TEST(Namentabellen, PassenZuIhrenFenstern) {
    for (const Fensterart& a : fensterarten()) {
        SCOPED_TRACE(std::string(a.kennung));
        Protokoll p;
        const auto fenster = a.oeffnen(p);
        const Namentabelle* t = namentabelle(fenster->beschreibung().name);
        // Has to stop the test, since t is dereferenced from here on.
        ASSERT_NE(t, nullptr);
        const Felder& f = fenster->felder();
        // erreicht gathers the controls that some name leads to. formen gathers the normalized
        // names of inputs and results together, so an input cannot share its name with a result
        // either; kirchensteuersatz and kirchensteuer have to stay distinct.
        std::set<std::string> erreicht, formen;
        for (const Eingabename& e : t->eingaben) {
            SCOPED_TRACE(std::string(e.name));
            EXPECT_TRUE(formen.insert(namensform(e.name)).second) << "doppelt";
            // Control names take precedence when an input is applied, so a name equal to one could
            // not be reached. The next check is wider and also rules out names that merely have
            // the form of a control.
            EXPECT_FALSE(f.finde(e.name).gueltig()) << "heißt wie ein Steuerelement";
            EXPECT_FALSE(wieSteuerelement(*fenster, e.name));
            if (e.art == Eingabeart::Optionen) {
                std::set<std::string> gruppe;
                for (const Wahl& w : e.wahlen) {
                    ASSERT_EQ(fenster->element(w.option).art, Art::Option);
                    // The group is read from the field store, while the count below goes by the
                    // window's description, so the two sources must name the group alike.
                    gruppe.insert(f.zustand(w.option).gruppe);
                    erreicht.insert(std::string(w.option));
                }
                // Buttons from two groups could be on at the same time, and then the values of one
                // name would no longer exclude each other.
                ASSERT_EQ(gruppe.size(), 1u);
                std::size_t knoepfe = 0;
                for (const Steuerelement& s : fenster->beschreibung().elemente)
                    knoepfe += s.art == Art::Option && s.gruppe == *gruppe.begin();
                // As many values as buttons in the group: a button added to the window without a
                // value in the table fails here. For example ost in lohnsteuer2006 has two values
                // for Option7 and Option8.
                EXPECT_EQ(knoepfe, e.wahlen.size());
            } else {
                const Steuerelement& s = fenster->element(e.steuerelement);
                erreicht.insert(std::string(s.name));
                if (e.art == Eingabeart::Text) {
                    EXPECT_EQ(s.art, Art::TextBox);
                } else {
                    EXPECT_EQ(s.art, Art::ComboBox);
                    std::vector<std::string> eintraege;
                    for (const Listeneintrag& l : e.eintraege) eintraege.emplace_back(l.text);
                    // Compares the order as well as the texts, so the table has to list the
                    // entries just as the window fills its list.
                    EXPECT_EQ(eintraege, f.zustand(e.steuerelement).eintraege);
                }
            }
            if (!e.vorgabe.empty()) {
                // steuerform throws Fehleingabe for a value the name does not take, so a default
                // that is missing from the name's own values shows up here.
                EXPECT_NO_THROW(steuerform(*fenster, std::string(e.name) + "=" + std::string(e.vorgabe)));
            }
            // A spelling stands for one of the name's own values.
            for (const Beiname& b : e.beinamen)
                EXPECT_EQ(steuerform(*fenster, std::string(e.name) + "=" + std::string(b.text)),
                          steuerform(*fenster, std::string(e.name) + "=" + std::string(b.wert)))
                    << b.text;
        }
        // What the window's own reading of its inputs touches, every box, list and option.
        for (const std::string& eingabe : eingabenVon(*fenster))
            EXPECT_TRUE(erreicht.contains(eingabe.substr(0, eingabe.find_first_of("=:")))) << eingabe;
        // Goes by the window's description and so covers lists and options whatever eingabenVon
        // reports for a fresh window. Text boxes are held only to what eingabenVon reports,
        // because a window also has boxes that are not meant as inputs.
        for (const Steuerelement& s : fenster->beschreibung().elemente)
            if (s.art == Art::Option || s.art == Art::ComboBox) {
                EXPECT_TRUE(erreicht.contains(std::string(s.name))) << s.name;
            }

        std::vector<std::string> felder, namenfelder;
        for (const Fenster::Ergebniszeile& z : fenster->ergebnisse()) felder.emplace_back(z.feld);
        for (const Ergebnisname& e : t->ergebnisse) {
            namenfelder.emplace_back(e.feld);
            // Uses the same set as the inputs above, which makes a clash between an input and a
            // result a duplicate.
            EXPECT_TRUE(formen.insert(namensform(e.name)).second) << e.name << " doppelt";
        }
        // Vector equality demands the same fields in the same order, so a result added to a window
        // needs its name at the same place in the table.
        EXPECT_EQ(namenfelder, felder);
    }
}

TEST(Namensform, GrossKleinUmlauteUndTrenner) {
    // Case, blanks, underscores and hyphens vanish, umlauts and ß become two letters, and the
    // percent sign stays. So Über 64, über_64 and ueber64 meet in one form and can be compared as
    // plain strings.
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"Steuerklasse", "steuerklasse"},
        {"KINDERFREIBETRÄGE", "kinderfreibetraege"},
        {"Kinderfreibeträge", "kinderfreibetraege"},
        {"Über 64", "ueber64"},
        {"über_64", "ueber64"},
        {"Sonstige Bezüge", "sonstigebezuege"},
        {"Abzüge", "abzuege"},
        {"Straße", "strasse"},
        {"fünf", "fuenf"},
        {"FÜNF", "fuenf"},
        {"sonstige-bezuege", "sonstigebezuege"},
        {"9 %", "9%"},
    };
    for (const auto& [text, form] : faelle) EXPECT_EQ(namensform(text), form) << text;
}

// --- Values by their meaning -------------------------------------------------------------------

struct Wertfall {
    // The expected steuerform has three shapes: a colon for the pick of a list entry, an equals
    // sign for typed text, and the bare control name for an option.
    std::string kennung, eingabe, steuerform;
};

TEST(Steuerform, WerteNachIhrerBedeutung) {
    const std::vector<Wertfall> faelle{
        {"lohnsteuer2006", "lohn=2500", "Text1=2500"},
        {"lohnsteuer2006", "Lohn=2.500,00 €", "Text1=2.500,00 €"},
        {"lohnsteuer2006", "lohn:2500", "Text1=2500"},
        {"lohnsteuer2006", "zeitraum=Monat", "Combo10:Monat"},
        {"lohnsteuer2006", "Zeitraum=jahr", "Combo10:Jahr"},
        {"lohnsteuer2006", "zeitraum=WOCHE", "Combo10:Woche"},
        {"lohnsteuer2006", "zeitraum=Tag", "Combo10:Tag"},
        {"lohnsteuer2006", "steuerklasse=1", "Combo9:eins"},
        {"lohnsteuer2006", "steuerklasse=I", "Combo9:eins"},
        {"lohnsteuer2006", "Steuerklasse=eins", "Combo9:eins"},
        {"lohnsteuer2006", "steuerklasse=iii", "Combo9:drei"},
        {"lohnsteuer2006", "steuerklasse=IV", "Combo9:vier"},
        {"lohnsteuer2006", "steuerklasse=5", "Combo9:fünf"},
        {"lohnsteuer2006", "steuerklasse=fuenf", "Combo9:fünf"},
        {"lohnsteuer2006", "steuerklasse=Fünf", "Combo9:fünf"},
        {"lohnsteuer2006", "steuerklasse=VI", "Combo9:sechs"},
        {"lohnsteuer2006", "tabelle=besondere", "Combo8:besondere"},
        {"lohnsteuer2006", "tabelle=allgemein", "Combo8:allgemeine"},
        {"lohnsteuer2006", "kinderfreibetraege=1", "Combo7:1.0"},
        {"lohnsteuer2006", "kinderfreibetraege=1,0", "Combo7:1.0"},
        {"lohnsteuer2006", "kinderfreibetraege=1.0", "Combo7:1.0"},
        {"lohnsteuer2006", "kinderfreibetraege=0,5", "Combo7:0.5"},
        {"lohnsteuer2006", "Kinderfreibeträge=0", "Combo7:0.0"},
        {"lohnsteuer2006", "kinderfreibetraege=6", "Combo7:6.0"},
        {"lohnsteuer2006", "kirchensteuersatz=0", "Combo6:keine"},
        {"lohnsteuer2006", "kirchensteuersatz=keine", "Combo6:keine"},
        {"lohnsteuer2006", "kirchensteuersatz=8", "Combo6:8%"},
        {"lohnsteuer2006", "kirchensteuersatz=8%", "Combo6:8%"},
        {"lohnsteuer2006", "kirchensteuersatz=9 %", "Combo6:9%"},
        {"lohnsteuer2006", "krankenversicherung=13,8", "Text7=13,8"},
        {"lohnsteuer2006", "kinderlos=ja", "Combo11:ja"},
        {"lohnsteuer2006", "sachsen=0", "Combo12:nein"},
        {"lohnsteuer2006", "ost=ja", "Option8"},
        {"lohnsteuer2006", "ost=nein", "Option7"},
        {"lohnsteuer2006", "Über 64=Ja", "Option10"},
        {"lohnsteuer2006", "ueber64=0", "Option9"},
        {"lohnsteuer2006", "minijob=1", "Option11"},
        {"lohnsteuer2006", "freibetrag=1200", "Text11=1200"},
        {"lohnsteuer2006", "sonstige_bezuege=300", "Text13=300"},
        {"lohnsteuer2005", "versorgungsbezuege=600", "Text28=600"},
        {"lohnsteuer2005", "versorgungsmonate=9", "Text29=9"},
        {"lohnsteuer2005", "versorgungssonderzahlung=500", "Text30=500"},
        {"lohnsteuer2005", "versorgungsfreibetrag=1", "Text12=1"},
        {"lohnsteuer2005", "ost=ja", "Option8"},
        {"lohnsteuer2004", "versorgungsbezuege=600", "Text12=600"},
        {"lohnsteuer2004", "zeitraum=Monat", "Combo1:Monat"},
        {"lohnsteuer2004", "kirchensteuersatz=9", "Combo5:9%"},
        {"lohnsteuer2004", "ost=ja", "Option1"},
        {"lohnsteuer2004", "ueber64=nein", "Option4"},
        {"lohnsteuer2004", "minijob=ja", "Option5"},
        {"einkommensteuer", "zve=50000", "Text1=50000"},
        {"einkommensteuer", "kirchensteuersatz=keine", "Option1"},
        {"einkommensteuer", "kirchensteuersatz=8", "Option2"},
        {"einkommensteuer", "kirchensteuersatz=KiSt 9%", "Option3"},
        {"einkommensteuer", "splitting=ja", "Option5"},
        {"einkommensteuer", "splitting=nein", "Option4"},
        {"rente", "brutto=2500", "Text1=2500"},
        {"rente", "alter=45", "Text30=45"},
        {"rente", "freie_jahre=3", "Text3=3"},
        {"rente", "ost=ja", "Option2"},
        {"rente", "ost=nein", "Option1"},
    };
    // Each case gets its own window, so no case depends on the one before it. Only the translation
    // is compared; nothing is computed.
    for (const Wertfall& w : faelle) {
        Protokoll p;
        EXPECT_EQ(steuerform(*frisch(w.kennung, p), w.eingabe), w.steuerform)
            << w.kennung << " " << w.eingabe;
    }
}

struct Fehlfall {
    std::string kennung, eingabe, meldung;
};

TEST(Steuerform, FalscheNamenUndWerteNennenSich) {
    // Shared tail of the class messages; it lists the entries in the order of the window's list.
    const std::string klassen = " (Werte: eins, zwei, drei, vier, fünf, sechs)";
    // The cases also fix which explanation wins. kirchensteuer is close to kirchensteuersatz but
    // is reported as a result, and a name that other windows know is answered with those windows
    // instead of a similar spelling. An empty value, steuerklasse=, is an invalid value, while a
    // missing one asks for the form NAME=WERT. 1e0 is refused although it equals 1 as a number.
    const std::vector<Fehlfall> faelle{
        {"lohnsteuer2006", "steuerklase=1",
         "unbekannter Name \"steuerklase\", meinten Sie \"steuerklasse\"?"},
        {"lohnsteuer2006", "Kinderfreibetrag=1",
         "unbekannter Name \"Kinderfreibetrag\", meinten Sie \"kinderfreibetraege\"?"},
        {"lohnsteuer2006", "kirchensteuer=9",
         "\"kirchensteuer\" ist ein Ergebnis von Lohnsteuer2006, keine Eingabe"},
        {"lohnsteuer2006", "netto=1000", "\"netto\" ist ein Ergebnis von Lohnsteuer2006, keine Eingabe"},
        {"lohnsteuer2004", "kinderlos=ja",
         "unbekannter Name \"kinderlos\": Lohnsteuer2004 hat diese Eingabe nicht (nur Lohnsteuer2005, "
         "Lohnsteuer2006)"},
        {"einkommensteuer", "lohn=1",
         "unbekannter Name \"lohn\": Einkommensteuer hat diese Eingabe nicht (nur Lohnsteuer2004, "
         "Lohnsteuer2005, Lohnsteuer2006)"},
        {"lohnsteuer2006", "steuerklasse=7", "ungültiger Wert \"7\" für steuerklasse" + klassen},
        {"lohnsteuer2006", "steuerklasse=VII", "ungültiger Wert \"VII\" für steuerklasse" + klassen},
        {"lohnsteuer2006", "steuerklasse=", "ungültiger Wert \"\" für steuerklasse" + klassen},
        {"lohnsteuer2006", "steuerklasse", "steuerklasse braucht einen Wert: steuerklasse=WERT" + klassen},
        {"lohnsteuer2006", "lohn", "lohn braucht einen Wert: lohn=WERT (Werte: <Betrag>)"},
        // A period has no number: "1" would be a year by its code, which nobody means.
        {"lohnsteuer2006", "zeitraum=1",
         "ungültiger Wert \"1\" für zeitraum (Werte: Jahr, Monat, Woche, Tag)"},
        {"lohnsteuer2006", "kinderfreibetraege=0,25",
         "ungültiger Wert \"0,25\" für kinderfreibetraege (Werte: 0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, "
         "4.0, "
         "4.5, 5.0, 5.5, 6.0)"},
        {"lohnsteuer2006", "kinderfreibetraege=1e0",
         "ungültiger Wert \"1e0\" für kinderfreibetraege (Werte: 0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, "
         "4.0, "
         "4.5, 5.0, 5.5, 6.0)"},
        {"lohnsteuer2006", "ost=vielleicht", "ungültiger Wert \"vielleicht\" für ost (Werte: ja, nein)"},
        {"einkommensteuer", "kirchensteuersatz=7",
         "ungültiger Wert \"7\" für kirchensteuersatz (Werte: keine, 8%, 9%)"},
    };
    for (const Fehlfall& f : faelle) {
        Protokoll p;
        try {
            steuerform(*frisch(f.kennung, p), f.eingabe);
            // Reached only if no exception came; the remaining cases still run.
            ADD_FAILURE() << f.eingabe;
        } catch (const Fehleingabe& e) {
            // The whole message is compared, so a change of wording or of the listed values has to
            // be made here too.
            EXPECT_EQ(std::string(e.what()), f.meldung);
        }
    }
}

// A name in the form of a control of the window is taken as a control: the same message as
// before names existed, and a control name keeps its meaning.
TEST(Wende, SteuerelementnamenBleibenSteuerelemente) {
    Protokoll p;
    const auto fenster = frisch("lohnsteuer2006", p);
    // The form alone decides, not whether the control exists: a control prefix followed by nothing
    // but digits. Text99 and Combo13 qualify though the window lacks them; Text has no digits,
    // Text1a has a letter after them, and ueber64 has no control prefix.
    EXPECT_TRUE(wieSteuerelement(*fenster, "Text99"));
    EXPECT_TRUE(wieSteuerelement(*fenster, "Combo13"));
    EXPECT_FALSE(wieSteuerelement(*fenster, "ueber64"));
    EXPECT_FALSE(wieSteuerelement(*fenster, "Text"));
    EXPECT_FALSE(wieSteuerelement(*fenster, "Text1a"));
    try {
        // Taken as a control, so the error speaks of an unknown Steuerelement and offers no
        // similar name.
        wende(*fenster, "Text99=1");
        ADD_FAILURE();
    } catch (const Fehleingabe& e) {
        EXPECT_EQ(std::string(e.what()), "unbekanntes Steuerelement \"Text99\" in Lohnsteuer2006");
    }
    wende(*fenster, "Combo9:zwei");
    // Both forms act on the same list, and the later one wins: zwei is replaced by drei. The pick
    // itself writes the class number to Text3, which therefore reads 3 without any computation.
    wende(*fenster, "steuerklasse=III");
    EXPECT_EQ(fenster->felder().text("Text3"), "3");
}

// --- Named form against control form ----------------------------------------------------------

struct Paar {
    std::string kennung;
    // Two spellings of one case: namen goes in by name, steuerelemente by control. The lists need
    // not match item by item; only the computed windows must.
    std::vector<std::string> namen, steuerelemente;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Paar. Without
// it a failing parameter would be printed as raw bytes.
void PrintTo(const Paar& p, std::ostream* aus) {
    *aus << p.kennung;
    for (const std::string& n : p.namen) *aus << " " << n;
}

class NamenWieSteuerelemente : public ::testing::TestWithParam<Paar> {};

TEST_P(NamenWieSteuerelemente, RechnenDasselbe) {
    const Paar& p = GetParam();
    // Two separate windows are computed, so nothing from the named run can leak into the
    // reference.
    const auto mitNamen = rechne({&art(p.kennung), p.namen});
    const auto ohne = rechne({&art(p.kennung), p.steuerelemente});
    EXPECT_EQ(bild(*mitNamen), bild(*ohne));
    // Something was shown: figures, or the window's messages.
    const Gerechnet& g = *mitNamen;
    // Two blank windows would be equal as well, so the comparison counts only if the first result
    // field is filled or a message came up.
    EXPECT_TRUE(!g.fenster->felder().text(g.fenster->ergebnisse().front().feld).empty() ||
                !g.protokoll.meldungen.empty());
}

// Where a pair uses mitVorgaben, its control list may leave out default options: einkommensteuer
// gets Option1 and Option4 on one side and only Text1 on the other. Since bild compares options
// too, these defaults must be what a fresh window already shows. The inputs also stand in
// different orders on the two sides, which must not change the outcome.
INSTANTIATE_TEST_SUITE_P(
    JedesFenster, NamenWieSteuerelemente,
    ::testing::Values(
        Paar{"lohnsteuer2006",
             mitVorgaben("lohnsteuer2006", {"lohn=2500", "steuerklasse=1", "kirchensteuersatz=9"}),
             {"Text1=2500", "Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%",
              "Combo11:nein", "Combo12:nein"}},
        Paar{"lohnsteuer2006",
             {"zeitraum=Woche", "steuerklasse=III", "tabelle=besondere", "kinderfreibetraege=1,5",
              "kirchensteuersatz=8", "kinderlos=ja", "sachsen=nein", "ost=ja", "ueber64=nein", "minijob=nein",
              "krankenversicherung=13,8", "lohn=812,5", "freibetrag=1200", "sonstige_bezuege=300"},
             {"Combo10:Woche", "Combo9:drei", "Combo8:besondere", "Combo7:1.5", "Combo6:8%", "Combo11:ja",
              "Combo12:nein", "Option8", "Option9", "Option12", "Text7=13,8", "Text1=812,5", "Text11=1200",
              "Text13=300"}},
        Paar{"lohnsteuer2005",
             {"Zeitraum=Monat", "Steuerklasse=IV", "Tabelle=allgemeine", "Kinderfreibeträge=2",
              "Kirchensteuersatz=9%", "Kinderlos=0", "Sachsen=1", "Ost=nein", "Über 64=ja", "MiniJob=nein",
              "Krankenversicherung=14,2", "Lohn=4100", "Versorgungsbezüge=600", "Versorgungsmonate=12",
              "Versorgungssonderzahlung=500"},
             {"Combo10:Monat", "Combo9:vier", "Combo8:allgemeine", "Combo7:2.0", "Combo6:9%", "Combo11:nein",
              "Combo12:ja", "Option7", "Option10", "Option12", "Text7=14,2", "Text1=4100", "Text28=600",
              "Text29=12", "Text30=500"}},
        Paar{"lohnsteuer2004",
             {"zeitraum=Jahr", "steuerklasse=5", "tabelle=allgemeine", "kinderfreibetraege=0.5",
              "kirchensteuersatz=keine", "ost=nein", "ueber64=ja", "minijob=nein", "krankenversicherung=14",
              "lohn=38000", "versorgungsbezuege=2000"},
             {"Combo1:Jahr", "Combo2:fünf", "Combo3:allgemeine", "Combo4:0.5", "Combo5:keine", "Option2",
              "Option3", "Option6", "Text7=14", "Text1=38000", "Text12=2000"}},
        Paar{"lohnsteuer2004",
             mitVorgaben("lohnsteuer2004", {"lohn=3000", "minijob=ja", "ost=ja"}),
             {"Combo1:Monat", "Combo2:eins", "Combo3:allgemeine", "Combo4:0.0", "Combo5:keine", "Option5",
              "Option1", "Text1=3000"}},
        // Messages too: a wage that is no number, with the lists left unpicked.
        Paar{"lohnsteuer2006", {"lohn=abc", "zeitraum=Monat"}, {"Text1=abc", "Combo10:Monat"}},
        Paar{"einkommensteuer",
             {"zve=61234", "kirchensteuersatz=8", "splitting=ja"},
             {"Text1=61234", "Option2", "Option5"}},
        Paar{"einkommensteuer", mitVorgaben("einkommensteuer", {"zve=50000"}), {"Text1=50000"}},
        Paar{"rente",
             {"brutto=2000", "freie_jahre=5", "alter=40", "ost=ja"},
             {"Text1=2000", "Text3=5", "Text30=40", "Option2"}},
        Paar{"rente", mitVorgaben("rente", {"brutto=6000"}), {"Text1=6000"}}));

// The worked example of the 2005 window, given by name, read by name.
TEST(Namen, BeispielVon2005NachNamen) {
    // Only wage and church tax rate are given; class, period, table and the rest come from the
    // defaults.
    const auto g = rechne(
        {&art("lohnsteuer2005"), mitVorgaben("lohnsteuer2005", {"lohn=2500", "kirchensteuersatz=9%"})});
    EXPECT_TRUE(g->protokoll.meldungen.empty());
    const Json werte = fensterJson("lohnsteuer2005", *g->fenster, g->protokoll.meldungen)["werte"];
    // The figures hang together: 405,00 + 22,27 + 36,44 = 463,71 in taxes, 243,75 + 186,25 + 21,25
    // + 81,25 = 532,50 in contributions, 996,21 in all, which leaves 1.503,79 of 2.500.
    const Json erwartet{{"lohnsteuer", "405,00 €"},
                        {"soli", "22,27 €"},
                        {"kirchensteuer", "36,44 €"},
                        {"steuern", "463,71 €"},
                        {"rentenversicherung", "243,75 €"},
                        {"krankenversicherung_beitrag", "186,25 €"},
                        {"pflegeversicherung", "21,25 €"},
                        {"arbeitslosenversicherung", "81,25 €"},
                        {"sozialversicherung", "532,50 €"},
                        {"abzuege", "996,21 €"},
                        {"netto", "1.503,79 €"}};
    EXPECT_EQ(werte, erwartet);
}

// "werte" holds the same texts as "felder", by name, in every window.
TEST(Namen, JsonWerteSindDieErgebnisfelder) {
    for (const Fensterart& a : fensterarten()) {
        SCOPED_TRACE(std::string(a.kennung));
        Protokoll p;
        const auto fenster = a.oeffnen(p);
        // No wage is given, so fields may be empty or a message may appear; the test asks only
        // that both views show the same.
        const auto g = rechne({&a, mitVorgaben(a.kennung, {})});
        const Json j = fensterJson(a.kennung, *g->fenster, g->protokoll.meldungen);
        const Namentabelle& t = namenVon(*g->fenster);
        // Equal size rules out extra entries in werte, which the loop over the table's names would
        // not notice.
        ASSERT_EQ(j["werte"].size(), t.ergebnisse.size());
        for (const Ergebnisname& e : t.ergebnisse)
            EXPECT_EQ(j["werte"][std::string(e.name)], j["felder"][std::string(e.feld)]) << e.name;
    }
}

TEST(Vorgaben, WaehlenDieUeblichenEintraege) {
    Protokoll p;
    // ElementsAreArray checks the order too: lists first, then options, all in control form. Text
    // boxes do not appear, so windows without lists, such as rente, have only their options here.
    EXPECT_THAT(
        vorgaben(*frisch("lohnsteuer2006", p)),
        ElementsAreArray({"Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0", "Combo6:keine",
                          "Combo11:nein", "Combo12:nein", "Option7", "Option9", "Option12"}));
    EXPECT_THAT(vorgaben(*frisch("lohnsteuer2004", p)),
                ElementsAreArray({"Combo1:Monat", "Combo2:eins", "Combo3:allgemeine", "Combo4:0.0",
                                  "Combo5:keine", "Option2", "Option4", "Option6"}));
    EXPECT_THAT(vorgaben(*frisch("einkommensteuer", p)), ElementsAreArray({"Option1", "Option4"}));
    EXPECT_THAT(vorgaben(*frisch("rente", p)), ElementsAreArray({"Option1"}));

    // Without them a list left unpicked answers with its message, as the window does.
    const auto ohne = rechne({&art("lohnsteuer2006"), {"lohn=2500", "steuerklasse=1"}});
    // Must stop the test, because front() on an empty list is undefined.
    ASSERT_FALSE(ohne->protokoll.meldungen.empty());
    // Several lists are unpicked in this case; the period is the one the window asks for first.
    EXPECT_EQ(ohne->protokoll.meldungen.front().text, "Bitte wählen Sie einen Berechnungszeitraum");
    const auto mit = rechne({&art("lohnsteuer2006"), mitVorgaben("lohnsteuer2006", {"lohn=2500"})});
    EXPECT_TRUE(mit->protokoll.meldungen.empty());
}

// --- --felder and --vorlage --------------------------------------------------------------------

// The lines of --felder split as a reader (the bash completion) splits them: cells two or more
// blanks apart.
std::vector<std::vector<std::string>> felderZeilen(const std::string& text) {
    std::vector<std::vector<std::string>> zeilen;
    std::istringstream ein(text);
    std::string zeile;
    // Skips everything up to and including the heading line, which starts with Name and two
    // blanks; the loop needs no body.
    while (std::getline(ein, zeile) && !zeile.starts_with("Name  ")) {
    }
    // The table ends at the first empty line or at the end of the text, so whatever follows is not
    // read as a row.
    while (std::getline(ein, zeile) && !zeile.empty()) {
        std::vector<std::string> zellen;
        for (std::size_t i = 0; i != std::string::npos;) {
            // Two blanks end a cell, while a single one belongs to it, as in a value list such as
            // 8%, 9%. For "lohn  Text1" ende is 4, the first cell is lohn and i moves to 6. There
            // no gap is found, substr takes the rest and i becomes npos, which ends the loop.
            // Wider padding is skipped as a whole.
            const std::size_t ende = zeile.find("  ", i);
            zellen.push_back(zeile.substr(i, ende - i));
            i = ende == std::string::npos ? ende : zeile.find_first_not_of(' ', ende);
        }
        zeilen.push_back(zellen);
    }
    return zeilen;
}

// Every name --felder lists takes every value it lists, each reaching the listed control, and
// --vorgaben gives what it lists as the default.
TEST(Felder, JederGelisteteWertGeht) {
    for (const Fensterart& a : fensterarten()) {
        SCOPED_TRACE(std::string(a.kennung));
        Protokoll p;
        const auto fenster = a.oeffnen(p);
        const auto zeilen = felderZeilen(felderText(a));
        // One row per input name; together with the checks below this keeps the printed table as
        // complete as the name table.
        ASSERT_EQ(zeilen.size(), namenVon(*fenster).eingaben.size());
        const std::vector<std::string> vor = vorgaben(*fenster);
        for (const auto& z : zeilen) {
            // The cells are bound by index next, so a row with fewer has to stop the test. A value
            // that itself held two blanks in a row would also break the count.
            ASSERT_EQ(z.size(), 5u) << z.front();
            const std::string &name = z[0], &steuerelement = z[1], &werte = z[2], &vorgabe = z[3];
            SCOPED_TRACE(name);
            // An angle bracket marks a placeholder such as <Betrag> and not a list of values, so
            // any text will do and 1 stands in for it.
            if (werte.starts_with("<")) {
                EXPECT_EQ(steuerform(*fenster, name + "=1"), steuerelement + "=1");
                // For a text box the listed default is what the freshly opened window shows in it,
                // with a hyphen for an empty box.
                EXPECT_EQ(vorgabe, fenster->felder().text(steuerelement).empty()
                                       ? "-"
                                       : fenster->felder().text(steuerelement));
                continue;
            }
            std::size_t von = 0;
            while (von <= werte.size()) {
                // Without a further comma find returns npos, and min turns that into the end of
                // the text. For "ja, nein" the steps are 0 to 2 and 4 to 8; von then becomes 10,
                // past the size of 8, and the loop ends.
                const std::size_t bis = std::min(werte.find(", ", von), werte.size());
                const std::string form = steuerform(*fenster, name + "=" + werte.substr(von, bis - von));
                // The control is the part before the colon; an option has no colon and is taken
                // whole. It is searched for within the cell because an option group lists several
                // controls there.
                EXPECT_NE(steuerelement.find(form.substr(0, form.find(':'))), std::string::npos) << form;
                von = bis + 2;
            }
            // The listed default is translated by steuerform first, since vorgaben gives control
            // forms and the table shows values.
            EXPECT_NE(std::find(vor.begin(), vor.end(), steuerform(*fenster, name + "=" + vorgabe)),
                      vor.end());
        }
    }
}

// The template of every window computes as it stands: one row, no error, no message.
TEST(Vorlage, RechnetOhneMeldung) {
    for (const Fensterart& a : fensterarten()) {
        SCOPED_TRACE(std::string(a.kennung));
        const std::string vorlage = vorlageText(a);
        const auto saetze = leseCsv(vorlage);
        // The heading and a single case; both are indexed below, so the count has to hold first.
        ASSERT_EQ(saetze.size(), 2u);
        EXPECT_EQ(saetze[0].front(), "fenster");
        EXPECT_EQ(saetze[1].front(), a.kennung);
        // The template goes through the real batch run, without the vorgaben option, so it must
        // itself contain every pick the window needs.
        const auto e = rechneStapel(vorlage, Stapelformat::Json);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->faelle, 1u);
        EXPECT_EQ(e->fehlerhaft, 0u) << e->ausgabe;
        // With one case the output is a single JSON value and can be parsed as a whole.
        const Json j = Json::parse(e->ausgabe);
        EXPECT_TRUE(j["meldungen"].empty()) << e->ausgabe;
        // Guards against a template that raises no message only because nothing was computed.
        EXPECT_FALSE(j["werte"].front().get<std::string>().empty());
    }
}

// --- Batches ------------------------------------------------------------------------------------

TEST(StapelMitNamen, KopfzeileWieAusDerTabellenkalkulation) {
    // Headings and values are spelled as a person would type them: capitals, umlauts, a blank in
    // Über 64, 9 for 9% and 1,5 for the entry 1.5. The last row leaves Kinderfreibeträge empty,
    // which counts as not given, so the default applies.
    const std::string mitNamen =
        "Fenster;Lohn;Zeitraum;Steuerklasse;Kirchensteuersatz;Kinderfreibeträge;Über 64\r\n"
        "lohnsteuer2006;2500;Monat;1;9;1,5;ja\r\n"
        "lohnsteuer2006;812,5;Woche;III;8%;0;nein\r\n"
        "lohnsteuer2004;3000;Jahr;V;keine;;ja\r\n";
    // The same three cases by control. One named column can need several here: Über 64 becomes
    // Option10 and Option9 for 2006 and Option3 for 2004, with an x choosing the button. A row
    // leaves the columns of the other window kind empty, since an empty cell is no input.
    const std::string mitSteuerelementen =
        "fenster;Text1;Combo10;Combo9;Combo6;Combo7;Option10;Option9;Combo1;Combo2;Combo5;Option3\r\n"
        "lohnsteuer2006;2500;Monat;eins;9%;1.5;x;;;;;\r\n"
        "lohnsteuer2006;812,5;Woche;drei;8%;0.0;;x;;;;\r\n"
        "lohnsteuer2004;3000;;;;;;;Jahr;fünf;keine;x\r\n";
    for (const Stapelformat format : {Stapelformat::Csv, Stapelformat::Json}) {
        // Neither table has a column for the tax table, so the defaults have to supply it.
        const auto a = rechneStapel(mitNamen, format, {}, {.vorgaben = true});
        const auto b = rechneStapel(mitSteuerelementen, format, {}, {.vorgaben = true});
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->fehlerhaft, 0u) << a->ausgabe;
        // Compares the complete output text, so columns, row order and messages must agree in both
        // formats.
        EXPECT_EQ(a->ausgabe, b->ausgabe);
    }
    // Without --vorgaben the unpicked lists answer with their messages, in the row.
    const auto ohne = rechneStapel(mitNamen, Stapelformat::Csv);
    ASSERT_TRUE(ohne);
    // A message of the window is a regular answer and not a failure: the row still counts as
    // computed.
    EXPECT_EQ(ohne->fehlerhaft, 0u);
    EXPECT_NE(ohne->ausgabe.find("Bitte wählen Sie die Lohnsteuertabelle"), std::string::npos)
        << ohne->ausgabe;
}

TEST(StapelMitNamen, FalscherNameIstEineFehlerhafteZeile) {
    // The misspelled heading hurts only the row that has a value under it. The second row leaves
    // both cells empty, so neither the wrong name nor lohn, which einkommensteuer does not have,
    // is looked up.
    const auto e = rechneStapel("fenster;Lohn;Steuerklase\nlohnsteuer2006;2500;1\neinkommensteuer;;\n",
                                Stapelformat::Csv, {}, {.vorgaben = true});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->fehlerhaft, 1u);
    const auto zeilen = leseCsv(e->ausgabe);
    // The last column holds the row's error, empty when the row was computed; row 0 is the
    // heading.
    EXPECT_EQ(zeilen[1].back(), "unbekannter Name \"Steuerklase\", meinten Sie \"steuerklasse\"?");
    EXPECT_EQ(zeilen[2].back(), "");
}

// With --namen the result columns are names; a name two kinds share is one column.
TEST(StapelMitNamen, ErgebnisspaltenNachNamen) {
    // The two kinds share kirchensteuersatz, while lohn and zve each belong to one of them and
    // stay empty in the other's row.
    const std::string csv =
        "fenster;lohn;zve;kirchensteuersatz\n"
        "lohnsteuer2006;2500;;9\n"
        "einkommensteuer;;50000;9\n";
    const auto e = rechneStapel(csv, Stapelformat::Csv, {}, {.vorgaben = true, .namen = true});
    ASSERT_TRUE(e);
    const auto zeilen = leseCsv(e->ausgabe);
    ASSERT_EQ(zeilen.size(), 3u);
    // The columns of the first kind come in its own order, then those the second kind adds. soli
    // and kirchensteuer exist in both and appear once, so only einkommensteuer, gesamt and prozent
    // follow netto.
    EXPECT_THAT(zeilen[0],
                ElementsAreArray({"zeile", "fenster", "lohnsteuer", "soli", "kirchensteuer", "steuern",
                                  "rentenversicherung", "krankenversicherung_beitrag", "pflegeversicherung",
                                  "arbeitslosenversicherung", "sozialversicherung", "abzuege", "netto",
                                  "einkommensteuer", "gesamt", "prozent", "meldungen", "fehler"}));
    // Finds a column by its heading, so the checks below do not depend on positions. A name
    // missing from the heading would give an index one past the last cell, so ask only for names
    // in the list above.
    const auto spalte = [&](std::string_view name) {
        return static_cast<std::size_t>(std::find(zeilen[0].begin(), zeilen[0].end(), name) -
                                        zeilen[0].begin());
    };
    EXPECT_EQ(zeilen[1][spalte("kirchensteuer")], "36,18");
    // Amounts are written in the plain CSV form, without grouping dots or currency sign.
    EXPECT_EQ(zeilen[1][spalte("netto")], "1484,71");
    EXPECT_EQ(zeilen[1][spalte("einkommensteuer")], "");
    // The same column carries each kind's own precision: cents for the wage tax window, whole
    // euros here. 9% of 13096 is 1178,64, shown as 1179.
    EXPECT_EQ(zeilen[2][spalte("kirchensteuer")], "1179");
    EXPECT_EQ(zeilen[2][spalte("einkommensteuer")], "13096");
    // A result the row's kind does not have leaves its cell empty rather than zero.
    EXPECT_EQ(zeilen[2][spalte("netto")], "");
}

}  // namespace
}  // namespace quorvel
