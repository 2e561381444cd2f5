// The menu "Extras": its entries and when they can be chosen, the table windows with their
// background computation, CSV and print, gross from net written into the wage-tax window, the
// class comparison, the batch run, and the small dialogs worked by keyboard.

#include "app/extras/extras.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <functional>
#include <tuple>

#include "app/extras/dialoge.h"
#include "app/extras/nebenlauf.h"
#include "app/extras/stapel.h"
#include "app/extras/tabellenfenster.h"
#include "auswertung/csv.h"
#include "auswertung/fall.h"
#include "auswertung/stapel.h"
#include "ui/katalog.h"
#include "umgebung.h"

namespace quorvel::test {
namespace {

// The object names in the order the entries stand in the menu. Freigabe::an is indexed alongside
// this array, and position 2 is taken for the batch run, so a reordering here has to be carried
// over to both.
const char* const eintraege[] = {"lohnsteuertabelle", "einkommensteuertabelle", "stapelrechnung",
                                 "bruttoausnetto", "steuerklassenvergleich"};

// The threads of this process that are no Qt thread: std::threads carry the name of the
// process, Qt names its own (its pool draws pictures on "Thread (pooled)").
std::size_t faeden() {
    // The text in comm ends with a newline, which does not matter because both sides of the
    // comparison are read the same way. A thread that ends between the listing and the reading
    // gives an empty name and so does not count.
    const auto name = [](const std::filesystem::path& p) {
        QFile f(QString::fromStdString((p / "comm").string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The main thread is listed under task as well and carries this same name, so the count starts
    // at one, not at zero. Callers therefore compare with a count taken beforehand instead of an
    // absolute number.
    const QByteArray prozess = name("/proc/self");
    std::size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task"))
        n += name(e.path()) == prozess;
    return n;
}

// Waits with the event loop running until `fertig` holds; false after `ms` without.
bool bis(const std::function<bool()>& fertig, int ms = 60000) {
    // The condition is asked before the clock, so one that already holds returns true at once
    // without any event being handled. The limit is checked only between two calls of `fertig` and
    // cannot interrupt a call that blocks.
    QElapsedTimer uhr;
    uhr.start();
    while (!fertig()) {
        if (uhr.elapsed() > ms) return false;
        // Waiting this way handles events, so what a worker thread posts to the window can arrive.
        // A plain sleep would hold up the very thing that is waited for.
        QTest::qWait(5);
    }
    return true;
}

class Extrasmenue : public MitHauptfenster {
protected:
    Extrasmenue() : extras(baueExtras(form)) {
        // Counts the question and keeps its text and proposal before answering. This way a test
        // can also show that the question was not asked at all, as when the check of the window
        // fails first.
        extras.dialoge.spanne = [this](QWidget*, const QString&, const QString& wofuer,
                                       const Spanne& vorschlag) -> std::optional<std::string> {
            ++spanneGefragt;
            gefragtWofuer = wofuer;
            vorgeschlagen = vorschlag;
            return spanne;
        };
        // The answer is the raw text as a user would type it, so text that is no number can be
        // handed in and the code behind the menu has to deal with it.
        extras.dialoge.betrag = [this](QWidget*, const QString& titel, const QString&) {
            betragTitel = titel;
            return betrag;
        };
        // An empty name stands for a cancelled file dialog, both here and for saving.
        extras.dialoge.oeffnen = [this](QWidget*, const QString&, const QString&) { return oeffnen; };
        // Keeps the proposed file name, so that a test can check how it is derived from the title
        // of the table or from the input file.
        extras.dialoge.speichern = [this](QWidget*, const QString&, const QString& v, const QString&) {
            ++speichernGefragt;
            vorschlagDatei = v;
            return speichern;
        };
    }

    void SetUp() override {
        MitHauptfenster::SetUp();
        ASSERT_TRUE(ordner.isValid());
        // The program's settings in the test's own folder, never the user's.
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, datei("einstellungen"));
    }

    QAction* eintrag(const char* name) {
        auto* a = extras.menue()->findChild<QAction*>(QString::fromLatin1(name));
        if (!a) ADD_FAILURE() << "kein Eintrag " << name;
        return a;
    }
    std::vector<Tabellenfenster*> tabellen() const {
        std::vector<Tabellenfenster*> t;
        for (QMdiSubWindow* w : kinder())
            if (auto* f = dynamic_cast<Tabellenfenster*>(w)) t.push_back(f);
        return t;
    }
    // A wage-tax window of 2006 with every list picked (a month, class I, ...).
    Kindfenster* lohn2006(const std::string& lohn = "3000") {
        Kindfenster* k = waehle("lohn2", "lohnsteuer2006");
        if (!k) return nullptr;
        for (const char* e : {"Combo10:Monat", "Combo9:eins", "Combo8:allgemeine", "Combo7:0.0", "Combo6:9%",
                              "Combo11:nein", "Combo12:nein"})
            wende(k->fenster(), e);
        wende(k->fenster(), "Text1=" + lohn);
        return k;
    }
    // A table asked for with `spanne` and computed to its end; its window.
    Tabellenfenster* tabelle(const char* befehl, std::string s) {
        spanne = std::move(s);
        eintrag(befehl)->trigger();
        weiter();
        const auto t = tabellen();
        if (t.size() != 1) {
            ADD_FAILURE() << t.size() << " Tabellenfenster";
            return nullptr;
        }
        QPointer<Tabellenfenster> w = t[0];
        EXPECT_TRUE(bis([&] { return !w || !w->rechnet(); }));
        return w;
    }
    // The wage-tax table of the window's case over `s`, as quorvel-rechner computes it.
    static Texttabelle gerechnet(Kindfenster& k, const Spanne& s) {
        const auto t = lohnsteuertabelle(Fall{findeFensterart(k.kennung()), eingabenVon(k.fenster())}, s);
        return t ? *t : Texttabelle{};
    }
    static std::string zelle(const Tabellenmodell& m, int zeile, int spalte) {
        return m.data(m.index(zeile, spalte), Qt::DisplayRole).toString().toStdString();
    }
    static int spalte(const Tabellenmodell& m, const std::string& kopf) {
        const auto& s = m.tabelle().spalten;
        const auto it = std::find(s.begin(), s.end(), kopf);
        return it == s.end() ? -1 : int(it - s.begin());
    }
    QString datei(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }
    // The main window's print dialog, confirmed into the PDF file `name`; `ueber` gets the
    // window it was shown over.
    QString druckeNach(const char* name, QWidget*& ueber) {
        const QString pdf = datei(name);
        form.druckerwahl = [&ueber, pdf](QPrinter& drucker, QWidget* u) {
            ueber = u;
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(pdf);
            return true;
        };
        return pdf;
    }
    // The run under the progress dialog has ended and its end been handled.
    bool nebenlaufEnde() {
        return bis([&] {
            weiter();
            return extras.nebenlauf() == nullptr;
        });
    }
    static std::string lies(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(fehlt)");
    }

    Extras& extras;
    QTemporaryDir ordner;
    // No value means the dialog was cancelled, which is not the same as an empty or unusable text.
    // Both start out that way, so a test that sets no answer cancels.
    std::optional<std::string> spanne, betrag;
    QString oeffnen, speichern, gefragtWofuer, betragTitel, vorschlagDatei;
    // Starts with values no proposal in these tests has, so a range that was not passed on shows
    // up in the comparison.
    Spanne vorgeschlagen{-1, -1, -1};
    int spanneGefragt = 0, speichernGefragt = 0;
};

TEST_F(Extrasmenue, IstDerFuenfteEintragDerLeisteMitSeinenFuenfBefehlen) {
    const QList<QAction*> oben = form.menuBar()->actions();
    ASSERT_EQ(oben.size(), 5);
    EXPECT_EQ(oben[4]->text(), QStringLiteral("Extras"));
    EXPECT_EQ(oben[4]->menu(), extras.menue());
    // The four designed ones stay as they are.
    EXPECT_EQ(oben[0]->objectName(), QStringLiteral("beenden"));
    EXPECT_EQ(oben[3]->objectName(), QStringLiteral("rente"));
    QStringList texte, namen;
    for (const QAction* a : extras.menue()->actions()) {
        texte << a->text();
        namen << a->objectName();
        EXPECT_FALSE(a->statusTip().isEmpty()) << a->text().toStdString();
    }
    EXPECT_EQ(
        texte,
        (QStringList{QString::fromUtf8("Lohnsteuertabelle …"), QString::fromUtf8("Einkommensteuertabelle …"),
                     QString::fromUtf8("Stapelrechnung …"), QString::fromUtf8("Brutto aus Netto …"),
                     QString::fromUtf8("Steuerklassenvergleich …"), QString::fromUtf8("Rechenweg …"),
                     QString::fromUtf8("Lohnabrechnung prüfen …")}));
    QStringList erwartet;
    for (const char* e : eintraege) erwartet << QString::fromLatin1(e);
    erwartet << QStringLiteral("rechenweg") << QStringLiteral("lohnabrechnungpruefen");
    EXPECT_EQ(namen, erwartet);
}

// Which entries can be chosen in front of which window.
struct Freigabe {
    const char* menue;  // the window in front; nullptr: the notice
    const char* kennung;
    std::array<bool, 5> an;  // as the entries are ordered
};

// Runs the same check once for each row of the table further down, with a fresh main window for
// each.
class Freigaben : public Extrasmenue, public testing::WithParamInterface<Freigabe> {};

TEST_P(Freigaben, FolgenDemAktivenFenster) {
    const Freigabe& f = GetParam();
    if (f.menue) {
        ASSERT_NE(waehle(f.menue, f.kennung), nullptr);
    }
    // Both arrays are walked with the same index. For the wage-tax window of 2006, for example,
    // index 1 is the income-tax table and is expected to be off, while the other four are on.
    for (std::size_t i = 0; i < std::size(eintraege); ++i)
        EXPECT_EQ(eintrag(eintraege[i])->isEnabled(), f.an[i]) << eintraege[i];
    // Closing the window brings the notice back to the front, and with it the notice's state.
    if (f.menue) {
        // The window is fetched again by its identifier, because the result of opening it was only
        // checked and not kept. The entries follow the change of the active window, so the events
        // have to run before they are looked at.
        form.geladen(f.kennung)->close();
        weiter();
        for (std::size_t i = 0; i < std::size(eintraege); ++i)
            EXPECT_EQ(eintrag(eintraege[i])->isEnabled(), i == 2) << eintraege[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    JedesFenster, Freigaben,
    testing::Values(Freigabe{nullptr, "auswahl", {false, false, true, false, false}},
                    Freigabe{"ekstb", "einkommensteuer", {false, true, true, false, false}},
                    Freigabe{"lohn", "lohnsteuer2004", {true, false, true, true, true}},
                    Freigabe{"lohn1", "lohnsteuer2005", {true, false, true, true, true}},
                    Freigabe{"lohn2", "lohnsteuer2006", {true, false, true, true, true}},
                    Freigabe{"rente", "rente", {false, false, true, false, false}}),
    [](const testing::TestParamInfo<Freigabe>& i) { return std::string(i.param.kennung); });

TEST_F(Extrasmenue, LohnsteuertabelleZeigtDieZahlenDesFenstersInEinemMaximiertenFenster) {
    Kindfenster* lohn = lohn2006();
    ASSERT_NE(lohn, nullptr);
    // Both ends belong to the range: from 2000 to 2010 in steps of 1 gives (2010 - 2000) / 1 + 1 =
    // 11 rows, and row 5 is the wage of 2005 that is compared below.
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "2000:2010:1");
    ASSERT_NE(w, nullptr);
    // The range was asked with the period's default.
    EXPECT_EQ(spanneGefragt, 1);
    EXPECT_EQ(vorgeschlagen.von, 0);
    EXPECT_EQ(vorgeschlagen.bis, 10000);
    EXPECT_EQ(vorgeschlagen.schritt, 1);
    EXPECT_TRUE(gefragtWofuer.contains(QStringLiteral("je Monat"))) << gefragtWofuer.toStdString();

    EXPECT_TRUE(w->fertig());
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(form.flaeche()->activeSubWindow(), w);
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lohnsteuertabelle 2006"));
    EXPECT_EQ(w->ueberschrift()->text(), QStringLiteral("Lohnsteuertabelle 2006"));
    EXPECT_TRUE(w->kopfzeilen().contains(QStringLiteral("Berechnungszeitraum: Monat")))
        << w->kopfzeilen().join(u'|').toStdString();
    EXPECT_TRUE(w->kopfzeilen().contains(QStringLiteral("Kirchensteuer: 9%")))
        << w->kopfzeilen().join(u'|').toStdString();
    // Every input of the window but the wage and the class.
    EXPECT_EQ(w->kopfzeilen().size(), 12);
    EXPECT_FALSE(w->fortschritt()->isVisible());
    EXPECT_TRUE(w->csvKnopf()->isEnabled());
    EXPECT_TRUE(w->druckKnopf()->isEnabled());

    const Tabellenmodell& m = w->modell();
    ASSERT_EQ(m.rowCount(), 11);
    // One column for the wage and three for each of the six classes: 1 + 6 * 3 = 19. Class III is
    // the third group, so its wage tax stands at 1 + 2 * 3 = 7, which the heading check below
    // uses.
    ASSERT_EQ(m.columnCount(), 19);
    EXPECT_EQ(w->ansicht()->model(), &m);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Lohn"));
    EXPECT_EQ(m.headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("LSt III"));
    EXPECT_TRUE(w->ansicht()->horizontalHeader()->isVisible());
    EXPECT_EQ(zelle(m, 0, 0), "2000,00");
    EXPECT_EQ(zelle(m, 10, 0), "2010,00");

    // The figures are the window's own: 2005 € in class III, and in class VI.
    for (const auto& [klasse, kopf] :
         {std::pair{"drei", "LSt III"}, {"sechs", "LSt VI"}, {"eins", "KiSt I"}}) {
        // The calculator is worked behind the table, and the finished table keeps its figures
        // meanwhile. Class and wage are set anew in each round, so every comparison starts from
        // the same wage text.
        Fenster& f = lohn->fenster();
        wende(f, std::string("Combo9:") + klasse);
        wende(f, "Text1=2005");
        f.klick(f.berechnenKnopf());
        // The church tax is read from another result field than the wage tax, so the field is
        // chosen by the start of the heading.
        const std::string feld = std::string(kopf).starts_with("KiSt") ? "Text16" : "Text14";
        EXPECT_EQ(zelle(m, 5, spalte(m, kopf)), csvBetrag(f.felder().text(feld))) << kopf;
    }
    // Makes sure the comparisons above can tell the classes apart. If both columns held the same
    // figure, a mix-up of classes would go unnoticed.
    EXPECT_NE(zelle(m, 5, spalte(m, "LSt III")), zelle(m, 5, spalte(m, "LSt VI")));
    EXPECT_TRUE(meldungen.empty());

    // Closing it uncovers the calculator, maximised as it was.
    w->schliessenKnopf()->click();
    weiter();
    EXPECT_TRUE(tabellen().empty());
    EXPECT_EQ(form.flaeche()->activeSubWindow(), lohn);
    EXPECT_TRUE(lohn->isMaximized());
}

TEST_F(Extrasmenue, DasTabellenfensterGehtMitDerTastatur) {
    ASSERT_NE(lohn2006(), nullptr);
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "2000:2003:1");
    ASSERT_NE(w, nullptr);
    form.activateWindow();
    // Keyboard focus exists only in an active window. Without it focusWidget() could be null, and
    // the key presses below would have no target.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(w->ansicht()->accessibleName(), QStringLiteral("Lohnsteuertabelle 2006"));
    EXPECT_TRUE(w->ansicht()->accessibleDescription().contains(QStringLiteral("Berechnungszeitraum")));
    EXPECT_EQ(w->csvKnopf()->text(), QString::fromUtf8("Als CSV speichern …"));
    EXPECT_EQ(w->druckKnopf()->text(), QStringLiteral("drucken"));
    EXPECT_EQ(w->schliessenKnopf()->text(), QString::fromUtf8("schließen"));
    // The table has the focus and its first cell is current; the arrows move in it, Tab goes
    // on to the buttons.
    EXPECT_EQ(QApplication::focusWidget(), w->ansicht());
    EXPECT_EQ(w->ansicht()->currentIndex(), w->ansicht()->model()->index(0, 0));
    QTest::keyClick(w->ansicht(), Qt::Key_Down);
    EXPECT_EQ(w->ansicht()->currentIndex(), w->ansicht()->model()->index(1, 0));
    EXPECT_EQ(QApplication::focusWidget(), w->ansicht());
    // Each Tab is sent to whatever has the focus at that moment, so one wrong step also shows in
    // the steps after it.
    for (QWidget* naechstes :
         std::initializer_list<QWidget*>{w->csvKnopf(), w->druckKnopf(), w->schliessenKnopf()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), naechstes) << naechstes->objectName().toStdString();
    }
    // Enter presses the button with the focus, as Space does.
    int gedruckt = 0;
    // Counts the request and then cancels it, so three presses can be told apart without printing
    // anything.
    form.druckerwahl = [&](QPrinter&, QWidget*) { return ++gedruckt, false; };
    w->druckKnopf()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->druckKnopf(), Qt::Key_Return);
    QTest::keyClick(w->druckKnopf(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w->druckKnopf(), Qt::Key_Space);
    EXPECT_EQ(gedruckt, 3);
    // Taken before the close, as only a guarded pointer can show afterwards that the window was
    // deleted and not merely hidden.
    QPointer<Tabellenfenster> fenster(w);
    QTest::keyClick(w->schliessenKnopf(), Qt::Key_Return);
    weiter();
    EXPECT_TRUE(fenster.isNull());
}

TEST_F(Extrasmenue, EinkommensteuertabelleRechnetBeideTarifeMitDemKirchensteuersatz) {
    Kindfenster* est = waehle("ekstb", "einkommensteuer");
    ASSERT_NE(est, nullptr);
    // The range gives three rows: 40000, 40050 and 40100. Row 1 is the middle one, and only its
    // first five characters are compared, so the way decimals are written does not matter here.
    Tabellenfenster* w = tabelle("einkommensteuertabelle", "40000:40100:50");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(gefragtWofuer.contains(QStringLiteral("Einkommen")), true);
    const Tabellenmodell& m = w->modell();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.tabelle().spalten.front(), "zvE");
    EXPECT_EQ(zelle(m, 1, 0).substr(0, 5), "40050");
    // Shows that two tariffs were really computed and that one column is not a copy of the other.
    EXPECT_NE(zelle(m, 1, spalte(m, "ESt Grund")), zelle(m, 1, spalte(m, "ESt Splitting")));
    EXPECT_FALSE(w->kopfzeilen().isEmpty());
}

TEST_F(Extrasmenue, EineFehlgeschlageneFensterpruefungZeigtDieMeldungDesFenstersUndKeineTabelle) {
    Kindfenster* lohn = waehle("lohn2", "lohnsteuer2006");  // no list picked
    ASSERT_NE(lohn, nullptr);
    wende(lohn->fenster(), "Text1=2000");
    spanne = "0:100:1";
    eintrag("lohnsteuertabelle")->trigger();
    weiter();
    EXPECT_TRUE(tabellen().empty());
    // The window is checked before the range is asked for, so nobody has to answer a dialog for a
    // table that cannot be computed.
    EXPECT_EQ(spanneGefragt, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    // The same message, over the same window, as its own "berechnen" shows first.
    lohn->fenster().klick(lohn->fenster().berechnenKnopf());
    ASSERT_GE(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].meldung.text, meldungen[1].meldung.text);
    EXPECT_EQ(meldungen[0].meldung.titel, meldungen[1].meldung.titel);
    EXPECT_EQ(meldungen[0].meldung.symbol, meldungen[1].meldung.symbol);
    EXPECT_EQ(meldungen[0].ueber, meldungen[1].ueber);
    EXPECT_NE(meldungen[0].meldung.text.find("Berechnungszeitraum"), std::string::npos)
        << meldungen[0].meldung.text;
}

// In the dialog's words: its fields "Von", "Bis", "Schritt", not the command line's.
TEST_F(Extrasmenue, EineUngueltigeSpanneNenntDasFeldDesDialogs) {
    ASSERT_NE(lohn2006(), nullptr);
    for (const auto& [s, schuldig] : {std::pair{"0:abc:1", "Bei >Bis< ist \"abc\" keine Zahl"},
                                      {"100:0:1", ">Bis< (0) liegt unter >Von< (100)"},
                                      {"0:10:0", ">Schritt< muss größer als 0 sein (\"0\")"},
                                      {"-1:10:1", ">Von< darf nicht negativ sein (\"-1\")"},
                                      {"0:-10:1", ">Bis< darf nicht negativ sein (\"-10\")"},
                                      {"0:100000000:1", "mehr als 10.000.000 Zeilen"},
                                      {"0:10", "\"0:10\""}}) {
        meldungen.clear();
        spanne = s;
        eintrag("lohnsteuertabelle")->trigger();
        weiter();
        EXPECT_TRUE(tabellen().empty()) << s;
        ASSERT_EQ(meldungen.size(), 1u) << s;
        const Meldung& m = meldungen[0].meldung;
        EXPECT_EQ(m.symbol, symbolFehler);
        EXPECT_EQ(m.titel, "Lohnsteuertabelle");
        EXPECT_NE(m.text.find(schuldig), std::string::npos) << m.text;
        for (const char* wort : {"VON", "BIS", "SCHRITT"})
            EXPECT_EQ(m.text.find(wort), std::string::npos) << m.text;
    }
    meldungen.clear();
    spanne.reset();  // cancelled
    eintrag("lohnsteuertabelle")->trigger();
    weiter();
    EXPECT_TRUE(tabellen().empty());
    EXPECT_TRUE(meldungen.empty());
}

// Negative wages are refused by the Extras, naming the dialog's field; nothing is computed and
// the calculator keeps its figures. (The calculator windows themselves take what they take.)
TEST_F(Extrasmenue, NegativeBetraegeWerdenMitDemFeldDesDialogsAbgelehnt) {
    Kindfenster* lohn = lohn2006("3000");
    ASSERT_NE(lohn, nullptr);
    const std::string netto = lohn->fenster().felder().text("Text22");
    for (const auto& [befehl, wert, feld] :
         {std::tuple{"bruttoausnetto", "-100", ">Gewünschter Nettolohn je Monat in €<"},
          std::tuple{"steuerklassenvergleich", "-500", ">Arbeitslohn des Ehepartners je Monat in €<"}}) {
        meldungen.clear();
        betrag = wert;
        eintrag(befehl)->trigger();
        EXPECT_EQ(extras.nebenlauf(), nullptr) << befehl;
        weiter();
        ASSERT_EQ(meldungen.size(), 1u) << befehl;
        EXPECT_NE(
            meldungen[0].meldung.text.find(std::string(feld) + " darf nicht negativ sein (\"" + wert + "\")"),
            std::string::npos)
            << meldungen[0].meldung.text;
        EXPECT_EQ(meldungen[0].meldung.symbol, symbolFehler);
        EXPECT_TRUE(tabellen().empty());
        EXPECT_EQ(lohn->fenster().felder().text("Text1"), "3000");
        EXPECT_EQ(lohn->fenster().felder().text("Text22"), netto);
    }
}

// The three ways to stop a long table: its button and Escape keep the rows computed, marked as
// incomplete, with the window; closing the window ends both. No thread stays.
class Abbrechen : public Extrasmenue, public testing::WithParamInterface<int> {};

TEST_P(Abbrechen, BehaeltDieZeilenUndLaesstKeinenFaden) {
    Kindfenster* lohn = lohn2006();
    ASSERT_NE(lohn, nullptr);
    const std::size_t vorher = faeden();
    spanne = "0:10000:0,1";  // 100.001 rows, far more than the time the test takes to stop them
    eintrag("lohnsteuertabelle")->trigger();
    const auto t = tabellen();
    ASSERT_EQ(t.size(), 1u);
    QPointer<Tabellenfenster> w = t[0];
    EXPECT_TRUE(w->rechnet());
    EXPECT_GT(faeden(), vorher);
    EXPECT_TRUE(w->fortschritt()->isVisible());
    EXPECT_TRUE(w->abbrechenKnopf()->isVisible());
    EXPECT_FALSE(w->csvKnopf()->isEnabled());
    EXPECT_FALSE(w->druckKnopf()->isEnabled());
    // Some rows first, so that there are rows to keep.
    ASSERT_TRUE(bis([&] { return w->modell().rowCount() >= 64; }));
    switch (GetParam()) {
        case 0:
            w->abbrechenKnopf()->click();
            break;
        case 1:
            QTest::keyClick(w->ansicht(), Qt::Key_Escape);
            break;
        default:
            w->close();
            break;
    }
    if (GetParam() == 2) {
        EXPECT_TRUE(bis([&] {
            weiter();
            return w.isNull();
        }));
        EXPECT_TRUE(tabellen().empty());
    } else {
        ASSERT_TRUE(bis([&] {
            weiter();
            return w && !w->rechnet();
        }));
        EXPECT_TRUE(w->abgebrochen());
        EXPECT_FALSE(w->fertig());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lohnsteuertabelle 2006 (unvollständig)"));
        const int n = w->modell().rowCount();
        EXPECT_GE(n, 64);
        EXPECT_LT(n, 100001);
        const std::string vermerk = Tabellenfenster::unvollstaendig(std::size_t(n), 100001);
        EXPECT_TRUE(vermerk.ends_with(" von 100.001 Zeilen")) << vermerk;
        EXPECT_EQ(w->modell().tabelle().fuss.back(), vermerk);
        EXPECT_TRUE(w->fuss()->isVisible());
        EXPECT_TRUE(w->fuss()->text().contains(qtext(vermerk))) << w->fuss()->text().toStdString();
        EXPECT_FALSE(w->fortschritt()->isVisible());
        // Saved with the mark as its last line; printed with it under the rows.
        EXPECT_TRUE(w->csvKnopf()->isEnabled());
        EXPECT_TRUE(w->druckKnopf()->isEnabled());
        speichern = datei("teil.csv");
        w->csvKnopf()->click();
        const std::string csv = lies(speichern);
        EXPECT_TRUE(csv.ends_with("\r\n" + vermerk + "\r\n"))
            << csv.substr(csv.size() - std::min<std::size_t>(200, csv.size()));
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), n + 2);
        // The rows kept are those computed, each in its place.
        const Spanne ganz{0, 10000, 0.1};
        EXPECT_EQ(csv, csvTabelle(gerechnet(*lohn, Spanne{0, ganz.wert(std::size_t(n) - 1), 0.1})) +
                           csvZeile({vermerk}));
        // Escape once more does nothing.
        QTest::keyClick(w->ansicht(), Qt::Key_Escape);
        weiter();
        EXPECT_FALSE(w.isNull());
        w->close();
        weiter();
    }
    // A joined thread may stay listed a moment after it has ended.
    EXPECT_TRUE(bis([&] { return faeden() == vorher; }, 5000)) << faeden() << " statt " << vorher;
    EXPECT_TRUE(meldungen.empty());
}

