// What a screen reader is told about the windows, through Qt's accessibility interfaces: the
// lists are named by their rows and keep that name whatever they show, the options are radio
// buttons, the code fields are not in the tree, every result field is in the group of results
// and nowhere else, the group reports new figures once per press of "berechnen", and a list
// picked through its drop-down list takes the entry and leaves none of them current.

#include "app/zugang.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <set>

#include "umgebung.h"

namespace quorvel::test {
namespace {

class Zugang : public MitHauptfenster {
protected:
    Kindfenster* oeffne(const char* menue, const char* kennung) {
        Kindfenster* k = waehle(menue, kennung);
        EXPECT_NE(k, nullptr) << kennung;
        weiter();
        return k;
    }
};

QAccessibleInterface* zugang(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// Every object of the tree under `wurzel`, counted by the widget it stands for (the group of
// results stands for none and is counted under nullptr), each with its parent in the tree.
struct Gesammelt {
    std::map<QObject*, int> anzahl;
    std::map<QObject*, QAccessibleInterface*> eltern;
    std::vector<QAccessibleInterface*> gruppen;  // groups without a widget of their own
};

void sammle(QAccessibleInterface* wurzel, Gesammelt& g, int tiefe = 0) {
    ASSERT_LT(tiefe, 20);
    for (int i = 0; i < wurzel->childCount(); ++i) {
        QAccessibleInterface* k = wurzel->child(i);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(wurzel->indexOfChild(k), i);
        if (k->object()) {
            ++g.anzahl[k->object()];
            g.eltern[k->object()] = wurzel;
        } else if (k->role() == QAccessible::Grouping) {
            g.gruppen.push_back(k);
        }
        sammle(k, g, tiefe + 1);
    }
}

struct Fensterbaum {
    const char* menue;
    const char* kennung;
    std::vector<const char*> codefelder;
};

class Baum : public Zugang, public testing::WithParamInterface<Fensterbaum> {};

TEST_P(Baum, OhneCodefelderUndJedesErgebnisEinmalInSeinerGruppe) {
    Kindfenster* k = oeffne(GetParam().menue, GetParam().kennung);
    ASSERT_NE(k, nullptr);
    FensterAnsicht& ansicht = k->ansicht();
    QAccessibleInterface* wurzel = zugang(&ansicht);
    ASSERT_NE(wurzel, nullptr);
    Gesammelt g;
    sammle(wurzel, g);
    auto& gefunden = g.anzahl;
    auto& eltern = g.eltern;
    for (const char* feld : GetParam().codefelder) {
        QWidget* w = ansicht.element(feld);
        ASSERT_NE(w, nullptr) << feld;
        EXPECT_EQ(gefunden.count(w), 0u) << feld << " ist zu sehen";
    }
    // The group: once, a child of the view, holding the result fields in their reading order.
    ASSERT_EQ(g.gruppen.size(), 1u) << "eine Gruppe der Ergebnisse";
    QAccessibleInterface* gruppe = g.gruppen[0];
    EXPECT_EQ(wurzel->child(wurzel->childCount() - 1), gruppe);
    EXPECT_EQ(gruppe->role(), QAccessible::Grouping);
    EXPECT_EQ(gruppe->text(QAccessible::Name), QString::fromLatin1(ergebnisgruppe));
    EXPECT_EQ(gruppe->parent(), wurzel);
    const auto ergebnisse = k->fenster().ergebnisse();
    ASSERT_EQ(gruppe->childCount(), int(ergebnisse.size()));
    for (std::size_t i = 0; i < ergebnisse.size(); ++i) {
        QWidget* w = ansicht.element(ergebnisse[i].feld);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(gruppe->child(int(i))->object(), w) << ergebnisse[i].feld;
        EXPECT_EQ(gefunden[w], 1) << ergebnisse[i].feld;
        EXPECT_EQ(eltern[w], gruppe) << ergebnisse[i].feld;
        EXPECT_FALSE(gruppe->child(int(i))->text(QAccessible::Name).isEmpty()) << ergebnisse[i].feld;
    }
    // Every option of a group is a radio button.
    for (QRadioButton* o : ansicht.findChildren<QRadioButton*>()) {
        EXPECT_EQ(zugang(o)->role(), QAccessible::RadioButton) << o->objectName().toStdString();
        EXPECT_EQ(zugang(o)->state().checked, o->isChecked()) << o->objectName().toStdString();
        EXPECT_EQ(gefunden[o], 1) << o->objectName().toStdString() << " unter "
                                  << (eltern[o] ? eltern[o]->text(QAccessible::Name).toStdString() : "-");
    }
}

INSTANTIATE_TEST_SUITE_P(
    JedesFenster, Baum,
    testing::Values(Fensterbaum{"lohn",
                                "lohnsteuer2004",
                                {"Text2", "Text3", "Text4", "Text5", "Text6", "Text8", "Text9", "Text10"}},
                    Fensterbaum{"lohn1",
                                "lohnsteuer2005",
                                {"Text2", "Text3", "Text4", "Text5", "Text6", "Text26", "Text27", "Text8",
                                 "Text9", "Text10"}},
                    Fensterbaum{"lohn2",
                                "lohnsteuer2006",
                                {"Text2", "Text3", "Text4", "Text5", "Text6", "Text26", "Text27", "Text8",
                                 "Text9", "Text10"}},
                    Fensterbaum{"ekstb", "einkommensteuer", {}}, Fensterbaum{"rente", "rente", {}}),
    [](const testing::TestParamInfo<Fensterbaum>& i) { return std::string(i.param.kennung); });

// Found: a list was named by the entry it showed ("Auswahl", "Monat", "nein").
TEST_F(Zugang, EineListeHeisstWieIhreZeileWasSieAuchZeigt) {
    Kindfenster* k = oeffne("lohn1", "lohnsteuer2005");
    ASSERT_NE(k, nullptr);
    const std::vector<std::tuple<const char*, const char*, const char*>> listen{
        {"Combo10", "Berechnungszeitraum", "Monat"},
        {"Combo9", "Steuerklasse", "drei"},
        {"Combo7", "Kinderfreibetrag", "0.5"},
        {"Combo11", "kinderlos, über 23jährig (PflegeV)", "nein"},
        {"Combo12", "Sachsen", "ja"},
    };
    for (auto [liste, name, eintrag] : listen) {
        QAccessibleInterface* i = zugang(k->ansicht().element(liste));
        ASSERT_NE(i, nullptr) << liste;
        EXPECT_EQ(i->role(), QAccessible::ComboBox) << liste;
        EXPECT_EQ(i->text(QAccessible::Name).toStdString(), name) << liste;
        EXPECT_EQ(i->text(QAccessible::Value).toStdString(), "Auswahl") << liste;
        k->fenster().waehleEintrag(liste, eintrag);
        EXPECT_EQ(i->text(QAccessible::Name).toStdString(), name) << liste;
        EXPECT_EQ(i->text(QAccessible::Value).toStdString(), eintrag) << liste;
    }
    // Its children: the drop-down list and the text part.
    QAccessibleInterface* i = zugang(k->ansicht().element("Combo10"));
    auto* c = k->ansicht().element<QComboBox>("Combo10");
    ASSERT_EQ(i->childCount(), 2);
    EXPECT_EQ(i->child(0)->object(), c->view());
    EXPECT_EQ(i->child(1)->object(), c->lineEdit());
    EXPECT_EQ(i->child(1)->parent(), i);
}

// Offscreen, Qt passes no accessibility event on; the AT-SPI test of the desktop sees the event
// itself. Here: when the view reports new results, and what their group says then.
TEST_F(Zugang, BerechnenMeldetDieNeuenZahlenEinmalUeberDieGruppe) {
    Kindfenster* k = oeffne("lohn1", "lohnsteuer2005");
    ASSERT_NE(k, nullptr);
    Fenster& f = k->fenster();
    f.tippe("Text1", "2500");
    for (auto [liste, eintrag] : std::vector<std::pair<const char*, const char*>>{{"Combo10", "Monat"},
                                                                                  {"Combo9", "eins"},
                                                                                  {"Combo8", "allgemeine"},
                                                                                  {"Combo7", "0.0"},
                                                                                  {"Combo6", "9%"},
                                                                                  {"Combo11", "nein"},
                                                                                  {"Combo12", "nein"}})
        f.waehleEintrag(liste, eintrag);
    FensterAnsicht& ansicht = k->ansicht();
    QAccessibleInterface* wurzel = zugang(&ansicht);
    QAccessibleInterface* gruppe = wurzel->child(wurzel->childCount() - 1);
    ASSERT_EQ(gruppe->role(), QAccessible::Grouping);
    std::vector<QString> gemeldet;
    QObject::connect(&ansicht, &FensterAnsicht::neueErgebnisse, &ansicht,
                     [&] { gemeldet.push_back(gruppe->text(QAccessible::Description)); });
    weiter();
    EXPECT_TRUE(gemeldet.empty());
    auto* berechnen = ansicht.element<QPushButton>("Command2");
    berechnen->click();
    EXPECT_TRUE(gemeldet.empty()) << "erst wenn der Knopf fertig ist";
    weiter();
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0].toStdString(),
              "Lohnsteuer 405,00 €, Solidaritätszuschlag 22,27 €, Kirchensteuer 36,44 €, Gesamt 463,71 €, "
              "Rentenversicherung 243,75 €, Krankenversicherung 186,25 €, Pflegeversicherung 21,25 €, "
              "Arbeitslosenversicherung 81,25 €, Gesamt 532,50 €, Abzüge 996,21 €, Nettolohn 1.503,79 €");
    // The same figures again are no news.
    berechnen->click();
    weiter();
    EXPECT_EQ(gemeldet.size(), 1u);
    // New ones are.
    f.waehleEintrag("Combo9", "drei");
    berechnen->click();
    weiter();
    ASSERT_EQ(gemeldet.size(), 2u);
    EXPECT_TRUE(gemeldet[1].startsWith(QStringLiteral("Lohnsteuer "))) << gemeldet[1].toStdString();
    EXPECT_NE(gemeldet[1], gemeldet[0]);
    EXPECT_TRUE(meldungen.empty());
}

// Found: the entry last current in the drop-down list was still reported as focused once the
// list had closed. Picking with Enter must still take the entry.
TEST_F(Zugang, EinInDerAufklapplisteGewaehlterEintragGiltNachDemSchliessenNichtMehrAlsAktuell) {
    Kindfenster* k = oeffne("lohn1", "lohnsteuer2005");
    ASSERT_NE(k, nullptr);
    auto* liste = k->ansicht().element<QComboBox>("Combo9");
    ASSERT_NE(liste, nullptr);
    liste->setFocus(Qt::MouseFocusReason);
    liste->showPopup();
    QAbstractItemView* eintraege = liste->view();
    ASSERT_TRUE(eintraege->isVisible());
    // The drop-down list of a list that shows no entry starts at its first.
    QTest::keyClick(eintraege, Qt::Key_Down);
    QTest::keyClick(eintraege, Qt::Key_Return);
    weiter();
    EXPECT_FALSE(eintraege->isVisible());
    EXPECT_EQ(k->fenster().felder().text("Combo9"), "zwei");
    EXPECT_EQ(k->fenster().felder().text("Text3"), "2");
    EXPECT_FALSE(eintraege->selectionModel()->currentIndex().isValid());
    QAccessibleInterface* listeZugang = zugang(eintraege);
    ASSERT_NE(listeZugang, nullptr);
    for (int i = 0; i < listeZugang->childCount(); ++i)
        EXPECT_FALSE(listeZugang->child(i)->state().focused)
            << listeZugang->child(i)->text(QAccessible::Name).toStdString();
    // Arrow keys on the closed list step on from the entry it shows, and still no entry of the
    // hidden list is current.
    QTest::keyClick(liste, Qt::Key_Down);
    weiter();
    EXPECT_EQ(k->fenster().felder().text("Text3"), "3");
    EXPECT_FALSE(eintraege->selectionModel()->currentIndex().isValid());
    // Opened again, the list starts at the entry shown.
    liste->showPopup();
    EXPECT_EQ(eintraege->currentIndex().row(), 2);
    liste->hidePopup();
    weiter();
    EXPECT_TRUE(meldungen.empty());
}

}  // namespace
}  // namespace quorvel::test
