// Working the windows as a user does: the code fields under the lists take no input, the focus
// stays where the user left it while windows are restored, hidden and switched, the window
// that was in front before comes back, the keyboard reaches every control and the menu, and a
// screen reader finds the caption of every row.

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/qtoberflaeche.h"
#include "umgebung.h"

namespace quorvel::test {
namespace {

// Works the main window and its sub windows by keyboard and mouse and checks where the focus
// lands, what the model holds and which window is in front. Keys go to the widget that has the
// focus at that moment, so a wrong focus shows up as a wrong result, as it would for a user. A
// test opens its window with `oeffne`, sends keys with `taste` and reads the place with
// `fokusName`; `weiter()` runs after each step before anything is checked. The later suites ask
// Qt's accessibility interface for the names of the controls.
class Bedienung : public MitHauptfenster {
protected:
    // Chooses the menu command and returns the sub window it brings up, null if there is none,
    // which the callers check. A window that is still loaded comes back as the same object, hidden
    // or not; several tests below rely on that.
    Kindfenster* oeffne(const char* menue, const char* kennung) {
        Kindfenster* k = waehle(menue, kennung);
        EXPECT_NE(k, nullptr) << kennung;
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        weiter();
        return k;
    }
    // Name of the control with the focus, empty when nothing has it. When the focus sits in the
    // text part of a list, the list counts, since the text part is an inner widget that no plan or
    // table names.
    static std::string fokusName() {
        QWidget* w = QApplication::focusWidget();
        if (w && qobject_cast<QComboBox*>(w->parentWidget())) w = w->parentWidget();
        return w ? w->objectName().toStdString() : "";
    }
    // Looks the focus up anew for each key, because the key before may have moved it. Without a
    // focus the helper fails and returns, but the calling test goes on.
    static void taste(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k, m);
        weiter();
    }
    // Where the keyboard's keys go: into an open drop-down list, else to the focus.
    static void menuetaste(Qt::Key k) {
        // QTest sends a key straight to the widget it is given, past the rule that an open list
        // takes the keyboard. The helper follows that rule itself.
        QWidget* w = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                       : QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, k);
        weiter();
    }
};

// The stops of each window, in order: the input rows, the buttons, the results.
struct Tabfolge {
    const char* menue;
    const char* kennung;
    // A row of radio buttons is one stop, named after the button that takes the focus in a fresh
    // window; the arrow keys reach the others. In "einkommensteuer" Option1 and Option4 stand for
    // the two rows.
    std::vector<std::string> stopps;
};

class Tabulator : public Bedienung, public testing::WithParamInterface<Tabfolge> {};

// The results shared by the three wage windows, in the order of their rows and not of their
// numbers: Text24 follows Text16, Text25 follows Text20.
const std::vector<std::string> lohnErgebnisse{"Text14", "Text15", "Text16", "Text24", "Text17", "Text18",
                                              "Text19", "Text20", "Text25", "Text21", "Text22"};