INSTANTIATE_TEST_SUITE_P(
    KnopfEscapeSchliessen, Abbrechen, testing::Values(0, 1, 2), [](const testing::TestParamInfo<int>& i) {
        return std::string(i.param == 0 ? "Knopf" : i.param == 1 ? "Escape" : "Schliessen");
    });

// The window's own course with a computation the test holds: the first screen first, then the
// rest in pieces below the rows already shown, with their progress.
TEST_F(Extrasmenue, DerErsteSchirmKommtZuerstUndDerRestFolgtDarunter) {
    std::atomic<int> freigegeben{1};
    std::atomic<int> aufrufe{0};
    auto rechnung = [&](const Spanne& s, const Laufart& lauf) -> std::optional<Texttabelle> {
        const int nummer = ++aufrufe;
        Texttabelle t{"Tabelle", {"Kopfzeile"}, {"Lohn", "LSt"}, {}, {}};
        while (nummer > freigegeben && !lauf.abbruch->load()) std::this_thread::yield();
        if (lauf.abbruch->load()) return std::nullopt;
        for (std::size_t i = 0; i < s.zeilen(); ++i) t.zeilen.push_back({zahlText(s.wert(i)), "0"});
        return t;
    };
    auto* w = new Tabellenfenster(extras, QStringLiteral("Probe"), true);
    QPointer<Tabellenfenster> fenster(w);
    w->rechne(rechnung, Spanne{0, 9999, 1}, {});
    extras.oeffne(w);
    ASSERT_TRUE(bis([&] { return w->modell().rowCount() == 64 && aufrufe == 2; }));
    EXPECT_TRUE(w->rechnet());
    EXPECT_FALSE(w->fertig());
    EXPECT_EQ(w->kopfzeilen(), QStringList{QStringLiteral("Kopfzeile")});
    EXPECT_EQ(zelle(w->modell(), 63, 0), "63");
    // The user scrolls in the first screen; the rest must not move it.
    w->ansicht()->scrollTo(w->modell().index(40, 0), QAbstractItemView::PositionAtTop);
    const int oben = w->ansicht()->rowAt(0);
    EXPECT_GT(oben, 0);

    // The next piece: a hundredth of the rows, and the progress with it.
    freigegeben = 2;
    ASSERT_TRUE(bis([&] { return w->modell().rowCount() == 164 && aufrufe == 3; }));
    EXPECT_EQ(zelle(w->modell(), 163, 0), "163");
    EXPECT_TRUE(bis([&] { return w->fortschritt()->value() == 16; }));
    freigegeben = 1000;
    ASSERT_TRUE(bis([&] { return !w->rechnet(); }));
    EXPECT_TRUE(w->fertig());
    EXPECT_FALSE(w->abgebrochen());
    EXPECT_EQ(w->modell().rowCount(), 10000);
    EXPECT_EQ(zelle(w->modell(), 9999, 0), "9999");
    for (int i : {0, 64, 5000, 9999}) EXPECT_EQ(zelle(w->modell(), i, 0), std::to_string(i));
    EXPECT_EQ(w->ansicht()->rowAt(0), oben);
    EXPECT_FALSE(w->fortschritt()->isVisible());
    EXPECT_TRUE(w->csvKnopf()->isEnabled());
    EXPECT_TRUE(w->modell().tabelle().fuss.empty());
    w->close();
    weiter();
    EXPECT_TRUE(fenster.isNull());
}

