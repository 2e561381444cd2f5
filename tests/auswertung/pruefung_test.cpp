/*
 * Checks the payslip comparison and its search for changed inputs in three ways: direct calls of
 * pruefeLohnabrechnung, the command line through rechner, and batches through rechneStapel. The
 * target figures mostly come from the calculation itself: abrechnung works out a case with some
 * inputs changed, and the search, given the unchanged case, has to find those changes again.
 * erklaertJede closes the circle by applying what was found and comparing in whole cents. Input
 * names, their order and the wording of the sentences are therefore fixed here, while few amounts
 * are.
 */
#include "auswertung/pruefung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "auswertung/stapel.h"
#include "numfmt/zahlen.h"
#include "print/aufzeichnung.h"
#include "tests/auswertung/kommandozeile.h"

namespace quorvel {
namespace {

// The searches below are to finish whole however slow the build: the two seconds of the
// interactive search are for the user, not for the tests.
Pruefauftrag ohneFrist() {
    // Everything but the time limit keeps its default, so a test that wants another limit on the
    // listed explanations sets it on the returned object.
    Pruefauftrag a;
    a.frist = std::chrono::minutes(10);
    return a;
}

// The inputs are passed on unchecked, as "Name:choice", "Name=text" or a bare option name. Tests
// use this to build faulty cases too, such as one with "Combo99:eins".
Fall fall(std::string_view kennung, std::vector<std::string> eingaben) {
    return Fall{findeFensterart(kennung), std::move(eingaben)};
}

// A month's wage in class I, 9 % church tax, no children; East Germany matters only above the
// eastern contribution ceilings.
Fall fall2004(std::string lohn = "3000") {
    // The 2004 window numbers its inputs in its own way: the tax class is Combo2 here but Combo9
    // in 2005 and 2006. A change written for one of these numberings does not carry over to the
    // other.
    return fall("lohnsteuer2004", {"Combo1:Monat", "Combo2:eins", "Combo3:allgemeine", "Combo4:0.0",
                                   "Combo5:9%", "Text1=" + lohn});
}
Fall fall2005(std::string lohn = "2500", std::vector<std::string> mehr = {}) {
    Fall f = fall("lohnsteuer2005", {"Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0",
                                     "Combo6:9%", "Combo11:nein", "Combo12:nein", "Text1=" + lohn});
    // The extra inputs go behind the defaults, so a name can occur twice: with "Combo11:ja" the
    // list holds "Combo11:nein" first and "Combo11:ja" later. The case that starts from ja counts
    // on the later entry, so do not insert at the front.
    f.eingaben.insert(f.eingaben.end(), mehr.begin(), mehr.end());
    return f;
}
// Uses the same input names as the 2005 window, with a different default wage.
Fall fall2006(std::string lohn = "3200") {
    return fall("lohnsteuer2006", {"Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0",
                                   "Combo6:9%", "Combo11:nein", "Combo12:nein", "Text1=" + lohn});
}

// The figures of a payslip: what the command line shows for the case with more inputs.
std::vector<Sollwert> abrechnung(const Fall& f, const std::vector<std::string>& mehr,
                                 const std::vector<std::string_view>& nur = abrechnungsfelder()) {
    const auto j = test::rechnerJson(f, mehr);
    // EXPECT and not ASSERT, because ASSERT leaves the function with a plain return, which does
    // not compile where a value has to be returned.
    EXPECT_TRUE(j["meldungen"].empty()) << j.dump();
    // The result keeps the order of nur, and tests rely on it: after {"Text14", "Text22"}, soll[0]
    // is the one for Text14.
    std::vector<Sollwert> s;
    for (std::string_view feld : nur)
        s.push_back(sollwert(feld, j["felder"][std::string(feld)].get<std::string>()));
    return s;
}

// Rounds instead of cutting off, since decimal amounts are not exact in binary: 0.29 * 100 gives
// 28.999999999999996, which a plain conversion would turn into 28 cents.
long long cent(const std::string& text) { return std::llround(zahlAusText(text) * 100); }

// Each explanation applied to a window of its own, as the command line computes it, gives
// every figure of the payslip.
void erklaertJede(const Fall& f, const Pruefung& p, const std::vector<Sollwert>& soll) {
    // An empty list would pass without checking anything, so callers first assert that there are
    // explanations.
    for (const Erklaerung& e : p.erklaerungen) {
        SCOPED_TRACE(e.text);
        // Starts again from the unchanged case, so the changes of one explanation do not add to
        // those of the one before.
        const auto j = test::rechnerJson(f, e.aenderungen);
        EXPECT_TRUE(j["meldungen"].empty());
        for (const Sollwert& s : soll)
            EXPECT_EQ(cent(j["felder"][s.feld].get<std::string>()), s.cent) << s.feld;
    }
}

// Compares whole vectors, so spelling and order both count. Expected pairs have to be written in
// the order in which the search names the inputs: {"Combo9:zwei", "Combo11:ja"} matches, the
// reverse would not.
bool enthaelt(const Pruefung& p, const std::vector<std::string>& aenderungen) {
    return std::any_of(p.erklaerungen.begin(), p.erklaerungen.end(),
                       [&](const Erklaerung& e) { return e.aenderungen == aenderungen; });
}

// The case is the state before the change, and the sentence names the new value before the old
// one. The base cases leave Text7 out, so the "14,9 %" in the sentences is what the window has
// without that input.
struct Einzeln {
    Fall fall;
    std::vector<std::string> aenderung;
    std::string satz;  // the explanation's sentence
};

// A payslip made by changing one input of the case: the change is among the explanations, each
// of one input, and each reproduces the payslip.
class EineAenderung : public testing::TestWithParam<Einzeln> {};

TEST_P(EineAenderung, WirdGefundenUndErklaertDieAbrechnung) {
    const Einzeln& e = GetParam();
    const std::vector<Sollwert> soll = abrechnung(e.fall, e.aenderung);
    const auto p = pruefeLohnabrechnung(e.fall, soll, {}, ohneFrist());
    // The result is empty when a search was cancelled, so it has to be tested before p is
    // dereferenced below.
    ASSERT_TRUE(p);
    // Guards the table entry itself: a change that moves no figure would leave nothing to explain.
    // This is why the entries for East Germany use a wage of 5000 and those for the mini-job one
    // of 390.
    EXPECT_FALSE(p->gleich()) << "die Änderung ändert keine Zahl";
    ASSERT_FALSE(p->erklaerungen.empty()) << p->hinweis;
    // Once single changes explain the payslip, no pairs may be listed beside them.
    for (const Erklaerung& x : p->erklaerungen) EXPECT_EQ(x.aenderungen.size(), 1u) << x.text;
    EXPECT_TRUE(enthaelt(*p, e.aenderung)) << p->hinweis;
    // Other single changes may give the same figures and have sentences of their own, so the
    // wording is compared for the expected change alone.
    for (const Erklaerung& x : p->erklaerungen)
        if (x.aenderungen == e.aenderung) {
            EXPECT_EQ(x.text, e.satz);
        }
    // Holds the figures that no searched change can meet. Here one change meets them all, so
    // nothing may be named.
    EXPECT_TRUE(p->unerreichbar.empty());
    erklaertJede(e.fall, *p, soll);
}

// Options are changed by a bare name and read as ja or nein in the sentence. In the last entry the
// case has Option8 set and Option7 takes it back, hence "nein statt ja". A Text7 of 0 reads as
// "privat", both as the new and as the old value.
INSTANTIATE_TEST_SUITE_P(
    JedeArtJedesJahr, EineAenderung,
    testing::Values(Einzeln{fall2004(), {"Combo2:zwei"}, "Steuerklasse zwei statt eins"},
                    Einzeln{fall2004(), {"Combo3:besondere"}, "Lohnsteuertabelle besondere statt allgemeine"},
                    Einzeln{fall2004(), {"Combo4:1.5"}, "Kinderfreibetrag 1,5 statt 0,0"},
                    Einzeln{fall2004(), {"Combo5:8%"}, "Kirchensteuer 8 % statt 9 %"},
                    Einzeln{fall2004("5000"), {"Option1"}, "Ostdeutschland ja statt nein"},
                    Einzeln{fall2004(), {"Option3"}, "Über 64 ja statt nein"},
                    Einzeln{fall2004(), {"Text7=13,8"}, "Krankenversicherung 13,8 % statt 14,9 %"},
                    Einzeln{fall2005(), {"Combo9:drei"}, "Steuerklasse drei statt eins"},
                    Einzeln{fall2005(), {"Combo8:besondere"}, "Lohnsteuertabelle besondere statt allgemeine"},
                    Einzeln{fall2005(), {"Combo7:2.0"}, "Kinderfreibetrag 2,0 statt 0,0"},
                    Einzeln{fall2005(), {"Combo6:keine"}, "Kirchensteuer keine statt 9 %"},
                    Einzeln{fall2005(), {"Combo11:ja"}, "Zuschlag für Kinderlose ja statt nein"},
                    Einzeln{fall2005(), {"Combo12:ja"}, "Sachsen ja statt nein"},
                    Einzeln{fall2005("5000"), {"Option8"}, "Ostdeutschland ja statt nein"},
                    Einzeln{fall2005(), {"Option10"}, "Über 64 ja statt nein"},
                    Einzeln{fall2005(), {"Text7=0"}, "Krankenversicherung privat statt 14,9 %"},
                    Einzeln{fall2006(), {"Combo9:sechs"}, "Steuerklasse sechs statt eins"},
                    Einzeln{fall2006(), {"Combo8:besondere"}, "Lohnsteuertabelle besondere statt allgemeine"},
                    Einzeln{fall2006(), {"Combo7:0.5"}, "Kinderfreibetrag 0,5 statt 0,0"},
                    Einzeln{fall2006(), {"Combo6:8%"}, "Kirchensteuer 8 % statt 9 %"},
                    Einzeln{fall2006(), {"Combo11:ja"}, "Zuschlag für Kinderlose ja statt nein"},
                    Einzeln{fall2006(), {"Combo12:ja"}, "Sachsen ja statt nein"},
                    Einzeln{fall2006("5000"), {"Option8"}, "Ostdeutschland ja statt nein"},
                    Einzeln{fall2006(), {"Option10"}, "Über 64 ja statt nein"},
                    Einzeln{fall2006(), {"Text7=16,2"}, "Krankenversicherung 16,2 % statt 14,9 %"},
                    // The mini-job question matters at a mini-job's wage.
                    Einzeln{fall("lohnsteuer2004", {"Combo1:Monat", "Combo2:eins", "Combo3:allgemeine",
                                                    "Combo4:0.0", "Combo5:keine", "Text1=390"}),
                            {"Option5"},
                            "Minijob ja statt nein"},
                    Einzeln{fall("lohnsteuer2006",
                                 {"Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0",
                                  "Combo6:keine", "Combo11:nein", "Combo12:nein", "Text1=390"}),
                            {"Option11"},
                            "Minijob ja statt nein"},
                    // From private insurance, and from a case that already says ja.
                    Einzeln{fall2005("2500", {"Combo11:ja", "Text7=0"}),
                            {"Text7=14,0"},
                            "Krankenversicherung 14,0 % statt privat"},
                    Einzeln{fall2005("5000", {"Option8"}), {"Option7"}, "Ostdeutschland nein statt ja"}));

// The two changes are listed in the order of the search, because enthaelt compares them in that
// order.
struct Paar {
    Fall fall;
    std::vector<std::string> aenderungen;
    std::vector<std::string_view> felder;  // what the payslip shows
};

// Two changes at once: no single one explains it, the pair is among the explanations.
class ZweiAenderungen : public testing::TestWithParam<Paar> {};

TEST_P(ZweiAenderungen, WerdenAlsPaarGefunden) {
    const Paar& e = GetParam();
    // Only the figures in e.felder become targets. With fewer figures more pairs can fit, so the
    // test asks that the expected pair is among them, not that it stands alone.
    const std::vector<Sollwert> soll = abrechnung(e.fall, e.aenderungen, e.felder);
    const auto p = pruefeLohnabrechnung(e.fall, soll, {}, ohneFrist());
    ASSERT_TRUE(p);
    ASSERT_FALSE(p->erklaerungen.empty()) << p->hinweis;
    // Exactly two: a single change in the list would mean the pair was not needed, and a triple
    // that the search went on after pairs had been found.
    for (const Erklaerung& x : p->erklaerungen) EXPECT_EQ(x.aenderungen.size(), 2u) << x.text;
    EXPECT_TRUE(enthaelt(*p, e.aenderungen)) << p->hinweis;
    erklaertJede(e.fall, *p, soll);
}

INSTANTIATE_TEST_SUITE_P(Paare, ZweiAenderungen,
                         testing::Values(Paar{fall2004(), {"Combo2:drei", "Text7=13,8"}, abrechnungsfelder()},
                                         Paar{fall2005(), {"Combo7:1.0", "Combo12:ja"}, abrechnungsfelder()},
                                         Paar{fall2006(),
                                              {"Combo6:8%", "Text7=13,8"},
                                              {"Text14", "Text15", "Text16", "Text18", "Text22"}}));

TEST(Lohnabrechnung, StimmtUeberein) {
    const std::vector<Sollwert> soll = abrechnung(fall2006(), {}, {"Text14", "Text22"});
    // Needs no longer time limit: the figures agree, so no search is started.
    const auto p = pruefeLohnabrechnung(fall2006(), soll);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->gleich());
    EXPECT_TRUE(p->erklaerungen.empty());
    // The size of the largest sets of changes that were searched through: 0 without a search, 2
    // after the pairs, 3 after the triples.
    EXPECT_EQ(p->durchsucht, 0);
    ASSERT_EQ(p->zeilen.size(), 2u);
    EXPECT_EQ(p->zeilen[0].feld, "Text14");
    EXPECT_EQ(p->zeilen[0].differenz, "0,00 €");
    EXPECT_EQ(p->zeilen[1].abrechnung, p->zeilen[1].quorvel);
    EXPECT_EQ(p->hinweis, "Jede Zahl der Abrechnung stimmt mit Quorvel auf den Cent überein.");
    EXPECT_EQ(p->titel, "Lohnabrechnung prüfen 2006");
}

// The comparison's figures as given and as the window shows them, the difference the payslip's
// amount less the window's.
TEST(Lohnabrechnung, VergleichJeZahl) {
    const auto j = test::rechnerJson(fall2005(), {});
    const std::string steuer = j["felder"]["Text14"], netto = j["felder"]["Text22"];
    // The net amount goes in as the window formats it, currency sign included, and blanks around
    // "=" are accepted. Text22 is given first so that the rows can be seen to follow the payslip's
    // order and not the window's.
    const auto p = pruefeLohnabrechnung(fall2005(), leseAbrechnung("Text22=" + netto + "; Text14 = 400"), {},
                                        ohneFrist());
    ASSERT_TRUE(p);
    ASSERT_EQ(p->zeilen.size(), 2u);
    EXPECT_EQ(p->zeilen[0].feld, "Text22");
    EXPECT_TRUE(p->zeilen[0].gleich);
    EXPECT_EQ(p->zeilen[1].feld, "Text14");
    EXPECT_FALSE(p->zeilen[1].gleich);
    EXPECT_EQ(p->zeilen[1].abrechnung, "400,00 €");
    EXPECT_EQ(p->zeilen[1].quorvel, steuer);
    // Pins the computed tax, since the difference in the next line depends on it: 400,00 less
    // 405,00 is -5,00.
    EXPECT_EQ(steuer, "405,00 €");
    EXPECT_EQ(p->zeilen[1].differenz, "-5,00 €");
}

// A payslip no change explains: the wage tax far off. The search went through the triples,
// names the figure and where its steps are shown.
TEST(Lohnabrechnung, KeineAenderungErklaertSie) {
    std::vector<Sollwert> soll = abrechnung(fall2006(), {}, {"Text14", "Text22"});
    // More than the wage of 3200 itself, while the net amount in soll[1] stays right. The search
    // can therefore name Text14 alone as out of reach.
    soll[0] = sollwert("Text14", "12.345,67");
    const auto p = pruefeLohnabrechnung(fall2006(), soll, {}, ohneFrist());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->erklaerungen.empty());
    EXPECT_EQ(p->durchsucht, 3);
    EXPECT_EQ(p->unerreichbar, (std::vector<std::string>{"Text14"}));
    // The note lists the searched inputs in their fixed order, so adding an input to the search or
    // moving one changes this text.
    EXPECT_NE(
        p->hinweis.find("bis zu drei der Eingaben Steuerklasse, Lohnsteuertabelle, Kinderfreibetrag, "
                        "Kirchensteuer, Zuschlag für Kinderlose, Sachsen, Ostdeutschland, über 64, Minijob "
                        "und Krankenversicherung ergibt"),
        std::string::npos)
        << p->hinweis;
    EXPECT_NE(p->hinweis.find("Keine dieser Änderungen trifft Lohnsteuer."), std::string::npos) << p->hinweis;
    EXPECT_NE(p->hinweis.find("Rechenweg von Lohnsteuer"), std::string::npos) << p->hinweis;
}