// Appends `b` to `a`. The first list comes by value, so the copy is changed and returned, and
// shared lists such as `lohnErgebnisse` stay as they are.
std::vector<std::string> mit(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Goes once round with Tab and once back with Shift+Tab. The expected list covers the whole
// circle, so an extra stop, a missing one or a wrong order fails the comparison.
TEST_P(Tabulator, FolgtDenZeilenUndKehrtZumAnfangZurueck) {
    const Tabfolge& t = GetParam();
    Kindfenster* k = oeffne(t.menue, t.kennung);
    ASSERT_NE(k, nullptr);
    // A fresh window has the focus on its first stop.
    EXPECT_EQ(fokusName(), t.stopps.front());
    // Holds the start and one name for each Tab. With the 11 stops of "einkommensteuer" that makes
    // 12 names, the last of which must be the first stop again.
    std::vector<std::string> besucht{fokusName()};
    for (std::size_t i = 1; i <= t.stopps.size(); ++i) {
        taste(Qt::Key_Tab);
        besucht.push_back(fokusName());
    }
    EXPECT_EQ(besucht, mit(t.stopps, {t.stopps.front()}));
    // Starts on the first stop, where the round ended, and does not note it. The first Shift+Tab
    // jumps to the last stop and the last one returns to the first, so the result is the plan
    // reversed.
    std::vector<std::string> zurueck;
    for (std::size_t i = 0; i < t.stopps.size(); ++i) {
        taste(Qt::Key_Tab, Qt::ShiftModifier);
        zurueck.push_back(fokusName());
    }
    std::vector<std::string> erwartet(t.stopps.rbegin(), t.stopps.rend());
    EXPECT_EQ(zurueck, erwartet);
    // The round leaves each input empty. Tidying may write into the fields, but it must not
    // complain.
    EXPECT_TRUE(meldungen.empty());
}

INSTANTIATE_TEST_SUITE_P(
    JedesFenster, Tabulator,
    testing::Values(
        Tabfolge{"lohn", "lohnsteuer2004",
                 mit({"Text1", "Combo1", "Combo2", "Combo3", "Combo4", "Combo5", "Text7", "Option1",
                      "Option3", "Option5", "Text11", "Text12", "Text13", "Command2", "Command3", "Command1"},
                     lohnErgebnisse)},
        Tabfolge{"lohn1", "lohnsteuer2005",
                 mit({"Text1",   "Combo10", "Combo9",  "Combo8",   "Combo7",   "Combo6",  "Text7",
                      "Combo11", "Combo12", "Option8", "Option10", "Option11", "Text11",  "Text28",
                      "Text29",  "Text30",  "Text13",  "Command2", "Command3", "Command1"},
                     lohnErgebnisse)},
        Tabfolge{"lohn2", "lohnsteuer2006",
                 mit({"Text1", "Combo10", "Combo9", "Combo8", "Combo7", "Combo6", "Text7", "Combo11",
                      "Combo12", "Option8", "Option10", "Option11", "Text11", "Text13", "Command2",
                      "Command3", "Command1", "Command4"},
                     lohnErgebnisse)},
        Tabfolge{"ekstb",
                 "einkommensteuer",
                 {"Text1", "Option1", "Option4", "Command1", "Command4", "Command2", "Text2", "Text3",
                  "Text4", "Text5", "Text6"}},
        Tabfolge{"rente", "rente", {"Text1",    "Text30",   "Text3",    "Option1", "Command1", "Command5",
                                    "Command2", "Command3", "Command4", "Text4",   "Text7",    "Text10",
                                    "Text5",    "Text8",    "Text11",   "Text6",   "Text9",    "Text12",
                                    "Text14",   "Text15",   "Text16",   "Text13",  "Text18",   "Text17",
                                    "Text28",   "Text29"}}),
    [](const testing::TestParamInfo<Tabfolge>& i) { return std::string(i.param.kennung); });

// One wage window with the fields that hold the codes of its lists and yes/no rows.
struct Jahr {
    const char* menue;
    const char* kennung;
    std::vector<std::pair<const char*, const char*>> codefelder;  // code field, the control covering it
};

class Codefelder : public Bedienung, public testing::WithParamInterface<Jahr> {};

// The 2004 window has one list or row of buttons for each code. For a row the first button is
// named, which is where the focus has to go.
const std::vector<std::pair<const char*, const char*>> codes2004{
    {"Text2", "Combo1"}, {"Text3", "Combo2"},  {"Text4", "Combo3"},  {"Text5", "Combo4"},
    {"Text6", "Combo5"}, {"Text8", "Option1"}, {"Text9", "Option3"}, {"Text10", "Option5"}};
// The windows for 2005 and 2006 share these names. Their lists are numbered downwards, so Text2
// belongs to Combo10 and Text3 to Combo9.
const std::vector<std::pair<const char*, const char*>> codesAb2005{
    {"Text2", "Combo10"},  {"Text3", "Combo9"},   {"Text4", "Combo8"},   {"Text5", "Combo7"},
    {"Text6", "Combo6"},   {"Text26", "Combo11"}, {"Text27", "Combo12"}, {"Text8", "Option8"},
    {"Text9", "Option10"}, {"Text10", "Option11"}};

// A code field is written by its list and read by the calculation. If it took keys, the code could
// differ from the entry the user sees.
TEST_P(Codefelder, NehmenKeineEingabeUndGebenDenFokusAnIhreListe) {
    Kindfenster* k = oeffne(GetParam().menue, GetParam().kennung);
    ASSERT_NE(k, nullptr);
    for (auto [feld, deckung] : GetParam().codefelder) {
        auto* t = k->ansicht().element<QLineEdit>(feld);
        ASSERT_NE(t, nullptr) << feld;
        // Keeps Tab and the mouse out. This alone would not stop a key that is sent to the field,
        // hence the next check.
        EXPECT_EQ(t->focusPolicy(), Qt::NoFocus) << feld;
        const std::string vorher = k->fenster().felder().text(feld);
        // keyClicks hands the key to the field itself, focus or not. Both sides are compared with
        // the text from before, because a field may already hold a code.
        QTest::keyClicks(t, "2");
        EXPECT_EQ(k->fenster().felder().text(feld), vorher) << feld;
        EXPECT_EQ(t->text().toStdString(), vorher) << feld;
        // The model's focus on a code field lands on the control that covers it.
        k->oberflaeche().fokus(feld);
        // The model knows just the code field and asks for it by name; the surface has to
        // translate. Focus on the field itself would leave the user on a control that is covered
        // and takes no keys.
        EXPECT_EQ(fokusName(), deckung) << feld;
    }
}

INSTANTIATE_TEST_SUITE_P(JedesJahr, Codefelder,
                         testing::Values(Jahr{"lohn", "lohnsteuer2004", codes2004},
                                         Jahr{"lohn1", "lohnsteuer2005", codesAb2005},
                                         Jahr{"lohn2", "lohnsteuer2006", codesAb2005}),
                         [](const testing::TestParamInfo<Jahr>& i) { return std::string(i.param.kennung); });

// Found: Tab from the wage and "2" went into the hidden period code, so that the window
// computed monthly amounts while its period list still read "Auswahl".
TEST_F(Bedienung, EineZifferNachDemLohnLandetInDerListeNichtImCodefeld) {
    // The steps are those of a user who types the wage, presses Tab and enters a digit in place of
    // a pick. The digit may show in the list's text, but the period code stays empty.
    Kindfenster* k = oeffne("lohn2", "lohnsteuer2006");
    ASSERT_NE(k, nullptr);
    Fenster& f = k->fenster();
    QTest::keyClicks(QApplication::focusWidget(), "2500");
    taste(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "2");
    EXPECT_EQ(f.felder().text("Text2"), "");
    // Picks something in the other lists, so that the missing period is the one thing the check
    // can find. Otherwise the message might come from another row.
    for (auto [liste, eintrag] : std::vector<std::pair<const char*, const char*>>{{"Combo9", "eins"},
                                                                                  {"Combo8", "allgemeine"},
                                                                                  {"Combo7", "0.0"},
                                                                                  {"Combo6", "9%"},
                                                                                  {"Combo11", "nein"},
                                                                                  {"Combo12", "nein"}})
        f.waehleEintrag(liste, eintrag);
    // click() presses the button without moving the focus, so the focus found afterwards was set
    // by the failed check.
    k->ansicht().element<QPushButton>("Command2")->click();
    weiter();
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen[0].meldung.text, "Bitte wählen Sie einen Berechnungszeitraum");
    // No result was computed from the half-made choice.
    EXPECT_EQ(f.felder().text("Text14"), "");
    // After the failed check the next key goes where the user sees it.
    EXPECT_EQ(fokusName(), "Combo10");
}