// The rows that come later are wider than the first screen's: every column fits its widest
// text of the whole table.
TEST_F(Extrasmenue, DieSpaltenPassenZumBreitestenWertDerGanzenTabelle) {
    ASSERT_NE(lohn2006(), nullptr);
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "0:1000000:10000");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->fertig());
    const Tabellenmodell& m = w->modell();
    ASSERT_EQ(m.rowCount(), 101);
    EXPECT_EQ(zelle(m, 100, 0), "1000000,00");
    const QFontMetrics masse(w->ansicht()->font());
    for (int s = 0; s < m.columnCount(); ++s) {
        int breitester = 0;
        for (int z = 0; z < m.rowCount(); ++z)
            breitester =
                std::max(breitester, masse.horizontalAdvance(QString::fromStdString(zelle(m, z, s))));
        EXPECT_GT(w->ansicht()->columnWidth(s), breitester) << m.tabelle().spalten[std::size_t(s)];
    }
}

// The rows of a table as tab-separated lines, as Ctrl+C copies them.
std::string tabGetrennt(const std::vector<std::vector<std::string>>& zeilen, std::size_t von,
                        std::size_t bis) {
    std::string text;
    for (std::size_t i = von; i < bis; ++i) {
        for (std::size_t s = 0; s < zeilen[i].size(); ++s) text += (s ? "\t" : "") + zeilen[i][s];
        text += '\n';
    }
    return text;
}

