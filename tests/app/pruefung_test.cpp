// "Lohnabrechnung prüfen …": the entry and when it can be chosen, the dialog of the payslip's
// figures, the window with the comparison and the explanations, "übernehmen" into the
// calculator, printing, and cancelling the search.

#include "app/extras/pruefung.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "app/extras/extras.h"
#include "auswertung/fall.h"
#include "umgebung.h"

namespace quorvel::test {
namespace {

// Drives the check through its real menu entry, while the fixture replaces the question for the
// payslip by a lambda that hands out prepared figures and counts its calls. Those payslips come
// from the same calculator with an input changed, so the explanation to be found is known
// beforehand. The usual path is lohn2006 for the window in front, abrechnungMit for the payslip,
// then pruefe, which triggers the entry and polls through bis until the search has ended. Refusals
// and errors are read from meldungen. The last test builds the real dialog directly, without that
// lambda.
bool bis(const std::function<bool()>& fertig, int ms = 60000) {
    QElapsedTimer uhr;
    uhr.start();
    // The condition is looked at before the clock, so one that already holds returns without
    // waiting. qWait lets events run between two looks; a plain sleep would block this thread's
    // event loop.
    while (!fertig()) {
        if (uhr.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

// Shared by lohn2006 and abrechnungMit, so the window and the computed payslip start from the same
// case and differ only in what a test changes. The wage is left out because both add it as Text1.
const std::vector<std::string> listen2006{"Combo10:Monat", "Combo9:eins",  "Combo8:allgemeine", "Combo7:0.0",
                                          "Combo6:9%",     "Combo11:nein", "Combo12:nein"};

class Pruefen : public MitHauptfenster {
protected:
    // form belongs to the base class and is therefore complete before baueExtras uses it.
    Pruefen() : extras(baueExtras(form)) {
        abrechnungsfrage() = [this](QWidget*) -> std::optional<std::vector<Sollwert>> {
            ++gefragt;
            return abrechnung;
        };
    }
    // The lambda holds this, so it must be taken out of the hook before the fixture is gone.
    ~Pruefen() override { abrechnungsfrage() = {}; }

    QAction* eintrag() {
        auto* a = extras.menue()->findChild<QAction*>(QStringLiteral("lohnabrechnungpruefen"));
        if (!a) ADD_FAILURE() << "kein Eintrag";
        return a;
    }
    // Fills in the inputs but does not press "berechnen", so a check started now has to compute
    // the case itself. Null if the window did not open.
    Kindfenster* lohn2006(const std::string& lohn = "3200") {
        Kindfenster* k = waehle("lohn2", "lohnsteuer2006");
        if (!k) return nullptr;
        for (const std::string& e : listen2006) wende(k->fenster(), e);
        wende(k->fenster(), "Text1=" + lohn);
        return k;
    }
    // The figures of a fresh 2006 window of that wage with more inputs.
    static std::vector<Sollwert> abrechnungMit(const std::vector<std::string>& mehr,
                                               const std::string& lohn = "3200") {
        // Starts from class "eins" and the other common entries; what comes in mehr, such as
        // "Combo9:zwei", has to override them.
        Fall f{findeFensterart("lohnsteuer2006"), listen2006};
        f.eingaben.push_back("Text1=" + lohn);
        const auto g = rechne(f, mehr);
        std::vector<Sollwert> s;
        // Keeps the order of abrechnungsfelder(), which the tests rely on: element 0 is compared
        // with row 0 of the table, "Lohnsteuer".
        for (std::string_view feld : abrechnungsfelder())
            s.push_back(sollwert(feld, g->fenster->felder().text(feld)));
        return s;
    }
    std::vector<Pruefungsfenster*> fenster() const {
        std::vector<Pruefungsfenster*> v;
        // The calculators are child windows of the same area, so the cast picks out the windows of
        // the check.
        for (QMdiSubWindow* w : kinder())
            if (auto* p = dynamic_cast<Pruefungsfenster*>(w)) v.push_back(p);
        return v;
    }
    // The check asked for and searched to its end; its window.
    Pruefungsfenster* pruefe() {
        eintrag()->trigger();
        weiter();
        const auto v = fenster();
        if (v.size() != 1) {
            ADD_FAILURE() << v.size() << " Prüfungsfenster";
            return nullptr;
        }
        // The window may be deleted while events run. The pointer then turns null, which ends the
        // wait and gives the caller null instead of a dangling address.
        QPointer<Pruefungsfenster> w = v[0];
        EXPECT_TRUE(bis([&] { return !w || !w->rechnet(); }));
        return w;
    }

    Extras& extras;
    // Empty stands for a cancelled dialog.
    std::optional<std::vector<Sollwert>> abrechnung;
    int gefragt = 0;
};

TEST_F(Pruefen, IstDerLetzteEintragUndNurVorEinemLohnsteuerfenster) {
    const QList<QAction*> a = extras.menue()->actions();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a.back(), eintrag());
    EXPECT_EQ(a.back()->text(), QString::fromUtf8("Lohnabrechnung prüfen …"));
    EXPECT_FALSE(a.back()->statusTip().isEmpty());
    // No calculator has been opened yet.
    EXPECT_FALSE(eintrag()->isEnabled());
    for (const auto& [menue, kennung] :
         {std::pair{"lohn", "lohnsteuer2004"}, std::pair{"lohn1", "lohnsteuer2005"},
          std::pair{"lohn2", "lohnsteuer2006"}}) {
        ASSERT_NE(waehle(menue, kennung), nullptr);
        EXPECT_TRUE(eintrag()->isEnabled()) << kennung;
    }
    // The wage tax windows opened above were not closed, so the entry has to go by the window in
    // front, not by whether such a window exists.
    ASSERT_NE(waehle("ekstb", "einkommensteuer"), nullptr);
    EXPECT_FALSE(eintrag()->isEnabled());
}

// The payslip of class II: the comparison marks the differing figures, class II is among the
// explanations, and "übernehmen" puts it into the calculator, which then shows the payslip.
TEST_F(Pruefen, ZeigtDenVergleichUndUebernimmtEineErklaerung) {
    Kindfenster* lohn = lohn2006();
    ASSERT_NE(lohn, nullptr);
    // The window stands at class "eins", so this one change must explain the payslip completely.
    abrechnung = abrechnungMit({"Combo9:zwei"});
    Pruefungsfenster* w = pruefe();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gefragt, 1);
    ASSERT_TRUE(w->pruefung());
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->ueberschrift()->text(), QString::fromUtf8("Lohnabrechnung prüfen 2006"));
    EXPECT_FALSE(w->fortschritt()->isVisible());
    EXPECT_TRUE(w->druckKnopf()->isEnabled());

    const QTableWidget* t = w->vergleich();
    ASSERT_EQ(t->rowCount(), 9);
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("Lohnsteuer"));
    EXPECT_EQ(t->item(0, 1)->text().toStdString(), waehrungsText(double((*abrechnung)[0].cent) / 100, 2));
    // The case as it stands in the window, computed though "berechnen" has not been pressed there.
    EXPECT_EQ(t->item(0, 2)->text().toStdString(), abrechnungMit({})[0].text);
    int abweichend = 0;
    // Row r of the table belongs to zeilen[r]. A difference has to show in the text, in bold type
    // and in the accessible description, so that it does not depend on the font alone.
    for (int r = 0; r < t->rowCount(); ++r) {
        const bool gleich = w->pruefung()->zeilen[std::size_t(r)].gleich;
        abweichend += !gleich;
        EXPECT_EQ(t->item(r, 4)->text(), gleich ? QStringLiteral("stimmt") : QStringLiteral("weicht ab"));
        EXPECT_EQ(t->item(r, 1)->font().bold(), !gleich) << r;
        EXPECT_EQ(t->item(r, 3)->data(Qt::AccessibleDescriptionRole).toString(),
                  gleich ? QString() : QStringLiteral("weicht ab"));
    }
    // Without this the loop would also pass if every row were equal.
    EXPECT_GT(abweichend, 0);