// A state of the input in which a certain check fails. `gewaehlt` lists the picks made before the
// button is pressed, `meldung` the message that must come first.
struct Pruefung {
    const char* kennung;
    std::vector<std::pair<const char*, const char*>> gewaehlt;  // list, entry
    const char* meldung;
    const char* fokus;
};

// The message and the focus have to speak of the same row, and the focus has to be on the visible
// list, not on its code field.
class FehlgeschlageneePruefung : public Bedienung, public testing::WithParamInterface<Pruefung> {};

TEST_P(FehlgeschlageneePruefung, SetztDenFokusAufDieSichtbareListe) {
    const Pruefung& p = GetParam();
    const std::string kennung = p.kennung;
    // The cases use two windows, so the menu follows from the name: "lohn" for 2004, "lohn1" for
    // the rest.
    Kindfenster* k = oeffne(kennung == "lohnsteuer2004" ? "lohn" : "lohn1", p.kennung);
    ASSERT_NE(k, nullptr);
    // Fills the wage, which is checked before the lists; an empty wage would bring its own message
    // first.
    k->fenster().tippe("Text1", "2500");
    for (auto [liste, eintrag] : p.gewaehlt) k->fenster().waehleEintrag(liste, eintrag);
    k->ansicht().element<QPushButton>("Command2")->click();
    weiter();
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen[0].meldung.text, p.meldung);
    EXPECT_EQ(fokusName(), p.fokus);
}

// The checks go from row to row and each pick moves the failure on: nothing picked stops at the
// period, "Monat" moves it to the tax class, "eins" to the table. In the 2004 case Combo4 is not
// picked either, yet the message is about the church tax rate and the focus goes to Combo5.
INSTANTIATE_TEST_SUITE_P(
    Pruefungen, FehlgeschlageneePruefung,
    testing::Values(
        Pruefung{"lohnsteuer2005", {}, "Bitte wählen Sie einen Berechnungszeitraum", "Combo10"},
        Pruefung{"lohnsteuer2005", {{"Combo10", "Monat"}}, "Bitte wählen Sie eine Steuerklasse", "Combo9"},
        Pruefung{"lohnsteuer2005",
                 {{"Combo10", "Monat"}, {"Combo9", "eins"}},
                 "Bitte wählen Sie die Lohnsteuertabelle",
                 "Combo8"},
        Pruefung{"lohnsteuer2004",
                 {{"Combo1", "Monat"}, {"Combo2", "eins"}, {"Combo3", "allgemeine"}},
                 "Bitte wählen Sie den Kirchensteuersatz",
                 "Combo5"}));