// A table of many blocks of rows, most of them kept out of memory, shows every row as computed,
// wherever the view goes; it is saved, copied and printed from the stored rows.
TEST_F(Extrasmenue, EineLangeTabelleZeigtJedeZeileWieSieGerechnetIst) {
    Kindfenster* lohn = lohn2006();
    ASSERT_NE(lohn, nullptr);
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "0:10000:1");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->fertig());
    const Texttabelle soll = gerechnet(*lohn, Spanne{0, 10000, 1});
    ASSERT_EQ(soll.zeilen.size(), 10001u);
    const Tabellenmodell& m = w->modell();
    ASSERT_EQ(m.rowCount(), 10001);
    ASSERT_EQ(m.tabelle().spalten, soll.spalten);
    int falsch = 0;
    for (int z = 0; z < m.rowCount(); ++z)
        for (int s = 0; s < m.columnCount(); ++s)
            if (zelle(m, z, s) != soll.zeilen[std::size_t(z)][std::size_t(s)] && ++falsch < 5)
                ADD_FAILURE() << "Zeile " << z << " Spalte " << s << ": " << zelle(m, z, s);
    EXPECT_EQ(falsch, 0);
    // Back and forth across the blocks, as a user jumps.
    for (int z : {10000, 0, 9999, 4096, 4095, 1024, 1023, 5000, 10000})
        EXPECT_EQ(m.zeile(z), soll.zeilen[std::size_t(z)]) << z;
    EXPECT_TRUE(m.zeile(10001).empty());
    EXPECT_TRUE(m.zeile(-1).empty());

    // Ctrl+End: the last row is in view, with its figures.
    QTableView* v = w->ansicht();
    QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
    weiter();
    EXPECT_EQ(v->currentIndex().row(), 10000);
    EXPECT_TRUE(v->viewport()->rect().intersects(v->visualRect(v->currentIndex())));
    const int oben = v->rowAt(0);
    ASSERT_GT(oben, 9900);
    const QModelIndex links = v->indexAt(QPoint(1, 1));
    ASSERT_TRUE(links.isValid());
    EXPECT_EQ(links.data().toString().toStdString(),
              soll.zeilen[std::size_t(links.row())][std::size_t(links.column())]);

    // Saved as quorvel-rechner writes it.
    speichern = datei("lang.csv");
    w->csvKnopf()->click();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(lies(speichern), csvTabelle(soll));

    // Ctrl+C: the selected rows, each once, in order; without a selection the current cell.
    v->selectionModel()->select(QItemSelection(m.index(1000, 0), m.index(5000, 0)),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    v->selectionModel()->select(QItemSelection(m.index(9000, 0), m.index(9001, 0)),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    v->selectionModel()->select(QItemSelection(m.index(4000, 0), m.index(6000, 0)),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              tabGetrennt(soll.zeilen, 1000, 6001) + tabGetrennt(soll.zeilen, 9000, 9002));
    v->clearSelection();
    v->selectionModel()->setCurrentIndex(m.index(7000, 4), QItemSelectionModel::NoUpdate);
    QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), soll.zeilen[7000][4]);

    // Printed from the stored rows in the background: every page of the table.
    QWidget* ueber = nullptr;
    const QString pdf = druckeNach("lang.pdf", ueber);
    w->druckKnopf()->click();
    ASSERT_TRUE(nebenlaufEnde());
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    const QString inhalt = QString::fromLatin1(QByteArray::fromStdString(lies(pdf)));
    EXPECT_GT(inhalt.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 200);
}

