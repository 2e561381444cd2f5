// The main window: caption, size and place, the menu, the start notice, and what the menu
// commands and the windows' own closing commands do to the child windows.

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "app/ansicht.h"
#include "app/bilder.h"
#include "umgebung.h"

namespace quorvel::test {
namespace {

using Hauptfenster = MitHauptfenster;

QStringList texte(const QList<QAction*>& aktionen) {
    QStringList t;
    for (const QAction* a : aktionen) t << a->text();
    return t;
}

// ASSERT_NE leaves only this function, so after a missing button the calling test goes on with its
// next line. click() runs the connected handlers before it returns; a window they close still
// needs weiter() to be deleted.
void klicke(Kindfenster* k, std::string_view knopf) {
    auto* b = k->ansicht().element<QPushButton>(knopf);
    ASSERT_NE(b, nullptr) << knopf;
    b->click();
}

TEST_F(Hauptfenster, TraegtTitelFarbeUndIstBeimStartMittigInEntworfenerGroesse) {
    // A maximised child shows its caption in the main window's title.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  Quorvel - [  Hinweis]"));
    EXPECT_EQ(form.flaeche()->background().color(), QColor(255, 255, 192));
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMaximized());
    // The designed size includes the frame, hence frameGeometry() and not size().
    EXPECT_EQ(form.frameGeometry().size(), QSize(pixel(12195), pixel(8790)));
    // Centred to within the width of the window's frame.
    const QPoint abstand = form.frameGeometry().center() - form.screen()->availableGeometry().center();
    EXPECT_LE(std::abs(abstand.x()), 2);
    EXPECT_LE(std::abs(abstand.y()), 2);
}

TEST_F(Hauptfenster, ZeigtBeimStartDenHinweisMaximiert) {
    ASSERT_EQ(kinder().size(), 1);
    // geladen() gives null for a window that is not loaded, so the assertion has to come before
    // the first access.
    Kindfenster* hinweis = form.geladen(MDIForm1::auswahl);
    ASSERT_NE(hinweis, nullptr);
    EXPECT_EQ(hinweis->windowTitle(), QStringLiteral("  Hinweis"));
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_TRUE(hinweis->isMaximized());
    EXPECT_FALSE(hinweis->windowIcon().isNull());

    FensterAnsicht& a = hinweis->ansicht();
    auto* text = a.element<QLabel>("Label1");
    ASSERT_NE(text, nullptr);
    // simplified() turns line breaks and runs of blanks into single blanks, so the label may wrap
    // its text anywhere.
    EXPECT_EQ(text->text().simplified(),
              QString::fromUtf8("Bitte wählen Sie das Berechnungsprogramm aus der Menueleiste aus"));
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    EXPECT_EQ(text->palette().color(QPalette::Window), QColor(192, 192, 255));
    EXPECT_TRUE(text->font().bold());
    EXPECT_EQ(text->font().pointSizeF(), 18);
    // QFont only repeats the family that was asked for; QFontInfo names the one actually found, so
    // a substituted font fails here.
    EXPECT_EQ(QFontInfo(text->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);

    // The picture is our own and fills the box inside its border.
    auto* bild = a.element<QLabel>("Picture1");
    ASSERT_NE(bild, nullptr);
    EXPECT_EQ(bild->pixmap().size(), QSize(183, 181));
    // contentsRect() leaves out the border. With both sizes equal, no edge of the picture is cut
    // off and no strip of the box stays empty.
    EXPECT_EQ(bild->contentsRect().size(), QSize(183, 181));
}

TEST_F(Hauptfenster, MenueleisteHatVierEintraegeUndDieLohnsteuerliste) {
    QMenuBar* leiste = form.menuBar();
    const QList<QAction*> oben = leiste->actions();
    EXPECT_EQ(texte(oben),
              (QStringList{QStringLiteral("beenden"), QStringLiteral("EkStberechnung"),
                           QStringLiteral("Lohnsteuerberechnung"), QString::fromUtf8("Rentenschätzung")}));
    // The lines below index oben[0] to oben[3], so a wrong count has to stop the test here; the
    // EXPECT_EQ above would let it run on.
    ASSERT_EQ(oben.size(), 4);
    // The object names are what befehl() searches for. Renaming an action breaks every test that
    // picks it by that name, even if its visible text stays the same.
    EXPECT_EQ(oben[0]->objectName(), QStringLiteral("beenden"));
    EXPECT_EQ(oben[1]->objectName(), QStringLiteral("ekstb"));
    EXPECT_EQ(oben[3]->objectName(), QStringLiteral("rente"));
    // These three entries act at once when clicked; only entry 2 opens a list.
    for (int i : {0, 1, 3}) EXPECT_EQ(oben[i]->menu(), nullptr) << i;

    QMenu* lohnsteuer = oben[2]->menu();
    ASSERT_NE(lohnsteuer, nullptr);
    EXPECT_EQ(lohnsteuer->objectName(), QStringLiteral("lohnsteuer"));
    EXPECT_EQ(texte(lohnsteuer->actions()), (QStringList{QStringLiteral("Lohnsteuerberechnung 2004"),
                                                         QStringLiteral("Lohnsteuerberechnung 2005"),
                                                         QStringLiteral("Lohnsteuerberechnung 2006")}));
    QStringList namen;
    for (const QAction* a : lohnsteuer->actions()) namen << a->objectName();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("lohn"), QStringLiteral("lohn1"), QStringLiteral("lohn2")}));
    for (const QAction* a : oben + lohnsteuer->actions())
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