// Found under a window manager: the box over the window takes its activation, and when the box
// had closed the desktop activated the window again and the focus went back to "berechnen";
// typing went nowhere. Here a window of its own takes the activation while the message is
// shown, and the main window gets it back only after the handler has ended.
struct Fokusziel {
    const char* lohn;
    std::vector<std::pair<const char*, const char*>> gewaehlt;  // list, entry
    const char* meldung;
    const char* fokus;
};

class FokusNachDerMeldung : public Bedienung, public testing::WithParamInterface<Fokusziel> {};

TEST_P(FokusNachDerMeldung, BleibtBeimGenanntenFeldWennDasFensterWiederAktivWird) {
    Kindfenster* k = oeffne("lohn1", "lohnsteuer2005");
    ASSERT_NE(k, nullptr);
    k->fenster().tippe("Text1", GetParam().lohn);
    for (auto [liste, eintrag] : GetParam().gewaehlt) k->fenster().waehleEintrag(liste, eintrag);
    auto* berechnen = k->ansicht().element<QPushButton>("Command2");
    berechnen->setFocus(Qt::MouseFocusReason);
    weiter();
    ASSERT_EQ(fokusName(), "Command2");
    QWidget box;
    waehrendMeldung = [&] {
        box.show();
        box.activateWindow();
        QApplication::setActiveWindow(&box);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
    };
    QTest::keyClick(berechnen, Qt::Key_Return);
    waehrendMeldung = nullptr;
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].meldung.text, GetParam().meldung);
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    weiter();
    EXPECT_EQ(fokusName(), GetParam().fokus);
    EXPECT_EQ(QApplication::focusWidget()->window(), &form);
}

INSTANTIATE_TEST_SUITE_P(
    Pruefungen, FokusNachDerMeldung,
    testing::Values(Fokusziel{"abc", {}, "Bitte geben Sie eine gültige Zahl ein", "Text1"},
                    Fokusziel{"2500", {}, "Bitte wählen Sie einen Berechnungszeitraum", "Combo10"},
                    Fokusziel{"2500", {{"Combo10", "Monat"}}, "Bitte wählen Sie eine Steuerklasse", "Combo9"},
                    Fokusziel{"2500",
                              {{"Combo10", "Monat"}, {"Combo9", "eins"}},
                              "Bitte wählen Sie die Lohnsteuertabelle",
                              "Combo8"},
                    Fokusziel{"2500",
                              {{"Combo10", "Monat"},
                               {"Combo9", "eins"},
                               {"Combo8", "allgemeine"},
                               {"Combo7", "0.0"},
                               {"Combo11", "nein"},
                               {"Combo12", "nein"}},
                              "Bitte wählen Sie den Kirchensteuersatz",
                              "Combo6"}));

// Found: the restore button of a fresh pension window turned the empty income into "0 €" and
// put the focus on the age; maximising again set the years to "0".
TEST_F(Bedienung, FensterzustaendeVerschiebenDenFokusNichtUndVerlassenKeinFeld) {
    // Restoring, minimising and maximising make Qt move the focus by itself. The window must tell
    // such a move from a user leaving the field, since leaving changes the text.
    Kindfenster* k = oeffne("rente", "rente");
    ASSERT_NE(k, nullptr);
    const Felder& f = k->fenster().felder();
    EXPECT_EQ(fokusName(), "Text1");
    // The restore button sits in the menu bar while the window is maximised.
    QWidget* knoepfe = form.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(knoepfe, nullptr);
    // The point is taken from the right edge, 30 pixels in and at half height, where the restore
    // button lies. The check that the window is no longer maximised shows that the click hit it.
    QTest::mouseClick(knoepfe, Qt::LeftButton, {}, QPoint(knoepfe->width() - 30, knoepfe->height() / 2));
    weiter();
    ASSERT_FALSE(k->isMaximized());
    EXPECT_EQ(fokusName(), "Text1");
    EXPECT_EQ(f.text("Text1"), "");

    // A real change of field within the window, for contrast: this one does tidy the income. From
    // here on the focus is on the years field, which would turn to "0" if it were left.
    k->ansicht().element("Text3")->setFocus(Qt::MouseFocusReason);
    weiter();
    EXPECT_EQ(f.text("Text1"), "0 €");  // the user left the income: tidied
    for (auto zustand :
         {&QWidget::showMaximized, &QWidget::showMinimized, &QWidget::showNormal, &QWidget::showMaximized}) {
        (k->*zustand)();
        weiter();
        // A minimised window shows no field, so the focus is checked in the other states. The text
        // must stay empty in each of them.
        if (!k->isMinimized()) {
            EXPECT_EQ(fokusName(), "Text3");
        }
        EXPECT_EQ(f.text("Text3"), "");
    }
    EXPECT_TRUE(meldungen.empty());
}