// More rows than a clipboard should take: refused with a message, the clipboard as it was;
// the largest selection allowed is copied whole.
TEST_F(Extrasmenue, EineRiesigeAuswahlWirdNichtKopiert) {
    auto* w = new Tabellenfenster(extras, QStringLiteral("Probe"), true);
    const QPointer<Tabellenfenster> fenster(w);
    w->rechne(
        [](const Spanne& s, const Laufart&) -> std::optional<Texttabelle> {
            Texttabelle t{"Probe", {}, {"Lohn", "LSt"}, {}, {}};
            for (std::size_t i = 0; i < s.zeilen(); ++i) t.zeilen.push_back({zahlText(s.wert(i)), "1"});
            return t;
        },
        Spanne{0, double(Tabellenfenster::hoechstensKopiert), 1}, {});
    extras.oeffne(w);
    ASSERT_TRUE(bis([&] { return !w->rechnet(); }));
    const int n = int(Tabellenfenster::hoechstensKopiert);
    ASSERT_EQ(w->modell().rowCount(), n + 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    QTest::keyClick(w->ansicht(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->ansicht(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].meldung.text.find("100.001 Zeilen"), std::string::npos)
        << meldungen[0].meldung.text;
    EXPECT_NE(meldungen[0].meldung.text.find("Als CSV speichern"), std::string::npos)
        << meldungen[0].meldung.text;

    w->ansicht()->selectionModel()->select(QItemSelection(w->modell().index(1, 0), w->modell().index(n, 0)),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::keyClick(w->ansicht(), Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_EQ(text.count(u'\n'), n);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1\t1\n2\t1\n"))) << text.left(20).toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n100000\t1\n")));
    EXPECT_EQ(meldungen.size(), 1u);
    w->close();
    weiter();
}

// A table too long to be saved while the window waits is saved on a thread of its own under a
// progress dialog, the same text as csvTabelle's.
TEST_F(Extrasmenue, EineLangeTabelleWirdImHintergrundGespeichert) {
    const auto rechnung = [](const Spanne& s, const Laufart&) -> std::optional<Texttabelle> {
        Texttabelle t{"Probe", {}, {"Lohn", "LSt"}, {}, {}};
        for (std::size_t i = 0; i < s.zeilen(); ++i) t.zeilen.push_back({zahlText(s.wert(i)), "1"});
        return t;
    };
    const Spanne ganz{0, 250'000, 1};
    auto* w = new Tabellenfenster(extras, QStringLiteral("Probe"), true);
    w->rechne(rechnung, ganz, {});
    extras.oeffne(w);
    ASSERT_TRUE(bis([&] { return !w->rechnet(); }));
    ASSERT_EQ(w->modell().rowCount(), 250'001);
    speichern = datei("lang.csv");
    w->csvKnopf()->click();
    ASSERT_NE(extras.nebenlauf(), nullptr);
    ASSERT_TRUE(nebenlaufEnde());
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    EXPECT_EQ(lies(speichern), csvTabelle(*rechnung(ganz, {})));
    w->close();
    weiter();
}

TEST_F(Extrasmenue, EinFehlerMittenInDerTabelleWirdGemeldetUndSchliesstDasFenster) {
    auto* w = new Tabellenfenster(extras, QStringLiteral("Probe"), true);
    QPointer<Tabellenfenster> fenster(w);
    w->rechne(
        [](const Spanne&, const Laufart&) -> std::optional<Texttabelle> {
            // Thrown inside the computation. The window catches it and passes it to the handler
            // below as an exception_ptr, so the message is shown by the handler and not from
            // within the computation.
            throw Fallfehler(Meldung{"zu groß", symbolFehler, "Quorvel"});
        },
        Spanne{0, 10, 1}, [this](std::exception_ptr f) { extras.meldeFehler(f, nullptr); });
    extras.oeffne(w);
    ASSERT_TRUE(bis([&] {
        weiter();
        return fenster.isNull();
    }));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].meldung.text, "zu groß");
    // The handler passes no window, and the message then appears over the main window. The table
    // window would be no use as a parent, since it is about to close.
    EXPECT_EQ(meldungen[0].ueber, &form);
}

TEST_F(Extrasmenue, AlsCsvSpeichernSchreibtDieTabelleDurchDieDateiroutine) {
    Kindfenster* lohn = lohn2006();
    ASSERT_NE(lohn, nullptr);
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "2000:2003:1");
    ASSERT_NE(w, nullptr);
    speichern = datei("tabelle.csv");
    w->csvKnopf()->click();
    EXPECT_EQ(speichernGefragt, 1);
    EXPECT_TRUE(vorschlagDatei.endsWith(QStringLiteral("Lohnsteuertabelle-2006.csv")))
        << vorschlagDatei.toStdString();
    const std::string inhalt = lies(speichern);
    EXPECT_EQ(inhalt, csvTabelle(gerechnet(*lohn, Spanne{2000, 2003, 1})));
    EXPECT_EQ(inhalt.substr(0, 15), "Lohn;LSt I;SolZ");
    EXPECT_NE(inhalt.find("\r\n2003,00;"), std::string::npos);
    EXPECT_TRUE(meldungen.empty());

    // Cancelled: nothing written. A folder that is not there: the reason, the old file kept.
    speichern.clear();
    w->csvKnopf()->click();
    EXPECT_EQ(speichernGefragt, 2);
    speichern = datei("fehlt/tabelle.csv");
    w->csvKnopf()->click();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].meldung.text.find("fehlt/tabelle.csv"), std::string::npos)
        << meldungen[0].meldung.text;
    EXPECT_EQ(meldungen[0].meldung.symbol, symbolFehler);
    EXPECT_EQ(lies(datei("tabelle.csv")), inhalt);
}

// A long table prints on a thread of its own under a progress dialog; the printer dialog
// still comes on the GUI thread, over the table's window.
TEST_F(Extrasmenue, EinLangerDruckLaeuftImHintergrund) {
    ASSERT_NE(lohn2006(), nullptr);
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "2000:2600:1");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->modell().rowCount(), 601);
    QWidget* ueber = nullptr;
    const QString pdf = druckeNach("lang.pdf", ueber);
    const auto wahl = form.druckerwahl;
    bool imGuiFaden = false;
    form.druckerwahl = [&](QPrinter& p, QWidget* u) {
        imGuiFaden = QThread::currentThread() == QCoreApplication::instance()->thread();
        return wahl(p, u);
    };
    w->druckKnopf()->click();
    ASSERT_NE(extras.nebenlauf(), nullptr);
    EXPECT_TRUE(extras.nebenlauf()->dialog()->isVisible());
    EXPECT_TRUE(extras.nebenlauf()->dialog()->abbrechenKnopf()->isVisible());
    ASSERT_TRUE(nebenlaufEnde());
    EXPECT_TRUE(imGuiFaden);
    EXPECT_EQ(ueber, w);
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    const QString inhalt = QString::fromLatin1(QByteArray::fromStdString(lies(pdf)));
    EXPECT_TRUE(inhalt.startsWith(QStringLiteral("%PDF-")));
    EXPECT_GT(inhalt.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 5);

    // Escape stops it before the next page: the file chosen in the dialog is not written. The
    // pages wait for the printer dialog, which the GUI thread shows only once the key is in.
    const QString abgebrochen = druckeNach("abgebrochen.pdf", ueber);
    w->druckKnopf()->click();
    ASSERT_NE(extras.nebenlauf(), nullptr);
    QTest::keyClick(extras.nebenlauf()->dialog(), Qt::Key_Escape);
    ASSERT_TRUE(nebenlaufEnde());
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    EXPECT_FALSE(QFile::exists(abgebrochen));
}