// Found: on a machine with only the Liberation fonts the menu bar and the titles were
// monospaced, since fontconfig resolves "Sans Serif" to Liberation Mono there.
TEST_F(Hauptfenster, MenueUndTitelHabenIhreEigeneProportionalschrift) {
    // The list needs its type spelled out: the menu bar and the child window are pointers to
    // different classes, from which no common element type is deduced.
    for (const QWidget* w :
         std::initializer_list<const QWidget*>{form.menuBar(), form.geladen(MDIForm1::auswahl)}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Sans")) << w->metaObject()->className();
        EXPECT_EQ(w->font().pointSizeF(), 9);
        // Both the requested and the resolved font are checked. A substitution by fontconfig
        // leaves w->font() unchanged and shows only in QFontInfo, as does the fixed pitch.
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
        EXPECT_FALSE(info.fixedPitch());
    }
}

TEST_F(Hauptfenster, EinKlickAufEinenEintragDerLeisteFuehrtIhnAus) {
    QMenuBar* leiste = form.menuBar();
    // A real mouse click, where waehle() calls trigger() on the action and so bypasses the menu
    // bar. actionGeometry() is in the menu bar's own coordinates, which is what mouseClick()
    // expects for that widget.
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->actionGeometry(befehl("ekstb")).center());
    weiter();
    Kindfenster* k = form.geladen("einkommensteuer");
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->isMaximized());
}

// Each Befehl runs as a test of its own with a newly built main window, so no window opened for
// one command is still loaded for the next.
class MenueBefehl : public MitHauptfenster, public testing::WithParamInterface<Befehl> {};

TEST_P(MenueBefehl, OeffnetSeinFensterMaximiertUndBeimZweitenMalDasselbe) {
    const Befehl& b = GetParam();
    Kindfenster* k = waehle(b.menue, b.kennung);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->windowTitle(), QString::fromUtf8(b.titel));
    EXPECT_TRUE(k->isVisible());
    EXPECT_TRUE(k->isMaximized());
    EXPECT_FALSE(k->windowIcon().isNull());
    EXPECT_EQ(form.flaeche()->activeSubWindow(), k);
    EXPECT_EQ(kinder().size(), 2);  // the notice stays

    // The typed text is the mark that tells a kept window from a reloaded one: a fresh window has
    // an empty Text1. The second waehle() must therefore return the same pointer, leave two
    // children and still show 1234.
    k->fenster().tippe("Text1", "1234");
    EXPECT_EQ(waehle(b.menue, b.kennung), k);
    EXPECT_EQ(kinder().size(), 2);
    EXPECT_TRUE(k->isMaximized());
    EXPECT_EQ(form.flaeche()->activeSubWindow(), k);
    // The value is looked up twice, in the window's fields and in the line edit on screen, because
    // either could be reset without the other.
    EXPECT_EQ(k->fenster().felder().text("Text1"), "1234");
    EXPECT_EQ(k->ansicht().element<QLineEdit>("Text1")->text(), QStringLiteral("1234"));
}