// "Fenster schließen" hides the pension window and keeps it loaded. Showing it again has to bring
// back the focus as well, because the next key acts on it.
TEST_F(Bedienung, EinWiedergezeigtesFensterBehaeltSeinenFokus) {
    Kindfenster* k = oeffne("rente", "rente");
    ASSERT_NE(k, nullptr);
    auto* schliessen = k->ansicht().element<QPushButton>("Command2");
    QTest::mouseClick(schliessen, Qt::LeftButton);  // "Fenster schließen": hidden
    weiter();
    ASSERT_FALSE(k->isVisible());
    // The same object comes back, so its fields and its focus could survive.
    EXPECT_EQ(oeffne("rente", "rente"), k);
    EXPECT_EQ(fokusName(), "Command2");
    // Found: the focus sat on "Rentenschätzung beenden", and one Space discarded the window.
    taste(Qt::Key_Space);
    // Space pressed "Fenster schließen" once more, which hides the window but does not unload it.
    EXPECT_EQ(form.geladen("rente"), k);
}

// Going to another window and back is not leaving a field. Otherwise a half-typed amount would be
// rewritten while the user looks something up elsewhere.
TEST_F(Bedienung, FensterwechselVerlassenKeinFeld) {
    Kindfenster* rente = oeffne("rente", "rente");
    ASSERT_NE(rente, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "2500");
    Kindfenster* ekst = oeffne("ekstb", "einkommensteuer");
    ASSERT_NE(ekst, nullptr);
    EXPECT_EQ(fokusName(), "Text1");
    QTest::keyClicks(QApplication::focusWidget(), "50000");
    EXPECT_EQ(oeffne("rente", "rente"), rente);
    EXPECT_EQ(rente->fenster().felder().text("Text1"), "2500");  // not left, so not tidied
    EXPECT_EQ(fokusName(), "Text1");
    // Both windows have a field called Text1, so the name does not prove which one has the focus;
    // the pointer does.
    EXPECT_EQ(QApplication::focusWidget(), rente->ansicht().element("Text1"));
    // Leaving it within its window does.
    taste(Qt::Key_Tab);
    EXPECT_EQ(rente->fenster().felder().text("Text1"), "2.500 €");
    // The income tax window was left by switching alone, so its amount is still as typed.
    EXPECT_EQ(ekst->fenster().felder().text("Text1"), "50000");
}

// Closing or hiding the window in front brings up the one that was active before it.
class Fensterfolge : public Bedienung, public testing::WithParamInterface<bool> {};

// Opens four windows, then brings up the first or second again and closes or hides it. The window
// active before it was "lohnsteuer2006". For the closing case the neighbours in opening order
// would be "rente" and "einkommensteuer", so a choice by that order fails here.
TEST_P(Fensterfolge, DasZuvorAktiveFensterKommtNachVorn) {
    const bool verbergen = GetParam();
    for (auto [menue, kennung] :
         std::vector<std::pair<const char*, const char*>>{{"rente", "rente"},
                                                          {"lohn", "lohnsteuer2004"},
                                                          {"ekstb", "einkommensteuer"},
                                                          {"lohn2", "lohnsteuer2006"}})
        ASSERT_NE(oeffne(menue, kennung), nullptr);
    Kindfenster* vorn = oeffne(verbergen ? "rente" : "lohn", verbergen ? "rente" : "lohnsteuer2004");
    // The two buttons take different ways: Command2 of the pension window hides it, Command1 of
    // the wage window unloads it. `vorn` is not used again, since the window behind it may be
    // gone.
    vorn->ansicht().element<QPushButton>(verbergen ? "Command2" : "Command1")->click();
    weiter();
    Kindfenster* jetzt = form.geladen("lohnsteuer2006");
    EXPECT_EQ(form.flaeche()->activeSubWindow(), jetzt);
    // The window that moves up has to be maximised again and lend its caption to the main window's
    // title; the blanks in front belong to both captions.
    EXPECT_TRUE(jetzt->isMaximized());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  Quorvel - [  Lohnsteuer2006]"));
    EXPECT_EQ(fokusName(), "Text1");
}