// The save dialog starts in the folder last used, kept in the program's settings for the next
// run; a folder that has gone gives the home folder again.
TEST_F(Extrasmenue, DerSpeicherdialogBeginntImZuletztBenutztenOrdner) {
    ASSERT_NE(lohn2006(), nullptr);
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "2000:2003:1");
    ASSERT_NE(w, nullptr);
    speichern.clear();
    w->csvKnopf()->click();
    EXPECT_EQ(vorschlagDatei, QDir::home().filePath(QStringLiteral("Lohnsteuertabelle-2006.csv")));
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("ablage")));
    speichern = datei("ablage/meine.csv");
    w->csvKnopf()->click();
    ASSERT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    w->csvKnopf()->click();
    EXPECT_EQ(vorschlagDatei, datei("ablage/Lohnsteuertabelle-2006.csv"));
    // Kept on disk, where the next run reads it.
    EXPECT_NE(lies(datei("einstellungen/Quorvel/Quorvel.conf")).find(datei("ablage").toStdString()),
              std::string::npos)
        << lies(datei("einstellungen/Quorvel/Quorvel.conf"));
    ASSERT_TRUE(QDir(datei("ablage")).removeRecursively());
    w->csvKnopf()->click();
    EXPECT_EQ(vorschlagDatei, QDir::home().filePath(QStringLiteral("Lohnsteuertabelle-2006.csv")));
}

// The main window where the last run left it, when the program asks for it; else (tests,
// pictures) in its designed size and place.
TEST_F(Extrasmenue, DasHauptfensterBehaeltGroesseUndOrt) {
    const QRect gemerkt(40, 30, 620, 470);
    {
        MDIForm1 erster;
        erster.lageMerken = true;
        erster.start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&erster));
        weiter();
        erster.setGeometry(gemerkt);
        weiter();
        erster.close();
    }
    MDIForm1 zweiter;
    zweiter.lageMerken = true;
    zweiter.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zweiter));
    weiter();
    EXPECT_EQ(zweiter.geometry(), gemerkt);
    MDIForm1 ohne;
    ohne.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ohne));
    weiter();
    EXPECT_EQ(ohne.size(), form.size());
    EXPECT_NE(ohne.geometry(), gemerkt);
}

TEST_F(Extrasmenue, DruckenGehtDurchDenDruckdialogDesHauptfensters) {
    ASSERT_NE(lohn2006(), nullptr);
    Tabellenfenster* w = tabelle("lohnsteuertabelle", "2000:2003:1");
    ASSERT_NE(w, nullptr);
    QWidget* ueber = nullptr;
    const QString pdf = druckeNach("tabelle.pdf", ueber);
    w->druckKnopf()->click();
    // The dialog belongs over the table window whose button was pressed, not over the main window,
    // although the main window supplies it.
    EXPECT_EQ(ueber, w);
    EXPECT_EQ(lies(pdf).substr(0, 5), "%PDF-");
}

TEST_F(Extrasmenue, BruttoAusNettoSchreibtDenLohnInsFensterUndRechnet) {
    Kindfenster* lohn = lohn2006("100");
    ASSERT_NE(lohn, nullptr);
    betrag = "2000";
    eintrag("bruttoausnetto")->trigger();
    // Off the GUI thread: the command has returned, the search goes on under its dialog.
    ASSERT_NE(extras.nebenlauf(), nullptr);
    ASSERT_NE(extras.nebenlauf()->dialog(), nullptr);
    EXPECT_TRUE(extras.nebenlauf()->dialog()->isVisible());
    EXPECT_EQ(extras.nebenlauf()->dialog()->windowTitle(), QStringLiteral("Brutto aus Netto"));
    EXPECT_TRUE(extras.nebenlauf()->dialog()->abbrechenKnopf()->isVisible());
    ASSERT_TRUE(nebenlaufEnde());
    ASSERT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    const Felder& f = lohn->fenster().felder();
    const double netto = zahlAusText(f.text("Text22"));
    EXPECT_GE(netto, 2000);
    EXPECT_LT(netto, 2001);
    EXPECT_GT(zahlAusText(f.text("Text1")), 2000);
    // Computed in full: the window shows the figures for that wage, and so does its view.
    for (const char* feld : {"Text1", "Text14", "Text22"})
        EXPECT_EQ(lohn->ansicht().element<QLineEdit>(feld)->text().toStdString(), f.text(feld)) << feld;
    EXPECT_TRUE(f.text("Text1").ends_with("€")) << f.text("Text1");
    EXPECT_TRUE(tabellen().empty());
}

TEST_F(Extrasmenue, BruttoAusNettoOhneZahlOderOhnePruefungLaesstDenLohnStehen) {
    Kindfenster* lohn = lohn2006("100");
    ASSERT_NE(lohn, nullptr);
    // Not a number, and a net no gross reaches: the message names it.
    // The amount as the windows show one.
    for (const auto& [netto, genannt] :
         {std::pair{"zweitausend", "\"zweitausend\""}, {"5000000", "von 5.000.000,00 €."}}) {
        meldungen.clear();
        betrag = netto;
        eintrag("bruttoausnetto")->trigger();
        ASSERT_TRUE(nebenlaufEnde());
        ASSERT_EQ(meldungen.size(), 1u) << netto;
        EXPECT_NE(meldungen[0].meldung.text.find(genannt), std::string::npos) << meldungen[0].meldung.text;
        EXPECT_EQ(meldungen[0].meldung.symbol, symbolFehler);
        EXPECT_EQ(lohn->fenster().felder().text("Text1"), "100");
        EXPECT_EQ(lohn->ansicht().element<QLineEdit>("Text1")->text(), QStringLiteral("100"));
    }

    // Cancelled: nothing at all.
    meldungen.clear();
    betrag.reset();
    eintrag("bruttoausnetto")->trigger();
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(lohn->fenster().felder().text("Text1"), "100");

    // A list left unpicked: the window's own message over it.
    wende(lohn->fenster(), "Text1=100");
    Kindfenster* neu = waehle("lohn1", "lohnsteuer2005");
    ASSERT_NE(neu, nullptr);
    wende(neu->fenster(), "Text1=100");
    betrag = "2000";
    eintrag("bruttoausnetto")->trigger();
    ASSERT_TRUE(nebenlaufEnde());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].ueber, &neu->ansicht());
    EXPECT_EQ(neu->fenster().felder().text("Text1"), "100");
}

// A search that would take every cent (health insurance at 104 %, a year's wage): Escape on its
// dialog stops it with nothing written and no message, and no thread stays; run to its end
// it says it gave up.
TEST_F(Extrasmenue, BruttoAusNettoLaesstSichAbbrechenUndMeldetEineAussichtsloseSuche) {
    Kindfenster* lohn = lohn2006("100");
    ASSERT_NE(lohn, nullptr);
    for (const char* e : {"Combo10:Jahr", "Text7=104"}) wende(lohn->fenster(), e);
    const std::size_t vorher = faeden();
    betrag = "4450";
    eintrag("bruttoausnetto")->trigger();
    ASSERT_NE(extras.nebenlauf(), nullptr);
    EXPECT_TRUE(extras.nebenlauf()->laeuft());
    EXPECT_GT(faeden(), vorher);
    QTest::keyClick(extras.nebenlauf()->dialog(), Qt::Key_Escape);
    ASSERT_TRUE(nebenlaufEnde());
    EXPECT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    EXPECT_EQ(lohn->fenster().felder().text("Text1"), "100");
    EXPECT_TRUE(bis([&] { return faeden() == vorher; }, 5000)) << faeden() << " statt " << vorher;

    eintrag("bruttoausnetto")->trigger();
    ASSERT_TRUE(nebenlaufEnde());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].meldung.titel, "Brutto aus Netto");
    EXPECT_NE(meldungen[0].meldung.text.find("\"4450\""), std::string::npos) << meldungen[0].meldung.text;
    EXPECT_EQ(lohn->fenster().felder().text("Text1"), "100");
}