// The blanks in front are part of the captions and are compared exactly: two for the first four
// windows, three for the last.
INSTANTIATE_TEST_SUITE_P(JedeFensterart, MenueBefehl,
                         testing::Values(Befehl{"ekstb", "einkommensteuer", "  Einkommensteuer 2005/2006"},
                                         Befehl{"lohn", "lohnsteuer2004", "  Lohnsteuer2004"},
                                         Befehl{"lohn1", "lohnsteuer2005", "  Lohnsteuer2005"},
                                         Befehl{"lohn2", "lohnsteuer2006", "  Lohnsteuer2006"},
                                         Befehl{"rente", "rente", "   Rentenschätzung"}));

TEST_F(Hauptfenster, BefehlHoltEinVerdecktesFensterNachVorn) {
    Kindfenster* ekst = waehle("ekstb", "einkommensteuer");
    Kindfenster* lohn = waehle("lohn", "lohnsteuer2004");
    ASSERT_TRUE(ekst && lohn);
    EXPECT_EQ(form.flaeche()->activeSubWindow(), lohn);

    EXPECT_EQ(waehle("ekstb", "einkommensteuer"), ekst);
    // The notice and the two opened windows; picking the covered one again adds none.
    EXPECT_EQ(kinder().size(), 3);
    EXPECT_EQ(form.flaeche()->activeSubWindow(), ekst);
    // StackingOrder lists the windows from the bottom to the top, so last() is the one in front.
    // Being active is a separate property and is checked on its own.
    EXPECT_EQ(form.flaeche()->subWindowList(QMdiArea::StackingOrder).last(), ekst);
    EXPECT_TRUE(ekst->isMaximized());
}

TEST_F(Hauptfenster, SchliessfeldEntlaedtUndDasHauptfensterBleibtOhneKinder) {
    Kindfenster* ekst = waehle("ekstb", "einkommensteuer");
    ASSERT_NE(ekst, nullptr);
    ekst->fenster().tippe("Text1", "50000");
    ekst->close();
    // close() only schedules the deletion; weiter() carries it out. From here on ekst points to a
    // window that no longer exists and must not be used until waehle() assigns it again.
    weiter();
    EXPECT_EQ(form.geladen("einkommensteuer"), nullptr);
    EXPECT_EQ(kinder().size(), 1);
    // The notice beneath comes to the front as it was shown: maximised.
    Kindfenster* hinweis = form.geladen(MDIForm1::auswahl);
    EXPECT_EQ(form.flaeche()->activeSubWindow(), hinweis);
    EXPECT_TRUE(hinweis->isMaximized());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  Quorvel - [  Hinweis]"));

    form.geladen(MDIForm1::auswahl)->close();
    weiter();
    EXPECT_TRUE(kinder().isEmpty());
    EXPECT_TRUE(form.isVisible());
    // With no maximised child left, Qt drops the bracketed part and the plain caption remains.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  Quorvel"));

    // The menu still works; the window comes back with its defaults.
    ekst = waehle("ekstb", "einkommensteuer");
    ASSERT_NE(ekst, nullptr);
    // The 50000 typed above went with the closed window; this one was loaded anew.
    EXPECT_EQ(ekst->fenster().felder().text("Text1"), "");
    EXPECT_TRUE(ekst->isMaximized());
}