// Each figure can be met alone, but no set of changes meets both: the net of class III with
// the wage tax of class VI.
TEST(Lohnabrechnung, EinzelnErreichbarZusammenNicht) {
    const auto a = abrechnung(fall2006(), {"Combo9:sechs"}, {"Text14"});
    const auto b = abrechnung(fall2006(), {"Combo9:drei"}, {"Text22"});
    // Takes one figure from each of two different payslips, in the order that the note then
    // repeats: Lohnsteuer before Nettolohn.
    const auto p = pruefeLohnabrechnung(fall2006(), {a[0], b[0]}, {}, ohneFrist());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->erklaerungen.empty());
    // Reach is judged figure by figure: class VI meets the tax and class III the net amount.
    // Nothing is out of reach, and the note has to give the other reason.
    EXPECT_TRUE(p->unerreichbar.empty());
    EXPECT_NE(p->hinweis.find("nicht alle zugleich"), std::string::npos) << p->hinweis;
    EXPECT_NE(p->hinweis.find("Rechenweg von Lohnsteuer und Nettolohn"), std::string::npos) << p->hinweis;
}

// Out of time before the triples: the pairs searched, and the note says so.
TEST(Lohnabrechnung, FristEndetVorDenDreiergruppen) {
    std::vector<Sollwert> soll = abrechnung(fall2006(), {}, {"Text14"});
    soll[0] = sollwert("Text14", "1");
    Pruefauftrag a;
    // With no time at all the singles and pairs are still searched whole and just the triples are
    // dropped. The outcome thus does not depend on how fast the machine is.
    a.frist = std::chrono::milliseconds(0);
    const auto p = pruefeLohnabrechnung(fall2006(), soll, {}, a);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->durchsucht, 2);
    EXPECT_NE(p->hinweis.find("bis zu zwei"), std::string::npos) << p->hinweis;
    EXPECT_NE(p->hinweis.find("reichte die Zeit nicht"), std::string::npos) << p->hinweis;
}