TEST_F(Extrasmenue, SteuerklassenvergleichZeigtDreiKombinationenUndHebtDieBessereHervor) {
    ASSERT_NE(lohn2006("3000"), nullptr);
    betrag = "1000";
    eintrag("steuerklassenvergleich")->trigger();
    ASSERT_NE(extras.nebenlauf(), nullptr);
    EXPECT_EQ(extras.nebenlauf()->dialog()->windowTitle(), QStringLiteral("Steuerklassenvergleich"));
    ASSERT_TRUE(nebenlaufEnde());
    ASSERT_TRUE(meldungen.empty()) << meldungen[0].meldung.text;
    const auto t = tabellen();
    ASSERT_EQ(t.size(), 1u);
    Tabellenfenster* w = t[0];
    EXPECT_EQ(betragTitel, QStringLiteral("Steuerklassenvergleich"));
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(form.flaeche()->activeSubWindow(), w);
    EXPECT_EQ(w->csvKnopf(), nullptr);
    EXPECT_TRUE(w->druckKnopf()->isEnabled());
    EXPECT_TRUE(w->fuss()->isVisible());
    EXPECT_FALSE(w->fuss()->text().isEmpty());

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Steuerklassenvergleich 2006"));

    // A column for each combination; the one with the higher net together is bold, the others not.
    const Tabellenmodell& m = w->modell();
    ASSERT_EQ(m.columnCount(), 4);
    QStringList koepfe;
    for (int s = 1; s < 4; ++s) koepfe << m.headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koepfe,
              (QStringList{QStringLiteral("III/V"), QStringLiteral("V/III"), QStringLiteral("IV/IV")}));
    int nettoZeile = -1;
    for (int z = 0; z < m.rowCount(); ++z)
        if (zelle(m, z, 0).starts_with("Nettolohn zusammen je")) nettoZeile = z;
    ASSERT_GE(nettoZeile, 0);
    std::vector<double> netto;
    for (int s = 1; s < 4; ++s) netto.push_back(zahlAusText(zelle(m, nettoZeile, s)));
    const double hoechster = *std::max_element(netto.begin(), netto.end());
    int fett = 0;
    for (int s = 1; s < 4; ++s) {
        const bool istFett = m.data(m.index(nettoZeile, s), Qt::FontRole).value<QFont>().bold();
        EXPECT_EQ(istFett, netto[std::size_t(s - 1)] == hoechster) << koepfe[s - 1].toStdString();
        EXPECT_EQ(m.data(m.index(0, s), Qt::FontRole).value<QFont>().bold(), istFett);
        fett += istFett;
    }
    EXPECT_EQ(fett, 1);
    EXPECT_FALSE(m.data(m.index(nettoZeile, 0), Qt::FontRole).value<QFont>().bold());
    // The sentence under it names the better combination.
    EXPECT_TRUE(w->fuss()->text().contains(QStringLiteral("III/V"))) << w->fuss()->text().toStdString();

    // One A4 page through the main window's print dialog.
    QWidget* ueber = nullptr;
    const QString pdf = druckeNach("vergleich.pdf", ueber);
    w->druckKnopf()->click();
    EXPECT_EQ(ueber, w);
    const QString inhalt = QString::fromLatin1(QByteArray::fromStdString(lies(pdf)));
    EXPECT_TRUE(inhalt.startsWith(QStringLiteral("%PDF-")));
    EXPECT_EQ(inhalt.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 1);
}

TEST_F(Extrasmenue, SteuerklassenvergleichOhneZahlNenntSie) {
    ASSERT_NE(lohn2006("3000"), nullptr);
    betrag = "viel";
    eintrag("steuerklassenvergleich")->trigger();
    ASSERT_TRUE(nebenlaufEnde());
    EXPECT_TRUE(tabellen().empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].meldung.text.find("viel"), std::string::npos) << meldungen[0].meldung.text;
}

class Stapel : public Extrasmenue {
protected:
    // Writes the text byte for byte, so the line ends in the file are the ones in the string. A
    // failed assertion leaves only this helper; the test itself goes on.
    void schreibe(const char* name, const std::string& inhalt) {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt.data(), qint64(inhalt.size()));
    }
    // The run is over when the menu no longer holds it. This is also true if it was not started,
    // so a test that needs a run asserts beforehand that there is one.
    bool ende() {
        return bis([&] {
            weiter();
            return extras.stapel() == nullptr;
        });
    }
};

// The first line names the window column and the fields, and each further line is one case. The
// second case asks for class "sieben", which does not exist, so it is the one expected to fail
// while the first is computed.
const std::string zweiZeilen =
    "fenster;Combo10;Combo9;Combo8;Combo7;Combo6;Combo11;Combo12;Text1\r\n"
    "lohnsteuer2006;Monat;eins;allgemeine;0.0;keine;nein;nein;2500\r\n"
    "lohnsteuer2006;Monat;sieben;allgemeine;0.0;keine;nein;nein;2500\r\n";

TEST_F(Stapel, RechnetDieDateiSpeichertDieErgebnisseUndBerichtet) {
    schreibe("stapel.csv", zweiZeilen);
    oeffnen = datei("stapel.csv");
    speichern = datei("ergebnis.csv");
    // The trigger returns while the run is still going, which is why the dialog can be examined
    // before the end is waited for.
    eintrag("stapelrechnung")->trigger();
    ASSERT_NE(extras.stapel(), nullptr);
    ASSERT_NE(extras.stapel()->dialog(), nullptr);
    EXPECT_TRUE(extras.stapel()->dialog()->isVisible());
    ASSERT_TRUE(ende());
    EXPECT_EQ(speichernGefragt, 1);
    // The proposal stays in the folder of the input and puts "-ergebnisse" before the ending:
    // stapel.csv becomes stapel-ergebnisse.csv.
    EXPECT_EQ(vorschlagDatei, datei("stapel-ergebnisse.csv"));
    // The same text is computed directly, without menu and thread. The saved file has to match it
    // byte for byte, so no tax figures need to be fixed here.
    const auto erwartet = rechneStapel(zweiZeilen, Stapelformat::Csv);
    ASSERT_TRUE(erwartet);
    EXPECT_EQ(lies(speichern), erwartet->ausgabe);
    ASSERT_EQ(meldungen.size(), 1u);
    // A line with an error still counts as computed: two lines in all, one of them faulty. The
    // results are saved despite the error.
    EXPECT_NE(meldungen[0].meldung.text.find("2 Zeilen gerechnet, davon 1 mit Fehlern"), std::string::npos)
        << meldungen[0].meldung.text;
    EXPECT_NE(meldungen[0].meldung.text.find("ergebnis.csv"), std::string::npos);
}

// Results of several blocks come out as computed at once; the file read is never saved over.
TEST_F(Stapel, MehrereBloeckeUndNieUeberDieEingabe) {
    std::string csv = zweiZeilen.substr(0, zweiZeilen.find("\r\n") + 2);
    for (int i = 0; i < 9000; ++i)
        csv += "lohnsteuer2006;Monat;drei;allgemeine;0.0;9%;nein;nein;" + std::to_string(1000 + i) + "\r\n";
    schreibe("viele.csv", csv);
    oeffnen = datei("viele.csv");
    speichern = datei("viele-ergebnisse.csv");
    eintrag("stapelrechnung")->trigger();
    ASSERT_TRUE(ende());
    const auto erwartet = rechneStapel(csv, Stapelformat::Csv);
    ASSERT_TRUE(erwartet);
    EXPECT_EQ(lies(speichern), erwartet->ausgabe);

    meldungen.clear();
    speichern = oeffnen;
    eintrag("stapelrechnung")->trigger();
    ASSERT_TRUE(ende());
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].meldung.symbol, symbolFehler);
    EXPECT_NE(meldungen[0].meldung.text.find("Eingabedatei"), std::string::npos) << meldungen[0].meldung.text;
    EXPECT_EQ(lies(oeffnen), csv);
}

TEST_F(Stapel, EineUnbrauchbareDateiWirdGemeldet) {
    // The file can be read but has no column for the window, so it fails as a whole and not line
    // by line. There is then nothing to save, and the question for a file name must not come.
    schreibe("leer.csv", "a;b\r\n1;2\r\n");
    oeffnen = datei("leer.csv");
    speichern = datei("ergebnis.csv");
    eintrag("stapelrechnung")->trigger();
    ASSERT_TRUE(ende());
    EXPECT_EQ(speichernGefragt, 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].meldung.symbol, symbolFehler);
    EXPECT_NE(meldungen[0].meldung.text.find("leer.csv"), std::string::npos) << meldungen[0].meldung.text;

    meldungen.clear();
    oeffnen = datei("gibtsnicht.csv");
    eintrag("stapelrechnung")->trigger();
    // Checked without waiting: a file that cannot be opened is reported right away, and no run is
    // started for it.
    EXPECT_EQ(extras.stapel(), nullptr);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].meldung.text.find("gibtsnicht.csv"), std::string::npos);
}