TEST_F(Hauptfenster, FensterSchliessenVerbirgtDieRentenschaetzungMitIhremInhalt) {
    Kindfenster* rente = waehle("rente", "rente");
    ASSERT_NE(rente, nullptr);
    rente->fenster().tippe("Text1", "2000");
    rente->fenster().tippe("Text3", "5");
    klicke(rente, "Command1");
    // A copy, taken while the window is still shown, to compare with after it has been hidden and
    // brought back. It must not be empty, or two empty result fields would pass as a kept result.
    const std::string ergebnis = rente->fenster().felder().text("Text4");
    ASSERT_FALSE(ergebnis.empty());

    klicke(rente, "Command2");
    weiter();
    // Command2 hides without unloading: geladen() still finds the same object, and kinder() goes
    // on counting it, which is why the count at the end is 2.
    EXPECT_EQ(form.geladen("rente"), rente);
    EXPECT_FALSE(rente->isVisible());
    EXPECT_TRUE(form.geladen(MDIForm1::auswahl)->isMaximized());
    // The notice beneath takes over, caption in the title included.
    EXPECT_EQ(form.flaeche()->activeSubWindow(), form.geladen(MDIForm1::auswahl));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("  Quorvel - [  Hinweis]"));

    EXPECT_EQ(waehle("rente", "rente"), rente);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("  Quorvel - [   Rentenschätzung]"));
    EXPECT_TRUE(rente->isVisible());
    EXPECT_TRUE(rente->isMaximized());
    EXPECT_EQ(form.flaeche()->activeSubWindow(), rente);
    // Command1 is not clicked again, so a result shown here can only be the one from before the
    // window was hidden.
    EXPECT_EQ(rente->ansicht().element<QLineEdit>("Text4")->text().toStdString(), ergebnis);
    EXPECT_EQ(rente->fenster().felder().text("Text3"), "5");
    EXPECT_EQ(kinder().size(), 2);
}

TEST_F(Hauptfenster, RentenschaetzungBeendenEntlaedt) {
    Kindfenster* rente = waehle("rente", "rente");
    ASSERT_NE(rente, nullptr);
    rente->fenster().tippe("Text1", "2000");
    // Unlike Command2, this button unloads the window. The old pointer is dead after weiter(), and
    // the next waehle() builds a window with an empty Text1.
    klicke(rente, "Command3");
    weiter();
    EXPECT_EQ(form.geladen("rente"), nullptr);
    EXPECT_EQ(kinder().size(), 1);
    rente = waehle("rente", "rente");
    ASSERT_NE(rente, nullptr);
    EXPECT_EQ(rente->fenster().felder().text("Text1"), "");
}

class NeueBerechnung : public MitHauptfenster, public testing::WithParamInterface<Befehl> {};

TEST_P(NeueBerechnung, LaedtDasFensterNeuUndZeigtEsMaximiert) {
    const Befehl& b = GetParam();  // titel: the button's name here
    // QPointer turns null when its object is deleted. Comparing plain addresses would prove
    // nothing, since the new window may be given the memory of the old one.
    QPointer<Kindfenster> alt = waehle(b.menue, b.kennung);
    ASSERT_TRUE(alt);
    alt->fenster().tippe("Text1", "2000");
    klicke(alt, b.titel);
    weiter();
    EXPECT_TRUE(alt.isNull());
    // The replacement is a different object and has to be fetched by its kennung; nothing but the
    // name links it to the old window.
    Kindfenster* neu = form.geladen(b.kennung);
    ASSERT_NE(neu, nullptr);
    EXPECT_EQ(neu->fenster().felder().text("Text1"), "");
    EXPECT_TRUE(neu->isVisible());
    EXPECT_TRUE(neu->isMaximized());
    EXPECT_EQ(form.flaeche()->activeSubWindow(), neu);
    // The notice and the new window. A count of 3 would mean that the old one had stayed loaded
    // beside it.
    EXPECT_EQ(kinder().size(), 2);
}

// The button differs by window: Command3 starts over in the three wage tax windows, but in the
// rente window it unloads, so Command5 is used there.
INSTANTIATE_TEST_SUITE_P(JedesFensterMitNeuerBerechnung, NeueBerechnung,
                         testing::Values(Befehl{"lohn", "lohnsteuer2004", "Command3"},
                                         Befehl{"lohn1", "lohnsteuer2005", "Command3"},
                                         Befehl{"lohn2", "lohnsteuer2006", "Command3"},
                                         Befehl{"rente", "rente", "Command5"}));

// Both ways of ending the program: the menu command and the main window's close box.
class Beenden : public MitHauptfenster, public testing::WithParamInterface<bool> {};