// The parameter says whether the window is hidden; the generator gives the two runs readable names
// instead of numbers.
INSTANTIATE_TEST_SUITE_P(SchliessenUndVerbergen, Fensterfolge, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "verbergen" : "schliessen";
                         });

// Found: the minimised window stayed active, its fields taking the keys.
TEST_F(Bedienung, MinimierenBringtDasFensterDarunterNachVorn) {
    for (auto [menue, kennung] : std::vector<std::pair<const char*, const char*>>{
             {"rente", "rente"}, {"lohn", "lohnsteuer2004"}, {"ekstb", "einkommensteuer"}})
        ASSERT_NE(oeffne(menue, kennung), nullptr);
    const std::vector<std::tuple<std::string, std::string, QString>> folge{
        {"einkommensteuer", "lohnsteuer2004", QStringLiteral("  Quorvel - [  Lohnsteuer2004]")},
        {"lohnsteuer2004", "rente", QStringLiteral("  Quorvel - [   Rentenschätzung]")},
        {"rente", MDIForm1::auswahl, QStringLiteral("  Quorvel - [  Hinweis]")},
    };
    for (const auto& [vorn, darunter, titel] : folge) {
        form.geladen(vorn)->showMinimized();
        // The window beneath comes up once the minimising has ended, and its focus is put back
        // after that.
        weiter();
        weiter();
        Kindfenster* jetzt = form.geladen(darunter);
        EXPECT_EQ(form.flaeche()->activeSubWindow(), jetzt) << vorn;
        EXPECT_TRUE(jetzt->isMaximized()) << vorn;
        EXPECT_EQ(form.windowTitle(), titel);
        if (darunter != MDIForm1::auswahl) {
            EXPECT_EQ(fokusName(), "Text1") << vorn;
            EXPECT_TRUE(jetzt->isAncestorOf(QApplication::focusWidget())) << vorn;
        }
    }
    // The last one minimised leaves none active; the keys reach no minimised window.
    form.geladen(MDIForm1::auswahl)->showMinimized();
    weiter();
    EXPECT_EQ(form.flaeche()->activeSubWindow(), nullptr);
    for (QMdiSubWindow* w : kinder()) {
        EXPECT_TRUE(w->isMinimized());
        EXPECT_FALSE(w->isAncestorOf(QApplication::focusWidget()));
    }
    // Restoring one brings it back to the front.
    Kindfenster* lohn = form.geladen("lohnsteuer2004");
    lohn->showMaximized();
    form.flaeche()->setActiveSubWindow(lohn);
    weiter();
    EXPECT_EQ(form.flaeche()->activeSubWindow(), lohn);
    EXPECT_TRUE(meldungen.empty());
}

// A Qt push button outside a dialog normally answers to Space and not to Enter, so this needs
// support from the program.
TEST_F(Bedienung, EnterDruecktDenKnopfMitDemFokus) {
    Kindfenster* k = oeffne("ekstb", "einkommensteuer");
    ASSERT_NE(k, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "50000");
    // From Text1 over Option1 and Option4 to Command1: three Tabs, as in the order of stops above.
    for (int i = 0; i < 3; ++i) taste(Qt::Key_Tab);
    ASSERT_EQ(fokusName(), "Command1");
    taste(Qt::Key_Return);
    EXPECT_EQ(k->fenster().felder().text("Text2"), "13.096 €");
    // Empties the result, so that the same amount can only come from a second calculation. Enter
    // on the number pad is a key of its own and is tried separately.
    k->fenster().felder().setze("Text2", "");
    taste(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(k->fenster().felder().text("Text2"), "13.096 €");
    EXPECT_TRUE(meldungen.empty());
}

// Option8 is "ja" and Option7 "nein" of the same row. An arrow key moves the focus and the choice
// together, and the model has to follow both the new choice and the release of the old one.
TEST_F(Bedienung, PfeiltastenWechselnZwischenJaUndNein) {
    Kindfenster* k = oeffne("lohn1", "lohnsteuer2005");
    ASSERT_NE(k, nullptr);
    const Felder& f = k->fenster().felder();
    k->ansicht().element("Option8")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fokusName(), "Option8");
    taste(Qt::Key_Right);
    EXPECT_EQ(fokusName(), "Option7");
    EXPECT_TRUE(f.option("Option7"));
    taste(Qt::Key_Left);
    EXPECT_EQ(fokusName(), "Option8");
    EXPECT_TRUE(f.option("Option8"));
    EXPECT_FALSE(f.option("Option7"));
    // From "nein" Tab goes on to the next row.
    taste(Qt::Key_Down);
    // The focus is on "nein" now. Tab has to leave the whole row and must not stop at "ja" again.
    taste(Qt::Key_Tab);
    EXPECT_EQ(fokusName(), "Option10");
    // Tab brings the focus without choosing; Space makes the choice.
    taste(Qt::Key_Space);
    EXPECT_TRUE(f.option("Option10"));
}