TEST_F(Stapel, AbbrechenSpeichertNichtsUndLaesstKeinenFaden) {
    // Keeps only the heading; the 2 added to the position takes the line end along, so the first
    // case starts on a line of its own.
    std::string gross = zweiZeilen.substr(0, zweiZeilen.find("\r\n") + 2);
    // The number of lines keeps the run busy long enough for Escape to reach it before it is done.
    for (int i = 0; i < 100000; ++i) gross += "lohnsteuer2006;Monat;drei;allgemeine;1.0;9%;ja;nein;3100\r\n";
    schreibe("gross.csv", gross);
    oeffnen = datei("gross.csv");
    speichern = datei("ergebnis.csv");
    const std::size_t vorher = faeden();
    eintrag("stapelrechnung")->trigger();
    ASSERT_NE(extras.stapel(), nullptr);
    Fortschrittsdialog* d = extras.stapel()->dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_GT(faeden(), vorher);
    QTest::keyClick(d, Qt::Key_Escape);
    ASSERT_TRUE(ende());
    EXPECT_EQ(speichernGefragt, 0);
    // A file name was ready as an answer, so its absence on disk shows that the cancelled run did
    // not save a partial result either.
    EXPECT_FALSE(QFile::exists(speichern));
    EXPECT_TRUE(meldungen.empty());
    // A joined thread may stay listed a moment after it has ended.
    EXPECT_TRUE(bis([&] { return faeden() == vorher; }, 5000)) << faeden() << " statt " << vorher;
}

TEST_F(Extrasmenue, IstMitF10UndDenPfeilenErreichbar) {
    ASSERT_NE(waehle("ekstb", "einkommensteuer"), nullptr);
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The key goes to the widget with the focus, as it would for a user inside a calculator
    // window, so this also shows that the window does not keep F10 for itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    weiter();
    auto* lohnsteuer = form.findChild<QMenu*>(QStringLiteral("lohnsteuer"));
    ASSERT_EQ(QApplication::activePopupWidget(), lohnsteuer);
    // The open menu receives the first arrow and the bar the second, after which "Extras" is
    // active but still closed. Down then opens it.
    QTest::keyClick(lohnsteuer, Qt::Key_Right);
    QTest::keyClick(form.menuBar(), Qt::Key_Right);
    weiter();
    EXPECT_EQ(form.menuBar()->activeAction(), extras.menue()->menuAction());
    QTest::keyClick(form.menuBar(), Qt::Key_Down);
    weiter();
    ASSERT_EQ(QApplication::activePopupWidget(), extras.menue());
    // In front of the income-tax window its table is the first entry that can be chosen.
    EXPECT_EQ(extras.menue()->activeAction(), eintrag("einkommensteuertabelle"));
    // The arrow moves on to the next entry that can be chosen, which is the batch run.
    QTest::keyClick(extras.menue(), Qt::Key_Down);
    EXPECT_EQ(extras.menue()->activeAction(), eintrag("stapelrechnung"));
    int gefragt = 0;
    extras.dialoge.oeffnen = [&](QWidget*, const QString&, const QString&) {
        ++gefragt;
        return QString();
    };
    QTest::keyClick(extras.menue(), Qt::Key_Return);
    weiter();
    EXPECT_EQ(gefragt, 1);
}

// The dialogs themselves, as a user works them with the keyboard.
class Dialog : public MitHauptfenster {};

TEST_F(Dialog, SpanneHatDieVorschlaegeUndPrueftVorDemOk) {
    Spannendialog d(&form, QStringLiteral("Lohnsteuertabelle"), QStringLiteral("Lohn je Monat"),
                    Spanne{0, 10000, 0.5}, [this](QWidget* u, const Meldung& m) {
                        meldungen.push_back({u, m});
                    });
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.von()->text(), QStringLiteral("0"));
    EXPECT_EQ(d.bis()->text(), QStringLiteral("10000"));
    EXPECT_EQ(d.schritt()->text(), QStringLiteral("0,5"));
    EXPECT_EQ(d.ok()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.abbrechen()->text(), QStringLiteral("Abbrechen"));
    EXPECT_TRUE(d.ok()->isDefault());
    for (QLineEdit* f : {d.von(), d.bis(), d.schritt()}) EXPECT_FALSE(f->accessibleName().isEmpty());
    // Tab through the fields, then the buttons.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(QApplication::focusWidget(), d.von());
    for (QWidget* naechstes :
         std::initializer_list<QWidget*>{d.bis(), d.schritt(), d.ok(), d.abbrechen(), d.von()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), naechstes) << naechstes->objectName().toStdString();
    }

    EXPECT_EQ(d.von()->accessibleName(), QStringLiteral("Von"));
    EXPECT_EQ(d.bis()->accessibleName(), QStringLiteral("Bis"));
    EXPECT_EQ(d.schritt()->accessibleName(), QStringLiteral("Schritt"));
    // Enter with a step of 0: the reason in the dialog's words, and the dialog stays.
    d.schritt()->setText(QStringLiteral("0"));
    QTest::keyClick(d.schritt(), Qt::Key_Return);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].ueber, &d);
    EXPECT_NE(meldungen[0].meldung.text.find(">Schritt<"), std::string::npos) << meldungen[0].meldung.text;
    EXPECT_EQ(meldungen[0].meldung.titel, "Lohnsteuertabelle");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);

    d.schritt()->setText(QStringLiteral("2,5"));
    QTest::keyClick(d.schritt(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.text(), "0:10000:2,5");
}

TEST_F(Dialog, BetragPrueftVorDemOk) {
    Betragsdialog d(&form, QStringLiteral("Brutto aus Netto"), QStringLiteral("Gewünschter &Nettolohn"),
                    [this](QWidget* u, const Meldung& m) {
                        meldungen.push_back({u, m});
                    });
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    for (const auto& [text, grund] : {std::pair{"-100", ">Gewünschter Nettolohn< darf nicht negativ sein"},
                                      {"viel", "Bei >Gewünschter Nettolohn< ist \"viel\" keine Zahl"}}) {
        meldungen.clear();
        d.feld()->setText(QString::fromUtf8(text));
        QTest::keyClick(d.feld(), Qt::Key_Return);
        ASSERT_EQ(meldungen.size(), 1u) << text;
        EXPECT_EQ(meldungen[0].ueber, &d);
        EXPECT_NE(meldungen[0].meldung.text.find(grund), std::string::npos) << meldungen[0].meldung.text;
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), 0);
    }
    d.feld()->setText(QStringLiteral("0"));
    QTest::keyClick(d.feld(), Qt::Key_Return);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
}

// A short message under a long title: the box is wide enough for the title as a window
// manager draws it, bold and larger, beside its buttons.
TEST_F(Dialog, DerTitelDerMeldungPasst) {
    const Meldung m{"Bei >Von< ist \"x\" keine Zahl.", symbolFehler, "Fehler bei der Eingabe"};
    auto box = baueBreiteMeldungsbox(&form, m);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    QFont titel = QApplication::font("QMdiSubWindowTitleBar");
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.25);
    EXPECT_GE(box->width(), QFontMetrics(titel).horizontalAdvance(QString::fromStdString(m.titel)) + 100);
    EXPECT_EQ(box->windowTitle().toStdString(), m.titel);
    EXPECT_EQ(box->text().toStdString(), m.text);
    // The plain box is narrower: this is what cut the title.
    auto schmal = baueMeldungsbox(&form, m);
    schmal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(schmal.get()));
    EXPECT_LT(schmal->width(), box->width());
}

TEST_F(Dialog, EscapeBrichtAb) {
    Betragsdialog d(&form, QStringLiteral("Brutto aus Netto"), QStringLiteral("Gewünschter &Nettolohn"));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The "&" in the label marks the shortcut letter and must not appear in the name that a screen
    // reader speaks.
    EXPECT_EQ(d.feld()->accessibleName(), QString::fromUtf8("Gewünschter Nettolohn"));
    EXPECT_TRUE(d.ok()->isDefault());
    QTest::keyClicks(d.feld(), QStringLiteral("1500"));
    QTest::keyClick(d.feld(), Qt::Key_Escape);
    // A dialog that was not closed would also have the result 0, so it is this check that shows
    // Escape took effect.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), int(QDialog::Rejected));

    Betragsdialog e(&form, QStringLiteral("Brutto aus Netto"), QStringLiteral("Nettolohn"));
    e.show();
    QTest::keyClicks(e.feld(), QStringLiteral("1500,50"));
    QTest::keyClick(e.feld(), Qt::Key_Return);
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    // The text is handed on unchanged, with its comma; turning it into a number is left to the
    // caller.
    EXPECT_EQ(e.text(), "1500,50");
}

}  // namespace
}  // namespace quorvel::test