// More explanations than are listed: the first in the order of the inputs, the rest counted.
TEST(Lohnabrechnung, HoechstensSoVieleWieVerlangt) {
    // A single figure as the target leaves room for several explanations, which the limit of 1
    // below then cuts.
    const std::vector<Sollwert> soll = abrechnung(fall2006(), {"Combo9:drei"}, {"Text14"});
    Pruefauftrag a = ohneFrist();
    a.hoechstens = 1;
    const auto p = pruefeLohnabrechnung(fall2006(), soll, {}, a);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->erklaerungen.size(), 1u);
    EXPECT_EQ(p->erklaerungen[0].aenderungen, (std::vector<std::string>{"Combo9:drei"}));
    const auto alle = pruefeLohnabrechnung(fall2006(), soll, {}, ohneFrist());
    ASSERT_TRUE(alle);
    // Both runs must find the same total, listed plus further ones. If there were five and the
    // second run listed them all, the first would list one and count 5 + 0 - 1 = 4.
    EXPECT_EQ(p->weitere, alle->erklaerungen.size() + alle->weitere - 1);
    // The sentence about the first ones shown is expected only if something was left out.
    if (p->weitere) {
        EXPECT_NE(p->hinweis.find("Gezeigt sind die ersten 1."), std::string::npos) << p->hinweis;
    }
}