TEST_F(Bedienung, F10OeffnetDasMenueUndDiePfeileWaehlen) {
    ASSERT_NE(oeffne("ekstb", "einkommensteuer"), nullptr);
    taste(Qt::Key_F10);
    auto* lohnsteuer = form.findChild<QMenu*>(QStringLiteral("lohnsteuer"));
    ASSERT_NE(lohnsteuer, nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), lohnsteuer);
    QTest::keyClick(lohnsteuer, Qt::Key_Down);
    QTest::keyClick(lohnsteuer, Qt::Key_Down);
    QTest::keyClick(lohnsteuer, Qt::Key_Return);
    weiter();
    Kindfenster* lohn = form.geladen("lohnsteuer2005");
    ASSERT_NE(lohn, nullptr);
    EXPECT_EQ(form.flaeche()->activeSubWindow(), lohn);

    // Right of the list: the top-level commands, chosen with Enter, the keys going where the
    // keyboard sends them. Once the arrows leave the list for an entry without one, the bar
    // still has the keys: the arrows go on along it, Enter chooses.
    QWidget* feld = QApplication::focusWidget();
    QMenuBar* leiste = form.menuBar();
    auto bild = [leiste, this] { return leiste->grab(leiste->actionGeometry(befehl("rente"))).toImage(); };
    const QImage renteRuhig = bild();
    taste(Qt::Key_F10);
    ASSERT_EQ(QApplication::activePopupWidget(), lohnsteuer);
    menuetaste(Qt::Key_Right);
    EXPECT_EQ(form.menuBar()->activeAction(), befehl("rente"));
    // An entry without a list, current in keyboard mode, is drawn as current.
    EXPECT_NE(bild(), renteRuhig);
    menuetaste(Qt::Key_Right);
    menuetaste(Qt::Key_Left);
    EXPECT_EQ(form.menuBar()->activeAction(), befehl("rente"));
    // Escape, once for a list and once for the bar, gives the keys back to the field.
    menuetaste(Qt::Key_Escape);
    menuetaste(Qt::Key_Escape);
    EXPECT_EQ(form.menuBar()->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), feld);
    taste(Qt::Key_F10);
    menuetaste(Qt::Key_Right);
    menuetaste(Qt::Key_Return);
    ASSERT_NE(form.geladen("rente"), nullptr);
    EXPECT_EQ(form.flaeche()->activeSubWindow(), form.geladen("rente"));
}

TEST_F(Bedienung, AltAlleinHebtDieMenueleisteHervor) {
    ASSERT_NE(oeffne("ekstb", "einkommensteuer"), nullptr);
    QWidget* feld = QApplication::focusWidget();
    ASSERT_NE(feld, nullptr);
    QMenuBar* leiste = form.menuBar();
    // How an entry looks on the screen.
    auto bild = [leiste](const char* menue) {
        return leiste->grab(leiste->actionGeometry(leiste->findChild<QAction*>(menue))).toImage();
    };
    const QImage beendenRuhig = bild("beenden"), ekstbRuhig = bild("ekstb");
    QTest::keyPress(feld, Qt::Key_Alt);
    QTest::keyRelease(feld, Qt::Key_Alt, Qt::AltModifier);
    weiter();
    EXPECT_EQ(leiste->activeAction(), befehl("beenden"));
    // Found: the current entry was not drawn, and Enter ended the program unseen.
    EXPECT_NE(bild("beenden"), beendenRuhig);
    EXPECT_EQ(bild("ekstb"), ekstbRuhig);
    QTest::keyClick(leiste, Qt::Key_Right);
    EXPECT_EQ(leiste->activeAction(), befehl("ekstb"));
    EXPECT_EQ(bild("beenden"), beendenRuhig);
    EXPECT_NE(bild("ekstb"), ekstbRuhig);
    QTest::keyClick(leiste, Qt::Key_Right);
    QTest::keyClick(leiste, Qt::Key_Right);
    EXPECT_EQ(leiste->activeAction(), befehl("rente"));
    QTest::keyClick(leiste, Qt::Key_Return);
    weiter();
    EXPECT_NE(form.geladen("rente"), nullptr);
    // The captions stay as designed: no mnemonic marks.
    for (QAction* a : leiste->actions()) EXPECT_FALSE(a->text().contains(u'&')) << a->text().toStdString();
}