TEST_P(Beenden, EntlaedtJedesKindAuchVerborgeneOhneFrageUndEndetDasProgramm) {
    Kindfenster* rente = waehle("rente", "rente");
    ASSERT_NE(rente, nullptr);
    rente->fenster().tippe("Text1", "2000");
    klicke(rente, "Command2");  // hidden, contents kept
    waehle("ekstb", "einkommensteuer");
    waehle("lohn2", "lohnsteuer2006");
    // The raw pointers in kinder() would dangle once the program has ended; the QPointers can
    // still be asked whether their windows are gone.
    std::vector<QPointer<QMdiSubWindow>> geladen;
    for (QMdiSubWindow* k : kinder()) geladen.emplace_back(k);
    // The notice, the hidden rente window and the two opened after it. If the hidden one were
    // missing here, the test would no longer show that hidden windows are unloaded too.
    ASSERT_EQ(geladen.size(), 4u);

    // The program's own event loop: it has to end by itself once the main window is gone.
    QTimer::singleShot(0, &form, [this] {
        // Runs inside exec(), because a timer of 0 ms fires only once the event loop is turning.
        // true takes the menu command, false the close box.
        if (GetParam()) {
            befehl("beenden")->trigger();
        } else {
            form.close();
        }
    });
    // A watchdog: if closing the main window does not end the loop, exec() would never return and
    // the whole test run would hang. After 5000 ms it sets haengt and leaves with code 1, so both
    // checks below fail.
    bool haengt = false;
    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [&haengt] {
        haengt = true;
        QApplication::exit(1);
    });
    wache.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(haengt);
    // Deletions still pending when the loop ended are carried out here, before the QPointers are
    // looked at.
    weiter();
    for (const auto& k : geladen) EXPECT_TRUE(k.isNull());
    for (const char* kennung : {"auswahl", "rente", "einkommensteuer", "lohnsteuer2006"})
        EXPECT_EQ(form.geladen(kennung), nullptr) << kennung;
    // form is a member of the fixture and outlives its own closing, so it can still be asked about
    // its state.
    EXPECT_FALSE(form.isVisible());
    // A question before closing would have been recorded here as a message.
    EXPECT_TRUE(meldungen.empty());
}

INSTANTIATE_TEST_SUITE_P(MenueUndSchliessfeld, Beenden, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) {
                             // googletest accepts only letters, digits and underscores in these
                             // names.
                             return i.param ? "beenden" : "Schliessfeld";
                         });

// Printing from the two windows that print: the dialog over the window, then the printout.
struct Druck {
    const char* menue;
    const char* kennung;
};

class Drucken : public MitHauptfenster, public testing::WithParamInterface<Druck> {
protected:
    void SetUp() override {
        // The base class has to start the main window first, since waehle() works on its menu. If
        // an assertion in SetUp() fails, googletest skips the test body, so the tests can use kind
        // without checking it.
        MitHauptfenster::SetUp();
        ASSERT_TRUE(ordner.isValid());
        kind = waehle(GetParam().menue, GetParam().kennung);
        ASSERT_NE(kind, nullptr);
    }
    // The dialog stand-in: it records where it was shown, chooses `datei` and answers.
    void antworte(bool bestaetigt, QString datei) {
        // The handler is called later, during klicke(), when antworte() has long returned; datei
        // and bestaetigt are therefore captured by value. The file is set even when the answer is
        // no, so only the answer can keep the page from being printed.
        form.druckerwahl = [this, bestaetigt, datei](QPrinter& drucker, QWidget* ueber) {
            ++gefragt;
            ueberDialog = ueber;
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(datei);
            return bestaetigt;
        };
    }
    QString pdf() const { return ordner.filePath(QStringLiteral("ausdruck.pdf")); }

    // The directory is deleted with the fixture, so no test finds a printout left by another.
    QTemporaryDir ordner;
    Kindfenster* kind = nullptr;
    int gefragt = 0;
    QWidget* ueberDialog = nullptr;
};

TEST_P(Drucken, BestaetigterDialogDrucktDieSeite) {
    antworte(true, pdf());
    klicke(kind, "Command4");
    EXPECT_EQ(gefragt, 1);
    // The dialog belongs to the child window that prints, not to the main window.
    EXPECT_EQ(ueberDialog, kind);
    QFile datei(pdf());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes. The size check after it covers the whole file,
    // however much has been read.
    EXPECT_TRUE(datei.read(5) == "%PDF-");
    EXPECT_GT(datei.size(), 1000);
    EXPECT_TRUE(meldungen.empty());
}