TEST(Lohnabrechnung, AbbruchUndFortschritt) {
    std::vector<Sollwert> soll = abrechnung(fall2004(), {}, {"Text14"});
    // One euro of tax is not the computed figure, so there is a difference to search for and the
    // search has progress to report.
    soll[0] = sollwert("Text14", "1");
    // Set before the call, so the cancelled run does not depend on timing. The flag has to outlive
    // the run, as l holds just its address.
    std::atomic<bool> abbruch{true};
    Laufart l;
    l.abbruch = &abbruch;
    EXPECT_FALSE(pruefeLohnabrechnung(fall2004(), soll, l, ohneFrist()));

    std::vector<std::pair<std::size_t, std::size_t>> meldungen;
    std::mutex sperre;
    Laufart m;
    m.melde = [&](std::size_t fertig, std::size_t gesamt) {
        // Locked so that reports arriving from several threads cannot damage the vector. The
        // entries then stand in the order in which the calls got the lock.
        const std::lock_guard g(sperre);
        meldungen.emplace_back(fertig, gesamt);
    };
    ASSERT_TRUE(pruefeLohnabrechnung(fall2004(), soll, m, ohneFrist()));
    // With fewer than two reports the loop below would compare nothing.
    ASSERT_GE(meldungen.size(), 2u);
    for (std::size_t i = 1; i < meldungen.size(); ++i) {
        // The count may stay the same between two reports but never fall, and the total is fixed
        // from the first report on. The last report has to reach that total.
        EXPECT_GE(meldungen[i].first, meldungen[i - 1].first);
        EXPECT_EQ(meldungen[i].second, meldungen[0].second);
    }
    EXPECT_EQ(meldungen.back().first, meldungen.back().second);
}