// What a screen reader announces for a control: its name, lists included (Qt's own interface
// named a list by the entry it showed).
std::string vorgelesen(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name).toStdString() : "";
}

// The control and the whole text a screen reader should speak for it, for one window.
struct Namen {
    const char* menue;
    const char* kennung;
    std::vector<std::pair<const char*, const char*>> namen;  // control, accessible name
};

class Vorlesen : public Bedienung, public testing::WithParamInterface<Namen> {};

// The table samples the wording, and the loop after it covers each stop of the window, so a new
// control without a name is noticed even if nobody adds it to the table.
TEST_P(Vorlesen, JedeEingabeUndJedesErgebnisNenntSeineZeile) {
    Kindfenster* k = oeffne(GetParam().menue, GetParam().kennung);
    ASSERT_NE(k, nullptr);
    for (auto [name, erwartet] : GetParam().namen)
        EXPECT_EQ(vorgelesen(k->ansicht().element(name)), erwartet) << name;
    // Every stop is named: inputs and results by their row, buttons by their caption.
    for (const std::string& stopp : k->ansicht().bedienplan().tabfolge) {
        QWidget* w = k->ansicht().element(stopp);
        EXPECT_FALSE(vorgelesen(w).empty()) << stopp;
        // A button speaks for itself: its name has to be exactly its caption, with no row put in
        // front.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(vorgelesen(w), b->text().toStdString()) << stopp;
        }
    }
}

// A radio button is named by its row and its own text, "Ostdeutschland?" and "ja", since "ja"
// alone would not say what is asked. The pension results lie in a grid and join row and column:
// Text4 is the gross pension at 65, Text15 the own share at 62.
INSTANTIATE_TEST_SUITE_P(
    JedesFenster, Vorlesen,
    testing::Values(
        Namen{"lohn1",
              "lohnsteuer2005",
              {{"Text1", "Steuerpflichtiger Arbeitslohn"},
               {"Combo9", "Steuerklasse"},
               {"Combo8", "allgemeine oder besondere Lsttabelle"},
               {"Combo12", "Sachsen"},
               {"Option8", "Ostdeutschland? ja"},
               {"Option7", "Ostdeutschland? nein"},
               {"Text7", "Krankenversicherung 0=privat, z.B 14,9"},
               {"Text14", "Lohnsteuer"},
               {"Text24", "Gesamt"},
               {"Text22", "Nettolohn"},
               {"Command2", "berechnen"}}},
        Namen{"lohn", "lohnsteuer2004", {{"Combo2", "Steuerklasse"}, {"Option6", "MiniJob? nein"}}},
        Namen{"lohn2", "lohnsteuer2006", {{"Combo10", "Berechnungszeitraum"}, {"Command4", "drucken"}}},
        Namen{"ekstb",
              "einkommensteuer",
              {{"Text1", "zu versteuerndes Einkommen"},
               {"Option2", "Kirchensteuer KiSt 8%"},
               {"Option5", "Grund- Splittingauswahl Splitting"},
               {"Text6", "prozentual vom zvE"}}},
        Namen{"rente",
              "rente",
              {{"Text1", "Sozialversicherungpflichtige monatliche Bruttoeinkünfte"},
               {"Text30", "heutiges Alter (optional)"},
               {"Text3", "Sozialversicherungsfreie Jahre nach dem 20. Lebensjahr"},
               {"Option2", "neue Bundesländer"},
               {"Text4", "Rentenalter 65, geschätzte monatliche Bruttorente"},
               {"Text15", "Rentenalter 62, Eigenanteil an der Kranken- und Pflegeversicherung"},
               {"Text29", "kl. Witwenrente"},
               {"Command3", "Rentenschätzung beenden"}}}),
    [](const testing::TestParamInfo<Namen>& i) { return std::string(i.param.kennung); });

// The text has to be the box's name, because that is what is read out when it opens; the title
// follows as the description. As in the other message test, the box is built without being shown.
TEST(Meldungsbox, NenntIhrenTextDemBildschirmleser) {
    QWidget ueber;
    auto box = baueMeldungsbox(
        &ueber, Meldung{"Bitte wählen Sie eine Steuerklasse", symbolFehler, "Fehler bei der Eingabe"});
    EXPECT_EQ(vorgelesen(box.get()), "Bitte wählen Sie eine Steuerklasse");
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(box.get());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->text(QAccessible::Description).toStdString(), "Fehler bei der Eingabe");
}

}  // namespace
}  // namespace quorvel::test
