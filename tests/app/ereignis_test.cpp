// A handler that fails: whatever escapes a window model's handler is shown once as an error
// message, and the window and the program go on working.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <array>
#include <stdexcept>

#include "umgebung.h"

namespace quorvel::test {
namespace {

// Gives the main window a catalogue in which two kinds are replaced: one opens a window whose
// handlers throw, the other throws while opening. The tests drive the widgets by mouse, key and
// resize, so that an exception leaves the window model through the event handling, and then read
// what arrived in meldungen. erwarteEineMeldung empties that list and erwarteBedienbar demands it
// empty, so the first has to run before the second. The control names in this table tie the parts
// together: the model compares them as strings and the tests look widgets up by them.
constexpr std::array elemente{
    Steuerelement{
        .name = "Text1", .art = Art::TextBox, .links = 600, .oben = 600, .breite = 1500, .hoehe = 285},
    Steuerelement{
        .name = "Text2", .art = Art::TextBox, .links = 600, .oben = 1200, .breite = 1500, .hoehe = 285},
    Steuerelement{.name = "Combo1",
                  .art = Art::ComboBox,
                  .links = 600,
                  .oben = 1800,
                  .breite = 1500,
                  .hoehe = 315,
                  .text = "Auswahl"},
    Steuerelement{.name = "Option1",
                  .art = Art::Option,
                  .links = 600,
                  .oben = 2400,
                  .breite = 900,
                  .hoehe = 255,
                  .text = "ja",
                  .gruppe = "g"},
    Steuerelement{.name = "Option2",
                  .art = Art::Option,
                  .links = 1600,
                  .oben = 2400,
                  .breite = 900,
                  .hoehe = 255,
                  .text = "nein",
                  .an = true,
                  .gruppe = "g"},
    Steuerelement{.name = "VScroll1",
                  .art = Art::VLeiste,
                  .links = 4000,
                  .oben = 0,
                  .breite = 255,
                  .hoehe = 3000,
                  .kleinerSchritt = 50,
                  .grosserSchritt = 100},
    Steuerelement{.name = "Command1",
                  .art = Art::Button,
                  .links = 600,
                  .oben = 3000,
                  .breite = 1200,
                  .hoehe = 285,
                  .text = "zu groß"},
    Steuerelement{.name = "Command2",
                  .art = Art::Button,
                  .links = 2000,
                  .oben = 3000,
                  .breite = 1200,
                  .hoehe = 285,
                  .text = "kaputt"},
    Steuerelement{.name = "Command3",
                  .art = Art::Button,
                  .links = 3400,
                  .oben = 3000,
                  .breite = 1200,
                  .hoehe = 285,
                  .text = "geht"},
};

constexpr Fensterbeschreibung entwurf{.name = "Stoerer",
                                      .titel = "  Stoerer",
                                      .breite = 6000,
                                      .hoehe = 5000,
                                      .hinten = fensterBlau,
                                      .elemente = elemente};

// Every handler of this window fails in its own way; "geht" shows that the window still works.
class Stoerer : public Fenster {
public:
    // The base class has to be built from entwurf first, because felder() is then filled under the
    // names declared there. Combo1 needs entries for the Down key to pick one.
    explicit Stoerer(Oberflaeche& o) : Fenster(entwurf, o) {
        felder().setzeEintraege("Combo1", {"eins", "zwei"});
        felder().setzeLeiste("VScroll1", 0, 1000);
    }
    // std::overflow_error is itself a std::runtime_error, so Command1 and Command2 together show
    // that an overflow gets its own message and does not fall into the general one.
    void klick(std::string_view name) override {
        if (name == "Command1") throw std::overflow_error("Überlauf");
        if (name == "Command2") throw std::runtime_error("kaputt");
        if (name == "Command3") felder().setze("Text2", "gerechnet");
        if (name == "Combo1") throw std::logic_error("Liste");
    }
    // Text1 can be left without an error; a test that moves the focus out of Text2 gets the
    // exception.
    void fokusVerloren(std::string_view name) override {
        if (name == "Text2") throw std::invalid_argument("verlassen");
    }
    void groesse(int, int, bool) override {
        // Thrown only while the switch is on, so that resizes in the other tests bring no message.
        if (groesseWirft) throw 42;  // not even a std::exception
    }
    void rollen(std::string_view, int) override { throw std::out_of_range("gerollt"); }
    std::string_view berechnenKnopf() const override { return "Command3"; }
    std::span<const Ergebniszeile> ergebnisse() const override { return {}; }