TEST(Lohnabrechnung, FallOhneZahlenOderKeinLohnsteuerfenster) {
    const std::vector<Sollwert> soll{sollwert("Text14", "100")};
    // A valid window with too few inputs to give figures is a Fallfehler. The calls below fail
    // because of what was asked for, and give a Fehleingabe.
    EXPECT_THROW(pruefeLohnabrechnung(fall("lohnsteuer2006", {"Combo10:Monat", "Text1=3000"}), soll),
                 Fallfehler);
    EXPECT_THROW(pruefeLohnabrechnung(fall("einkommensteuer", {"Text1=30000"}), soll), Fehleingabe);
    EXPECT_THROW(pruefeLohnabrechnung(fall("lohnsteuer2006", {"Combo99:eins"}), soll), Fehleingabe);
    EXPECT_THROW(pruefeLohnabrechnung(fall2006(), {}), Fehleingabe);
    // Built by hand, not through leseAbrechnung, so that pruefeLohnabrechnung itself has to refuse
    // an input field. The amount is consistent: 3200 is 320000 cents.
    EXPECT_THROW(pruefeLohnabrechnung(fall2006(), {Sollwert{"Text1", "3200", 320000}}), Fehleingabe);
    EXPECT_THROW(pruefeLohnabrechnung(fall2006(), {soll[0], soll[0]}), Fehleingabe);
}