TEST_P(Drucken, AbbrechenDrucktNichtsUndZeigtNichts) {
    antworte(false, pdf());
    klicke(kind, "Command4");
    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(meldungen.empty());
    // Cancelling leaves the same window loaded, not a new one in its place.
    EXPECT_EQ(form.geladen(GetParam().kennung), kind);
}

TEST_P(Drucken, EinFehlerDesDruckersEndetStillUndDasFensterBleibtBedienbar) {
    // The folder "fehlt" is never created, so the file cannot be opened for writing and printing
    // fails although the dialog was confirmed.
    antworte(true, ordner.filePath(QStringLiteral("fehlt/ausdruck.pdf")));
    klicke(kind, "Command4");
    EXPECT_EQ(gefragt, 1);
    EXPECT_TRUE(meldungen.empty());
    ASSERT_EQ(form.geladen(GetParam().kennung), kind);
    // The messages were still empty two checks above, so whatever is recorded after the next click
    // comes from computing and not from the failed print.
    EXPECT_TRUE(kind->isVisible());
    // The window still computes: an untouched window answers "berechnen" with its messages.
    klicke(kind, kind->fenster().berechnenKnopf());
    EXPECT_FALSE(meldungen.empty());
}

// This covers every TEST_P of Drucken, including the one defined below it, because googletest
// combines tests and parameters only at run time.
INSTANTIATE_TEST_SUITE_P(Lohnsteuer2006UndRente, Drucken,
                         testing::Values(Druck{"lohn2", "lohnsteuer2006"}, Druck{"rente", "rente"}),
                         [](const testing::TestParamInfo<Druck>& i) { return std::string(i.param.kennung); });

// Found: the print dialog said "Print", "Printer", "Options >>", "Cancel" in a German program.
TEST_P(Drucken, DerDruckdialogSprichtDeutsch) {
    // The dialog is built but never shown; its widgets already carry their texts. The list texte
    // hides the function of the same name in this test.
    QPrinter drucker;
    QPrintDialog dialog(&drucker, kind);
    QStringList texte{dialog.windowTitle()};
    for (const QAbstractButton* k : dialog.findChildren<QAbstractButton*>()) texte << k->text();
    for (const QLabel* l : dialog.findChildren<QLabel*>()) texte << l->text();
    for (const QGroupBox* g : dialog.findChildren<QGroupBox*>()) texte << g->title();
    // contains() compares whole entries: "Print" does not match "Printer", so each wording has to
    // be listed by itself.
    for (const char* englisch :
         {"Print", "Printer", "&Options >>", "Cancel", "Output &file:", "Copies", "Properties"})
        EXPECT_FALSE(texte.contains(QString::fromLatin1(englisch)))
            << englisch << ": " << texte.join(u'|').toStdString();
    // A text may carry a mnemonic, but only one on its first letter is allowed for: "&Abbrechen"
    // is accepted, "A&bbrechen" would not be.
    for (const char* deutsch : {"Drucken", "Drucker", "Abbrechen"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(deutsch)) ||
                    texte.contains(QString::fromUtf8(deutsch).prepend(u'&')))
            << deutsch << ": " << texte.join(u'|').toStdString();
    // Standard buttons too.
    QMessageBox frage(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                      QMessageBox::Yes | QMessageBox::No);
    // The mnemonic is stripped first, so "&Ja" and "Ja" both pass.
    EXPECT_EQ(frage.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
    EXPECT_EQ(frage.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nein"));
}

TEST(Bilder, HabenDieEntworfenenGroessen) {
    EXPECT_EQ(hinweisFigur().size(), QSize(183, 181));
    EXPECT_EQ(eckBild().size(), QSize(16, 16));
    EXPECT_FALSE(hauptfensterSymbol().isNull());
    EXPECT_FALSE(kindfensterSymbol().isNull());
    // The window is called "Rentenschaetzung" here, not "rente" as for geladen(). For Picture3 the
    // result is a null picture, not a substitute.
    EXPECT_EQ(bildFuer("Rentenschaetzung", "Zierbild").size(), QSize(16, 16));
    EXPECT_TRUE(bildFuer("Rentenschaetzung", "Picture3").isNull());
}

}  // namespace
}  // namespace quorvel::test