    const auto& erkl = w->pruefung()->erklaerungen;
    ASSERT_EQ(w->uebernehmenKnoepfe().size(), erkl.size());
    // The size serves as "not found", which the ASSERT_LT below turns into a failure. The index
    // found also picks the button, as buttons and explanations run in the same order.
    std::size_t zwei = erkl.size();
    for (std::size_t i = 0; i < erkl.size(); ++i)
        if (erkl[i].aenderungen == std::vector<std::string>{"Combo9:zwei"}) zwei = i;
    ASSERT_LT(zwei, erkl.size()) << w->hinweis()->text().toStdString();
    QPushButton* knopf = w->uebernehmenKnoepfe()[zwei];
    EXPECT_EQ(knopf->text(), QString::fromUtf8("übernehmen"));
    knopf->click();
    weiter();
    const Felder& f = lohn->fenster().felder();
    EXPECT_EQ(f.text("Combo9"), "zwei");
    // Compared in whole cents: an amount times 100 can land slightly beside the integer as a
    // double, hence the rounding.
    for (const Sollwert& s : *abrechnung)
        EXPECT_EQ(std::llround(zahlAusText(f.text(s.feld)) * 100), s.cent) << s.feld;
    // The line edit is compared as well, so the new figure must have reached the screen and not
    // just the fields behind it.
    EXPECT_EQ(lohn->ansicht().element<QLineEdit>("Text14")->text().toStdString(), f.text("Text14"));
    EXPECT_EQ(form.flaeche()->activeSubWindow(), lohn);
    EXPECT_TRUE(meldungen.empty());
}

// A window whose own check fails shows its message; no dialog, no window of the check.
TEST_F(Pruefen, EineFehlgeschlageneFensterpruefungZeigtNurDieMeldungDesFensters) {
    Kindfenster* k = waehle("lohn2", "lohnsteuer2006");
    ASSERT_NE(k, nullptr);
    // Only the period and the wage are given, so the window's own check stops at the missing tax
    // class.
    wende(k->fenster(), "Combo10:Monat");
    wende(k->fenster(), "Text1=3000");
    // A payslip is ready, so a count of 0 below means that the question was never reached.
    abrechnung = abrechnungMit({});
    eintrag()->trigger();
    weiter();
    EXPECT_EQ(gefragt, 0);
    EXPECT_TRUE(fenster().empty());
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen[0].meldung.text, "Bitte wählen Sie eine Steuerklasse");
}