// Bad fields and amounts, each named in the message.
TEST(Lohnabrechnung, FalscheFelderUndBetraege) {
    // Pairs a text with a part of its message. For "1e300" the part stops after the field name and
    // leaves the reason open. " ; " holds nothing but blank entries, which are skipped, so the
    // complaint is that no amount is left.
    const std::vector<std::pair<std::string, std::string>> faelle{
        {"Text1=2500", "\"Text1\" ist kein Ergebnisfeld"},
        {"Text24=10", "\"Text24\" ist kein Ergebnisfeld"},
        {"Lohnsteuer=10", "\"Lohnsteuer\" ist kein Ergebnisfeld"},
        {"Text14=abc", "Der Betrag \"abc\" für Text14 ist keine Zahl"},
        {"Text14=", "Der Betrag \"\" für Text14 ist keine Zahl"},
        {"Text14=1e300", "Der Betrag \"1e300\" für Text14"},
        {"Text14=402,00;Text15", "\"Text15\" ist kein Paar FELD=BETRAG"},
        {"Text14=1;Text14=2", "Text14 ist doppelt angegeben"},
        {" ; ", "nennt keinen Betrag"},
    };
    for (const auto& [text, meldung] : faelle) {
        try {
            leseAbrechnung(text);
            ADD_FAILURE() << text;
        } catch (const Fehleingabe& f) {
            EXPECT_NE(std::string(f.what()).find(meldung), std::string::npos) << text << ": " << f.what();
        }
    }
    // The accepted spellings: a blank before the semicolon, a dot for thousands, the currency sign
    // and a semicolon at the end, which adds no fourth entry. "1.484,71 €" becomes 148471 cents.
    const auto s = leseAbrechnung("Text14=402,00;Text15=22,11 ;Text22=1.484,71 €;");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].cent, 40200);
    EXPECT_EQ(s[1].cent, 2211);
    EXPECT_EQ(s[2].feld, "Text22");
    EXPECT_EQ(s[2].cent, 148471);
}

// The printed page: one A4 page with the comparison, the note and every explanation, even
// with twenty explanations of three changes and the inputs of the 2005 window.
TEST(Lohnabrechnung, DruckseiteEineSeite) {
    const std::vector<Sollwert> soll = abrechnung(fall2005(), {"Combo9:drei"});
    auto p = pruefeLohnabrechnung(fall2005(), soll, {}, ohneFrist());
    ASSERT_TRUE(p);
    ASSERT_FALSE(p->erklaerungen.empty());
    // Filler for the layout, chosen for its length: it does not explain this payslip, and the
    // table prints what it is given. The list is topped up with it to twenty entries.
    const Erklaerung drei{
        {"Combo9:drei", "Combo7:1.0", "Text7=13,8"},
        "Steuerklasse drei statt eins, Kinderfreibetrag 1,0 statt 0,0 und Krankenversicherung "
        "13,8 % statt 14,9 %"};
    while (p->erklaerungen.size() < 20) p->erklaerungen.push_back(drei);

    Aufzeichnung flaeche;
    Dialogattrappe dialog;
    ASSERT_TRUE(druckeTabelle(pruefungstabelle(*p), dialog, flaeche));
    ASSERT_EQ(flaeche.dokumente.size(), 1u);
    // The recording holds one string for each drawing step. Those that begin with "text " carry
    // the printed words, and the five characters of that prefix are cut off below.
    const auto& ops = flaeche.dokumente[0];
    std::string texte;
    for (const std::string& o : ops)
        if (o.starts_with("text ")) texte += o.substr(5) + "\n";
    // A step "seite" would begin another page, so there must be none. The printed "Seite 1 von 1"
    // confirms it from the page itself.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "seite"), 0) << texte;
    EXPECT_NE(texte.find("Seite 1 von 1"), std::string::npos);
    EXPECT_NE(texte.find("Lohnabrechnung prüfen 2005"), std::string::npos);
    EXPECT_NE(texte.find("Abrechnung"), std::string::npos);
    EXPECT_NE(texte.find("weicht ab"), std::string::npos);
    for (const Pruefzeile& z : p->zeilen) {
        EXPECT_NE(texte.find(z.abrechnung), std::string::npos) << z.feld;
        EXPECT_NE(texte.find(z.quorvel), std::string::npos) << z.feld;
    }
    EXPECT_NE(texte.find("Steuerklasse drei statt eins"), std::string::npos) << texte;
    // The number of the last entry shows that the list was not cut short to fit the page.
    EXPECT_NE(texte.find("20."), std::string::npos) << texte;
}

// The command line: the comparison and the explanations, exit 0 when equal, 1 when not, 2 for
// bad arguments; --json adds them to the window's object.
int rufe(std::vector<std::string> a, std::string& aus, std::string& fehler) {
    // The views point into a, which lives until this function returns, so they stay valid during
    // the call of rechner.
    const std::vector<std::string_view> args(a.begin(), a.end());
    std::ostringstream o, f;
    const int status = rechner(args, o, f);
    // Both outputs are replaced, not extended, so one pair of strings can serve several calls in a
    // test.
    aus = o.str();
    fehler = f.str();
    return status;
}