    // Static because the main window creates the Stoerer through the catalogue and a test never
    // constructs one itself. The value therefore outlives the window and has to be reset between
    // tests.
    inline static bool groesseWirft = false;
};

std::unique_ptr<Fenster> oeffneStoerer(Oberflaeche& o) { return std::make_unique<Stoerer>(o); }
// Throws before any Fenster exists, so the caller gets no window at all.
std::unique_ptr<Fenster> oeffneNicht(Oberflaeche&) { throw std::runtime_error("lädt nicht"); }

const Fensterart stoerer{"einkommensteuer", "Stoerer", &oeffneStoerer};
const Fensterart ladeFehler{"rente", "Rentenschaetzung", &oeffneNicht};

// The replacements are asked first and hide whatever findeFensterart has under the same kennung.
// Others, such as "lohnsteuer2005", fall through to it. The returned pointers stay valid because
// both entries have static storage.
const Fensterart* katalog(std::string_view kennung) {
    if (kennung == stoerer.kennung) return &stoerer;
    if (kennung == ladeFehler.kennung) return &ladeFehler;
    return findeFensterart(kennung);
}

class Fehlschlag : public MitHauptfenster {
protected:
    Fehlschlag() : MitHauptfenster(katalog) {}
    // The switch is cleared before the window opens, so that opening it cannot throw. The window
    // must be active before a test starts, since focus changes reach the widgets only then. A
    // failed ASSERT here keeps the test body from running with a null kind.
    void SetUp() override {
        MitHauptfenster::SetUp();
        Stoerer::groesseWirft = false;
        kind = waehle("ekstb", "einkommensteuer");
        ASSERT_NE(kind, nullptr);
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(meldungen.empty());
    }
    // Needed when an ASSERT leaves the resize test before it clears the switch itself.
    void TearDown() override { Stoerer::groesseWirft = false; }

    // One failure is one message with the error icon and the input-error title, over the window.
    void erwarteEineMeldung(const std::string& text) {
        // ASSERT leaves only this helper, not the test, and protects the access to meldungen[0].
        // The list then stays uncleared, so a following erwarteBedienbar fails as well.
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].meldung.text, text);
        EXPECT_EQ(meldungen[0].meldung.titel, "Fehler bei der Eingabe");
        EXPECT_EQ(meldungen[0].meldung.symbol, symbolFehler);
        meldungen.clear();
    }
    // The window still takes events and shows what its model writes.
    void erwarteBedienbar() {
        // The same pointer as in SetUp: the window was neither closed nor replaced.
        ASSERT_EQ(form.geladen("einkommensteuer"), kind);
        EXPECT_TRUE(kind->isVisible());
        // click() moves no focus, so this check does not itself set off the failing fokusVerloren
        // of Text2.
        kind->ansicht().element<QPushButton>("Command3")->click();
        EXPECT_EQ(kind->ansicht().element<QLineEdit>("Text2")->text(), QStringLiteral("gerechnet"));
        EXPECT_TRUE(meldungen.empty());
        // Empties Text2 again; otherwise a second call would find the old "gerechnet" and pass
        // even if the click did nothing.
        kind->fenster().felder().setze("Text2", "");
    }
    template <class W>
    W* widget(const char* name) {
        return kind->ansicht().element<W>(name);
    }

    Kindfenster* kind = nullptr;
};

