// The trail window of the menu "Extras": it shows the steps of the calculator in front, follows
// it when it computes again, copies whole rows and prints them.

#include "app/extras/rechenweg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/extras/extras.h"
#include "auswertung/fall.h"
#include "umgebung.h"

namespace quorvel::test {
namespace {

// Opens the trail beside a 2005 wage tax calculator and compares its table with fixed amounts or
// with the calculator's own result fields. The first two tests fill in the inputs with lohn2005,
// open the trail with oeffne and only then call berechne, because a computation made before the
// trail was asked for leaves no steps to show. The table may change some time after the button, so
// they poll it through bis before reading it. The last test has no calculator at all and expects a
// message.
bool bis(const std::function<bool()>& fertig, int ms = 10000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > ms) return false;
        QTest::qWait(10);
    }
    return true;
}

class Rechenwegmenue : public MitHauptfenster {
protected:
    Rechenwegmenue() : extras(baueExtras(form)) {}

    // Sets the inputs without computing, so that a test can open the trail first. Null if the
    // window did not open.
    Kindfenster* lohn2005(const std::string& lohn) {
        Kindfenster* k = waehle("lohn1", "lohnsteuer2005");
        if (!k) return nullptr;
        for (const char* e : {"Combo10:Jahr", "Combo9:eins", "Combo8:allgemeine", "Combo7:1.0", "Combo6:9%",
                              "Combo11:nein", "Combo12:nein"})
            wende(k->fenster(), e);
        wende(k->fenster(), "Text1=" + lohn);
        return k;
    }
    void berechne(Kindfenster* k) { k->fenster().klick(k->fenster().berechnenKnopf()); }
    Rechenwegfenster* oeffne() {
        auto* a = extras.menue()->findChild<QAction*>(QStringLiteral("rechenweg"));
        EXPECT_NE(a, nullptr);
        if (!a) return nullptr;
        a->trigger();
        weiter();
        // Null unless the trail is the active child window, so a trail opened behind the
        // calculator fails the tests too.
        return dynamic_cast<Rechenwegfenster*>(form.flaeche()->activeSubWindow());
    }
    // The amount of the row labelled `bezeichnung` after the heading row `durchgang`.
    static std::string betrag(const Texttabelle& t, std::string_view durchgang,
                              std::string_view bezeichnung) {
        // A row whose second and third cells are empty is a heading and switches drin on or off.
        // The same label can thus stand in several sections, and only the row below the wanted
        // heading counts.
        bool drin = false;
        for (const auto& z : t.zeilen) {
            if (z[1].empty() && z[2].empty()) drin = z[0] == durchgang;
            if (drin && z[0] == bezeichnung) return z[1];
        }
        // No amount looks like this, so a missing row fails a comparison visibly and keeps a
        // polling test waiting.
        return "(fehlt)";
    }

    Extras& extras;
};