// Window first, then the inputs of the case, then the switches. f.art is dereferenced, so the case
// must belong to a known window.
std::vector<std::string> argumente(const Fall& f, std::vector<std::string> mehr) {
    std::vector<std::string> a{std::string(f.art->kennung)};
    a.insert(a.end(), f.eingaben.begin(), f.eingaben.end());
    a.insert(a.end(), mehr.begin(), mehr.end());
    return a;
}

TEST(LohnabrechnungKommandozeile, Exitstatus) {
    const auto j = test::rechnerJson(fall2005(), {});
    // Uses the window's own text for the figure, so status 0 does not hang on a written amount.
    const std::string gleich = "Text14=" + j["felder"]["Text14"].get<std::string>();
    std::string aus, fehler;
    EXPECT_EQ(rufe(argumente(fall2005(), {"--pruefen", gleich}), aus, fehler), 0) << fehler;
    EXPECT_NE(aus.find("stimmt"), std::string::npos) << aus;
    EXPECT_EQ(rufe(argumente(fall2005(), {"--pruefen", "Text14=400"}), aus, fehler), 1) << fehler;
    EXPECT_NE(aus.find("weicht ab"), std::string::npos) << aus;
    EXPECT_EQ(rufe(argumente(fall2005(), {"--pruefen", "Text1=400"}), aus, fehler), 2);
    EXPECT_NE(fehler.find("\"Text1\" ist kein Ergebnisfeld"), std::string::npos) << fehler;
    EXPECT_EQ(rufe(argumente(fall2005(), {"--pruefen", "Text14=vierhundert"}), aus, fehler), 2);
    EXPECT_NE(fehler.find("\"vierhundert\""), std::string::npos) << fehler;
    // From here on the field and the amount are no longer the trouble: a window without a payslip,
    // --pruefen together with --netto, and --pruefen without its value all end with status 2.
    EXPECT_EQ(rufe({"einkommensteuer", "Text1=30000", "--pruefen", "Text14=1"}, aus, fehler), 2);
    EXPECT_EQ(rufe(argumente(fall2005(), {"--pruefen", "Text14=1", "--netto", "2000"}), aus, fehler), 2);
    EXPECT_EQ(rufe(argumente(fall2005(), {"--pruefen"}), aus, fehler), 2);
}

TEST(LohnabrechnungKommandozeile, TextUndJson) {
    const std::vector<Sollwert> soll =
        abrechnung(fall2006(), {"Combo9:zwei", "Combo11:ja"}, {"Text14", "Text19", "Text22"});
    std::string pruefen;
    // Leaves a semicolon at the end, which the reader of the amounts accepts.
    for (const Sollwert& s : soll) pruefen += s.feld + "=" + s.text + ";";
    std::string aus, fehler;
    // The status stays 1 although an explanation is found: it tells whether the figures agree, not
    // whether the difference can be explained.
    ASSERT_EQ(rufe(argumente(fall2006(), {"--pruefen", pruefen}), aus, fehler), 1) << fehler;
    EXPECT_NE(aus.find("Lohnabrechnung prüfen 2006"), std::string::npos) << aus;
    EXPECT_NE(aus.find("Pflegeversicherung"), std::string::npos) << aus;
    // The changes are printed as arguments separated by blanks, in the form that the command line
    // itself takes.
    EXPECT_NE(aus.find("Combo9:zwei Combo11:ja"), std::string::npos) << aus;
    EXPECT_NE(aus.find("Steuerklasse zwei statt eins und Zuschlag für Kinderlose ja statt nein"),
              std::string::npos)
        << aus;

    ASSERT_EQ(rufe(argumente(fall2006(), {"--pruefen", pruefen, "--json"}), aus, fehler), 1) << fehler;
    const auto j = nlohmann::json::parse(aus);
    EXPECT_TRUE(j.contains("felder"));
    const auto& pj = j["pruefung"];
    ASSERT_EQ(pj["zeilen"].size(), 3u);
    EXPECT_EQ(pj["zeilen"][1]["feld"], "Text19");
    // The payslip's amount comes back formatted as currency with two decimals, so the expected
    // text is made from the number and not copied from the input.
    EXPECT_EQ(pj["zeilen"][1]["abrechnung"], waehrungsText(zahlAusText(soll[1].text), 2));
    EXPECT_EQ(pj["zeilen"][1]["quorvel"], j["felder"]["Text19"]);
    EXPECT_TRUE(pj["zeilen"][1].contains("differenz"));
    // The expected pair may stand anywhere in the list, since other pairs can give the same three
    // figures.
    bool gefunden = false;
    for (const auto& e : pj["erklaerungen"]) {
        EXPECT_TRUE(e.contains("text"));
        gefunden = gefunden || e["aenderungen"] == nlohmann::json::array({"Combo9:zwei", "Combo11:ja"});
    }
    EXPECT_TRUE(gefunden) << pj.dump();
}