TEST_F(Fehlschlag, EinUeberlaufImKlickWirdAlsZuGrosseBetraegeGemeldet) {
    QTest::mouseClick(widget<QPushButton>("Command1"), Qt::LeftButton);
    erwarteEineMeldung("Die Eingaben ergeben Beträge, die zu groß zum Rechnen sind.");
    EXPECT_EQ(meldungen.size(), 0u);
    erwarteBedienbar();
}

TEST_F(Fehlschlag, JederAndereFehlerNenntSeinenText) {
    QTest::mouseClick(widget<QPushButton>("Command2"), Qt::LeftButton);
    erwarteEineMeldung("Bei der Berechnung ist ein Fehler aufgetreten: kaputt");
    erwarteBedienbar();

    // Picking an entry: its Click fails after the pick has reached the store.
    QComboBox* liste = widget<QComboBox>("Combo1");
    liste->setFocus(Qt::TabFocusReason);
    // Nothing is picked yet, so Down goes to the first entry and the store holds "eins".
    QTest::keyClick(liste, Qt::Key_Down);
    erwarteEineMeldung("Bei der Berechnung ist ein Fehler aufgetreten: Liste");
    EXPECT_EQ(kind->fenster().felder().text("Combo1"), "eins");
    erwarteBedienbar();

    widget<QScrollBar>("VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    erwarteEineMeldung("Bei der Berechnung ist ein Fehler aufgetreten: gerollt");
    erwarteBedienbar();
}

TEST_F(Fehlschlag, EinFehlerBeimVerlassenEinesFeldesLaesstDenFokusWeiterziehen) {
    QLineEdit* feld = widget<QLineEdit>("Text2");
    QTest::mouseClick(feld, Qt::LeftButton);
    QTest::keyClicks(feld, "12");
    // The store has the typed text before the field is left, so the failing handler comes after
    // the input.
    EXPECT_EQ(kind->fenster().felder().text("Text2"), "12");
    QTest::mouseClick(widget<QLineEdit>("Text1"), Qt::LeftButton);
    erwarteEineMeldung("Bei der Berechnung ist ein Fehler aufgetreten: verlassen");
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>("Text1"));
    erwarteBedienbar();
}

TEST_F(Fehlschlag, EinFehlerBeimAendernDerGroesseAuchOhneStandardausnahme) {
    Stoerer::groesseWirft = true;
    kind->showNormal();
    weiter();
    kind->resize(kind->size() - QSize(20, 20));
    weiter();
    ASSERT_FALSE(meldungen.empty());
    // showNormal and resize may each lead to a call of groesse, so the number of messages is open
    // and erwarteEineMeldung does not fit. An int has no what(), hence the fixed text.
    for (const Gemeldet& m : meldungen)
        EXPECT_EQ(m.meldung.text, "Bei der Berechnung ist ein Fehler aufgetreten: unbekannter Fehler");
    meldungen.clear();
    // Cleared before the final check, where one more failing resize would add a message.
    Stoerer::groesseWirft = false;
    erwarteBedienbar();
}

TEST_F(Fehlschlag, EinFensterDasNichtLaedtWirdGemeldetUndDasHauptfensterBleibt) {
    befehl("rente")->trigger();
    weiter();
    erwarteEineMeldung("Bei der Berechnung ist ein Fehler aufgetreten: lädt nicht");
    EXPECT_EQ(meldungen.size(), 0u);
    // The failed opening leaves no entry under "rente".
    EXPECT_EQ(form.geladen("rente"), nullptr);
    EXPECT_TRUE(form.isVisible());
    // The other commands still work.
    Kindfenster* lohn = waehle("lohn1", "lohnsteuer2005");
    ASSERT_NE(lohn, nullptr);
    EXPECT_TRUE(lohn->isMaximized());
    // Switching windows leaves no field, so the failing handler of the first stays silent.
    for (const Gemeldet& m : meldungen) ADD_FAILURE() << m.meldung.text;
}

}  // namespace
}  // namespace quorvel::test