TEST_F(Rechenwegmenue, ZeigtDenRechenwegUndFolgtDemFenster) {
    Kindfenster* lohn = lohn2005("30000");
    ASSERT_NE(lohn, nullptr);
    Rechenwegfenster* w = oeffne();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8("Rechenweg – ")))
        << w->windowTitle().toStdString();
    // Computed before the trail was asked for: it comes with the next computation.
    EXPECT_TRUE(ganzeTabelle(w->modell()).zeilen.empty());
    EXPECT_TRUE(w->fuss()->text().contains(QStringLiteral("Noch nicht berechnet")))
        << w->fuss()->text().toStdString();

    berechne(lohn);
    ASSERT_TRUE(bis([&] { return !ganzeTabelle(w->modell()).zeilen.empty(); }));
    const Texttabelle t = ganzeTabelle(w->modell());
    EXPECT_EQ(t.titel, "Rechenweg");
    EXPECT_EQ(betrag(t, "Durchgang 1: Jahr ohne sonstige Bezüge",
                     "Abzug ohne Kinder (Vorsorgepauschale und Pauschbeträge)"),
              "3041");
    EXPECT_EQ(betrag(t, "Durchgang 1: Jahr ohne sonstige Bezüge",
                     "Bemessungsgrundlage für Solidaritätszuschlag und Kirchensteuer"),
              "3167");
    // Compared as text, so the trail has to write the amount exactly as the result field does.
    EXPECT_EQ(betrag(t, "Zeitraum der Abrechnung", "Nettolohn"), lohn->fenster().felder().text("Text22"));
    // The footer is there for a reason or a hint and disappears once there are steps to show.
    EXPECT_FALSE(w->fuss()->isVisible());

    // Another wage: the trail follows.
    wende(lohn->fenster(), "Text1=16200");
    berechne(lohn);
    // The table still holds the rows for 30000, so waiting for it to be filled would end at once
    // on the old trail. The new wage in the first pass is what shows that it was replaced.
    ASSERT_TRUE(bis([&] {
        return betrag(ganzeTabelle(w->modell()), "Durchgang 1: Jahr ohne sonstige Bezüge",
                      "Jahresbruttolohn") == "16200";
    }));
    EXPECT_EQ(betrag(ganzeTabelle(w->modell()), "Zeitraum der Abrechnung", "Lohnsteuer"),
              lohn->fenster().felder().text("Text14"));

    // A failed check: the figures go, and so does the trail, with the reason.
    wende(lohn->fenster(), "Text1=abc");
    meldungen.clear();
    berechne(lohn);
    // The steps of the last good computation must not stay beside an input that was refused.
    ASSERT_TRUE(bis([&] { return ganzeTabelle(w->modell()).zeilen.empty(); }));
    EXPECT_TRUE(w->fuss()->text().contains(QStringLiteral("Kein Rechenweg")))
        << w->fuss()->text().toStdString();

    // Closed, the calculator leaves its last trail and says so.
    lohn->close();
    // Lets the deletion of the closed calculator happen, so the trail has to cope with its window
    // really being gone.
    weiter();
    ASSERT_TRUE(bis([&] { return w->fuss()->text().contains(QStringLiteral("geschlossen")); }));
}

TEST_F(Rechenwegmenue, KopiertGanzeZeilenUndDruckt) {
    Kindfenster* lohn = lohn2005("30000");
    ASSERT_NE(lohn, nullptr);
    Rechenwegfenster* w = oeffne();
    ASSERT_NE(w, nullptr);
    berechne(lohn);
    ASSERT_TRUE(bis([&] { return !ganzeTabelle(w->modell()).zeilen.empty(); }));

    QTableView* v = w->ansicht();
    v->setFocus();
    // Takes rows 1 and 2 and leaves out row 0, the heading of the first pass.
    v->selectionModel()->select(QItemSelection(v->model()->index(1, 0), v->model()->index(2, 2)),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
    const auto z = ganzeTabelle(w->modell()).zeilen;
    // Cells are separated by tabs, and each row ends with a line break, the last one included.
    const QString erwartet = QString::fromStdString(z[1][0] + "\t" + z[1][1] + "\t" + z[1][2] + "\n" +
                                                    z[2][0] + "\t" + z[2][1] + "\t" + z[2][2] + "\n");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), erwartet.toStdString());
    // Pins the expected text to a known row, so the comparison above cannot pass on two empty
    // strings.
    EXPECT_TRUE(erwartet.startsWith(QStringLiteral("Jahresbruttolohn\t30000\t")));

    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("rechenweg.pdf"));
    // Takes the place of the print dialog; the path is copied into the lambda, which stays in form
    // after this test body has ended.
    form.druckerwahl = [pdf](QPrinter& drucker, QWidget*) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        return true;
    };
    // A click on a disabled button does nothing, and the missing file below would then hide the
    // cause.
    ASSERT_TRUE(w->druckKnopf()->isEnabled());
    w->druckKnopf()->click();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

TEST_F(Rechenwegmenue, OhneRechnerfensterEineMeldung) {
    auto* a = extras.menue()->findChild<QAction*>(QStringLiteral("rechenweg"));
    ASSERT_NE(a, nullptr);
    // The entry must stay enabled without a calculator, since triggering a disabled action has no
    // effect and no message would come.
    a->trigger();
    weiter();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].meldung.text,
              "Der Rechenweg gehört zu einem Rechnerfenster: bitte holen Sie eines nach vorn.");
    // With no child window active the cast gets null and gives null, which is just as good here as
    // another window in front.
    EXPECT_EQ(dynamic_cast<Rechenwegfenster*>(form.flaeche()->activeSubWindow()), nullptr);
}

}  // namespace
}  // namespace quorvel::test