// A batch: soll_ columns give each row its differences and first explanation; a row fails
// only when its figures differ and nothing explains them.
TEST(LohnabrechnungStapel, SpaltenUndFehlschlag) {
    const auto passt = abrechnung(fall2006(), {}, {"Text14", "Text22"});
    const auto klasse = abrechnung(fall2006(), {"Combo9:drei"}, {"Text14", "Text22"});
    std::string csv =
        "fenster;Combo10;Combo9;Combo8;Combo7;Combo6;Combo11;Combo12;Text1;soll_Text14;soll_Text22\n";
    // Ends with a semicolon, so the two cells for soll_Text14 and soll_Text22 follow directly.
    const std::string zeile = "lohnsteuer2006;Monat;eins;allgemeine;0.0;9%;nein;nein;3200;";
    csv += zeile + passt[0].text + ";" + passt[1].text + "\n";
    csv += zeile + klasse[0].text + ";" + klasse[1].text + "\n";
    // The third row gives a tax above the wage and leaves the second cell empty, which means that
    // figure is not checked. The fourth row leaves both empty and so asks for no check.
    csv += zeile + "12345,67;\n";
    csv += zeile + ";\n";
    const auto r = rechneStapel(csv, Stapelformat::Csv);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->faelle, 4u);
    // Only the third row counts as failed. The second differs too, but the change to class III
    // explains it.
    EXPECT_EQ(r->fehlerhaft, 1u);
    std::istringstream ein(r->ausgabe);
    std::string kopf, z1, z2, z3, z4;
    std::getline(ein, kopf);
    std::getline(ein, z1);
    std::getline(ein, z2);
    std::getline(ein, z3);
    std::getline(ein, z4);
    EXPECT_NE(kopf.find(";diff_Text14;diff_Text22;erklaerung"), std::string::npos) << kopf;
    // getline removes the line feed and leaves the carriage return, so the expected endings
    // include it. Two differences of 0,00 are followed by an empty explanation.
    EXPECT_TRUE(z1.ends_with(";0,00;0,00;\r")) << z1;
    EXPECT_NE(z2.find("Combo9:drei"), std::string::npos) << z2;
    EXPECT_NE(z3.find("keine Erklärung"), std::string::npos) << z3;
    // Without target amounts both differences and the explanation stay empty, but the cells are
    // still written, so the columns keep their places.
    EXPECT_TRUE(z4.ends_with(";;;\r")) << z4;

    // JSON: the check beside the window's object, and the reason of a failed row.
    const auto j = rechneStapel(csv, Stapelformat::Json);
    ASSERT_TRUE(j);
    // The JSON output has one object on each line and no header, so four rows give four objects.
    std::istringstream zeilen(j->ausgabe);
    std::vector<nlohmann::json> objekte;
    for (std::string z; std::getline(zeilen, z);) objekte.push_back(nlohmann::json::parse(z));
    ASSERT_EQ(objekte.size(), 4u);
    EXPECT_EQ(objekte[1]["pruefung"]["erklaerungen"][0]["aenderungen"],
              nlohmann::json::array({"Combo9:drei"}));
    EXPECT_EQ(objekte[1]["pruefung"]["zeilen"][0]["feld"], "Text14");
    EXPECT_FALSE(objekte[1].contains("fehler"));
    EXPECT_TRUE(objekte[2].contains("fehler"));
    // A row without target amounts has no check object at all, not an empty one.
    EXPECT_FALSE(objekte[3].contains("pruefung"));

    // A wrong or repeated soll_ column concerns the whole table and throws, whereas a wrong amount
    // in a cell, as below, fails just its own row.
    EXPECT_THROW(rechneStapel("fenster;Text1;soll_Text1\nlohnsteuer2006;3000;1\n", Stapelformat::Csv),
                 Stapelfehler);
    EXPECT_THROW(rechneStapel("fenster;soll_Text14;soll_Text14\nlohnsteuer2006;1;2\n", Stapelformat::Csv),
                 Stapelfehler);
    // A cell that is no amount fails its row, named.
    const std::string kopf1 = csv.substr(0, csv.find('\n') + 1);
    const auto r2 = rechneStapel(kopf1 + zeile + "abc;\n", Stapelformat::Csv);
    ASSERT_TRUE(r2);
    EXPECT_EQ(r2->fehlerhaft, 1u);
    // The quotation marks are doubled because the message stands inside a quoted CSV cell.
    EXPECT_NE(r2->ausgabe.find("Der Betrag \"\"abc\"\" für Text14"), std::string::npos) << r2->ausgabe;
}

}  // namespace
}  // namespace quorvel