TEST_F(Pruefen, AbbrechenImDialogOeffnetNichts) {
    ASSERT_NE(lohn2006(), nullptr);
    abrechnung.reset();
    eintrag()->trigger();
    weiter();
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(fenster().empty());
}

// Cancelling or closing while it searches: the window goes and its thread with it.
TEST_F(Pruefen, AbbrechenLaesstKeinFensterZurueck) {
    // Pass 0 presses the cancel button, pass 1 closes the window.
    for (int art = 0; art < 2; ++art) {
        ASSERT_NE(lohn2006(), nullptr);
        abrechnung =
            std::vector<Sollwert>{sollwert("Text14", "1")};  // nothing explains it: every triple is searched
        eintrag()->trigger();
        const auto v = fenster();
        // In the second pass this also shows that the window of the first has gone.
        ASSERT_EQ(v.size(), 1u);
        QPointer<Pruefungsfenster> w = v[0];
        // The search may already be over on a fast machine, so the state during it is checked only
        // if it still runs.
        if (w->rechnet()) {
            EXPECT_TRUE(w->abbrechenKnopf()->isVisibleTo(w));
            EXPECT_FALSE(w->druckKnopf()->isEnabled());
        }
        if (art == 0) {
            w->abbrechenKnopf()->click();
        } else {
            w->close();
        }
        // Closing merely schedules the deletion; weiter delivers it, and the pointer turns null
        // once the window is destroyed.
        EXPECT_TRUE(bis([&] {
            weiter();
            return w.isNull();
        }));
        EXPECT_TRUE(meldungen.empty());
    }
}

TEST_F(Pruefen, DruckenGehtDurchDenDruckdialogDesHauptfensters) {
    ASSERT_NE(lohn2006(), nullptr);
    abrechnung = abrechnungMit({"Combo6:8%"});
    Pruefungsfenster* w = pruefe();
    ASSERT_NE(w, nullptr);
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("pruefung.pdf"));
    QWidget* ueber = nullptr;
    // Stands in for the print dialog: returning true counts as accepted, and the output goes to a
    // PDF file. The parent is kept to show that the dialog would open over the window of the
    // check.
    form.druckerwahl = [&](QPrinter& drucker, QWidget* u) {
        ueber = u;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        return true;
    };
    w->druckKnopf()->click();
    EXPECT_EQ(ueber, w);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    EXPECT_TRUE(meldungen.empty());
}

// The dialog: a field per result, a bad amount named and the dialog kept open, nothing given
// likewise; the amounts typed are the payslip.
TEST_F(Pruefen, DialogPrueftVorDemOk) {
    std::vector<Gemeldet> gezeigt;
    // Messages go to this recorder instead of a box that would wait for a click.
    Abrechnungsdialog d(&form, [&](QWidget* u, const Meldung& m) { gezeigt.push_back({u, m}); });
    for (std::string_view feld : abrechnungsfelder()) ASSERT_NE(d.feld(feld), nullptr) << feld;
    d.show();
    d.ok()->click();
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_NE(gezeigt[0].meldung.text.find("mindestens einen Betrag"), std::string::npos);
    EXPECT_TRUE(d.isVisible());
    // One good amount beside a bad one: the good one must not be enough to close the dialog.
    d.feld("Text14")->setText(QStringLiteral("402,00"));
    d.feld("Text22")->setText(QStringLiteral("vierzehn"));
    d.ok()->click();
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_NE(gezeigt[1].meldung.text.find("\"vierzehn\" für Text22"), std::string::npos)
        << gezeigt[1].meldung.text;
    EXPECT_EQ(gezeigt[1].ueber, &d);
    EXPECT_TRUE(d.isVisible());
    // The cursor is put into the field that was refused.
    EXPECT_EQ(d.focusWidget(), d.feld("Text22"));
    // Thousands dot, decimal comma and euro sign are all accepted: this becomes 148471 cents.
    d.feld("Text22")->setText(QStringLiteral("1.484,71 €"));
    d.ok()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const auto s = d.abrechnung();
    // Fields left empty are not part of the payslip, so just the two filled ones come back.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].feld, "Text14");
    EXPECT_EQ(s[0].cent, 40200);
    EXPECT_EQ(s[1].cent, 148471);
}

}  // namespace
}  // namespace quorvel::test
