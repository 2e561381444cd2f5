// The widgets of the windows: what the user types, picks and clicks reaches the model, what
// the model writes appears; message boxes; the pension window's scroll bars; and that the
// designed captions fit their boxes in the fonts the program draws them with.

#include "app/ansicht.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <set>

#include "app/qtoberflaeche.h"
#include "umgebung.h"

namespace quorvel::test {
namespace {

// Drives the real widgets of a window opened from the menu with synthetic clicks, keys and wheel
// turns, then compares the widgets with the model's fields behind them, read through
// `fenster().felder()`. A test calls `oeffne` first: it waits until the window is active, since
// typing and leaving a field depend on the focus, and stores the window in `kind`, which a further
// call overwrites. Messages collect in `meldungen`, where the tests look them up. The pension
// tests convert layout units to pixels at 15 to 1. The later suites build message boxes, line
// breaks, a window's picture and icons without the main window.
class Ansicht : public MitHauptfenster {
protected:
    // The window of `kennung` opened from the menu, active so that its fields take the focus.
    FensterAnsicht& oeffne(const char* menue, const char* kennung) {
        kind = waehle(menue, kennung);
        EXPECT_NE(kind, nullptr) << kennung;
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return kind->ansicht();
    }
    // Looks a control up by its designed name and its Qt class. A miss is recorded with
    // ADD_FAILURE because the function returns a value, where gtest's ASSERT macros do not
    // compile; the caller then gets null.
    template <class W>
    static W* widget(FensterAnsicht& a, const char* name) {
        W* w = a.element<W>(name);
        if (!w) ADD_FAILURE() << "kein Widget " << name;
        return w;
    }
    // Clicks the centre of the widget, as the mouse would, so that a field also takes the focus
    // and the one before it is left. Tests that must not move the focus call `click()` on the
    // button instead.
    static void klicke(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    // The window `oeffne` brought up last, null before that. The resizing helpers below work on
    // it, so they need an open window.
    Kindfenster* kind = nullptr;
};

// The typed text reaches the model character for character; the currency form "100.000 €" appears
// after the calculation. The results fit together: 26.192 + 1.441 + 2.357 gives 29.990, which is
// 29,99 percent of 100.000. With splitting the tax is twice the 13.096 that 50.000 gives in the
// picture test further down.
TEST_F(Ansicht, GetipptesUndGeklicktesErreichtDasModellUndDieErgebnisseErscheinen) {
    FensterAnsicht& a = oeffne("ekstb", "einkommensteuer");
    const Felder& f = a.fenster().felder();
    auto* einkommen = widget<QLineEdit>(a, "Text1");
    klicke(einkommen);
    QTest::keyClicks(einkommen, "100000");
    EXPECT_EQ(f.text("Text1"), "100000");

    // The buttons form two independent groups: picking Option5 releases Option4, picking Option3
    // releases Option1, and the second click leaves the first choice standing. Both the model and
    // the widget must show the release.
    klicke(widget<QRadioButton>(a, "Option5"));
    klicke(widget<QRadioButton>(a, "Option3"));
    EXPECT_TRUE(f.option("Option5"));
    EXPECT_FALSE(f.option("Option4"));
    EXPECT_TRUE(f.option("Option3"));
    EXPECT_FALSE(f.option("Option1"));
    EXPECT_FALSE(widget<QRadioButton>(a, "Option4")->isChecked());

    klicke(widget<QPushButton>(a, "Command1"));
    const std::vector<std::pair<const char*, const char*>> erwartet{
        {"Text1", "100.000 €"}, {"Text2", "26.192 €"}, {"Text3", "1.441 €"},
        {"Text4", "2.357 €"},   {"Text5", "29.990 €"}, {"Text6", "29,99"}};
    for (auto [feld, text] : erwartet)
        EXPECT_EQ(widget<QLineEdit>(a, feld)->text(), QString::fromUtf8(text)) << feld;
    EXPECT_TRUE(meldungen.empty());
}

// Two fields follow a list: its own text, and the code field that the calculation reads. Picking
// "0.5" sets Combo7 to "0.5" and Text5 to "0,5" with a decimal comma. Typing changes just the
// first of them.
TEST_F(Ansicht, NurEinGewaehlterListeneintragSchreibtSeinenCode) {
    FensterAnsicht& a = oeffne("lohn1", "lohnsteuer2005");
    const Felder& f = a.fenster().felder();
    auto* kinder = widget<QComboBox>(a, "Combo7");
    // "Auswahl" is the prompt in the text part and no entry of the list: the first Down lands on
    // "0.0" and not on a second entry.
    EXPECT_EQ(kinder->currentText(), QStringLiteral("Auswahl"));
    EXPECT_EQ(kinder->count(), 13);
    kinder->setFocus(Qt::TabFocusReason);

    // Arrow keys pick: from "Auswahl" to the first entry, then the next.
    QTest::keyClick(kinder, Qt::Key_Down);
    EXPECT_EQ(f.text("Combo7"), "0.0");
    EXPECT_EQ(f.text("Text5"), "0");
    QTest::keyClick(kinder, Qt::Key_Down);
    EXPECT_EQ(f.text("Combo7"), "0.5");
    EXPECT_EQ(f.text("Text5"), "0,5");
    EXPECT_EQ(widget<QLineEdit>(a, "Text5")->text(), QStringLiteral("0,5"));

    // A typed entry text is no pick, neither on Return nor when the list is left.
    kinder->lineEdit()->selectAll();
    // "1.0" is also the text of an entry, which makes this the hard case: Qt's own editable list
    // can take a matching text as a pick on Return or when it is left. Here the list's text
    // follows the typing while the code stays "0,5", first after Return and again after the click
    // into Text1.
    QTest::keyClicks(kinder->lineEdit(), "1.0");
    QTest::keyClick(kinder->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.text("Combo7"), "1.0");
    EXPECT_EQ(f.text("Text5"), "0,5");
    klicke(widget<QLineEdit>(a, "Text1"));
    EXPECT_EQ(f.text("Text5"), "0,5");
    EXPECT_EQ(kinder->currentText(), QStringLiteral("1.0"));
}

// A mouse click on a button first moves the focus, which leaves the old field and tidies it, and
// then presses the button. The calculation therefore reads tidied fields. Leaving the income
// rounds "2500,60" to whole euros, "2.501 €".
TEST_F(Ansicht, EinFeldWirdVerlassenBevorDerKnopfSeinenKlickBekommt) {
    FensterAnsicht& a = oeffne("rente", "rente");
    const Felder& f = a.fenster().felder();
    auto* einkommen = widget<QLineEdit>(a, "Text1");
    klicke(einkommen);
    QTest::keyClicks(einkommen, "2500,60");
    auto* jahre = widget<QLineEdit>(a, "Text3");
    klicke(jahre);
    EXPECT_EQ(einkommen->text(), QString::fromUtf8("2.501 €"));  // tidied when left
    QTest::keyClicks(jahre, "-3");

    // Leaving the years field puts "0" there silently; had "berechnen" come first, it would
    // have complained about the negative years.
    klicke(widget<QPushButton>(a, "Command1"));
    // The empty list is the proof of the order: the calculation found "0" in Text3 and not "-3".
    // The age field was never filled and brings no message either.
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(f.text("Text3"), "0");
    EXPECT_FALSE(f.text("Text4").empty());
    EXPECT_EQ(widget<QLineEdit>(a, "Text4")->text().toStdString(), f.text("Text4"));
}

// Each message is checked together with the view it is raised over, as a box over the wrong window
// would look like that window's fault. The pension window uses the program's name as title and no
// symbol, the wage window its own title and the error symbol.
TEST_F(Ansicht, MeldungenKommenUeberDemFensterMitTitelUndSymbol) {
    FensterAnsicht& rente = oeffne("rente", "rente");
    klicke(widget<QPushButton>(rente, "Command1"));
    // Stops the test unless both messages are there, because the next lines index them. The empty
    // age is optional and must not add a third.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].meldung.text, "Bitte geben Sie bei Bruttoeinkünfte eine gültige Zahl ein");
    EXPECT_EQ(meldungen[1].meldung.text,
              "Bitte geben Sie bei sozialversicherungsfreie Zeit eine gültige Zahl ein, mindstens 0");
    for (const Gemeldet& m : meldungen) {
        EXPECT_EQ(m.ueber, &rente);
        EXPECT_EQ(m.meldung.titel, "Quorvel");
        EXPECT_EQ(m.meldung.symbol, symbolKeins);
    }

    // The list goes on growing across windows, so the pension messages have to go before those of
    // the wage window are counted.
    meldungen.clear();
    FensterAnsicht& lohn = oeffne("lohn1", "lohnsteuer2005");
    klicke(widget<QPushButton>(lohn, "Command2"));
    ASSERT_EQ(meldungen.size(), 2u);  // one per pass
    for (const Gemeldet& m : meldungen) {
        EXPECT_EQ(m.ueber, &lohn);
        EXPECT_EQ(m.meldung.text, "Bitte geben Sie eine gültige Zahl ein");
        EXPECT_EQ(m.meldung.titel, "Fehler bei der Eingabe");
        EXPECT_EQ(m.meldung.symbol, symbolFehler);
    }
    // The wage window puts the focus back on the wage after the failed check, although the click
    // had moved it to the button.
    EXPECT_EQ(QApplication::focusWidget(), lohn.element("Text1"));
}

// Pairs a symbol number of the model's messages with the Qt icon the box must show for it.
struct Box {
    int symbol;
    QMessageBox::Icon icon;
};

class Meldungsfenster : public testing::TestWithParam<Box> {};

// The box is built and inspected but never run, since a modal box would wait for a user. `ueber`
// is declared before `box` and so destroyed after it; the other way round the parent would delete
// its child while the smart pointer still held it.
TEST_P(Meldungsfenster, IstModalMitTitelSymbolUndEinemOK) {
    QWidget ueber;
    auto box = baueMeldungsbox(
        &ueber, Meldung{"Bitte wählen Sie eine Steuerklasse", GetParam().symbol, "Fehler bei der Eingabe"});
    EXPECT_EQ(box->parentWidget(), &ueber);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Fehler bei der Eingabe"));
    EXPECT_EQ(box->text(), QString::fromUtf8("Bitte wählen Sie eine Steuerklasse"));
    EXPECT_EQ(box->icon(), GetParam().icon);
    // The button is read by index on the next line, so the count has to stop the test when it is
    // wrong.
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons()[0]->text(), QStringLiteral("OK"));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
}

INSTANTIATE_TEST_SUITE_P(OhneUndMitFehlersymbol, Meldungsfenster,
                         testing::Values(Box{symbolKeins, QMessageBox::NoIcon},
                                         Box{symbolFehler, QMessageBox::Critical}));

// The pension window in its normal state, with a client area of a given size in pixels.
struct Flaeche {
    const char* name;
    // Size of the view inside the frame and title bar; `setzeInnen` adds those.
    QSize innen;
    // Whether the vertical and the horizontal bar show. Each depends on its own direction: the
    // picture box of 625 × 553 pixels against the inner size, without its left margin of 24.
    bool senkrecht, waagrecht;
    // Where the bars and the corner lie. The places are checked for hidden bars too, since the
    // layout moves them with the window whether they show or not. Bars and corner are 17 pixels
    // thick.
    QRect vLeiste, hLeiste, ecke;  // pixels
    // The model's ranges in layout units, before the widget cuts them at 0: the picture box less
    // the inner size without the bar's 17 pixels. For "gross" that is 8295 - 583 * 15 = -450 and
    // 9375 - 683 * 15 = -870; for "klein" 8295 - 383 * 15 = 2550 and 9375 - 483 * 15 = 2130.
    int vMax, hMax;
};

// `Ansicht` is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second testing::Test base.
class RenteGroesse : public Ansicht, public testing::WithParamInterface<Flaeche> {
protected:
    // Gives the view exactly the size `innen`. A sub window is sized with its frame, so the
    // difference between the window and its view is added. That difference is measured after
    // showNormal() and weiter(), because a maximised window has other borders. A failed check ends
    // this helper, not the calling test.
    void setzeInnen(QSize innen) {
        kind->showNormal();
        weiter();
        kind->resize(innen + (kind->size() - kind->ansicht().size()));
        weiter();
        ASSERT_EQ(kind->ansicht().size(), innen);
    }
};

// Compares the widgets and the model for one inner size. "streifen" is the telling case: at 630
// pixels the box of 625 fits, so no bar shows, although the range 9375 - 613 * 15 = 180 is above
// 0. Visibility must therefore not be derived from the range.
TEST_P(RenteGroesse, ZeigtDieLeistenUndDasEckfeldWieDieFlaecheEsVerlangt) {
    const Flaeche& l = GetParam();
    FensterAnsicht& a = oeffne("rente", "rente");
    setzeInnen(l.innen);
    auto* v = widget<QScrollBar>(a, "VScroll1");
    auto* h = widget<QScrollBar>(a, "HScroll1");
    QWidget* ecke = a.element("Picture4");
    // isHidden() tells whether the widget itself was hidden; isVisible() would also depend on the
    // windows around it.
    EXPECT_EQ(!v->isHidden(), l.senkrecht);
    EXPECT_EQ(!h->isHidden(), l.waagrecht);
    EXPECT_EQ(!ecke->isHidden(), l.senkrecht || l.waagrecht);
    EXPECT_EQ(v->geometry(), l.vLeiste);
    EXPECT_EQ(h->geometry(), l.hLeiste);
    EXPECT_EQ(ecke->geometry(), l.ecke);
    // A bar whose range comes out negative stands at 0 to 0.
    EXPECT_EQ(v->maximum(), std::max(0, l.vMax));
    EXPECT_EQ(h->maximum(), std::max(0, l.hMax));
    // The model keeps the negative range that the widget cannot hold, so both are checked, each
    // with its own number.
    EXPECT_EQ(a.fenster().felder().zustand("VScroll1").max, l.vMax);
    EXPECT_EQ(a.fenster().felder().zustand("HScroll1").max, l.hMax);
    EXPECT_EQ(v->singleStep(), 50);
    EXPECT_EQ(v->pageStep(), 100);
    // Resizing alone leaves the picture box at its designed place, with the margin of 24 pixels,
    // and at 9375 / 15 by 8295 / 15 pixels.
    EXPECT_EQ(a.element("Picture3")->geometry(), QRect(24, 0, 625, 553));
}

// Inner sizes in pixels of 15 layout units; the picture box is 9375 × 8295 units.
INSTANTIATE_TEST_SUITE_P(
    Flaechen, RenteGroesse,
    testing::Values(Flaeche{"gross",
                            {700, 600},
                            false,
                            false,
                            {683, 0, 17, 583},
                            {0, 583, 683, 17},
                            {683, 583, 17, 17},
                            -450,
                            -870},
                    Flaeche{"niedrig",
                            {700, 400},
                            true,
                            false,
                            {683, 0, 17, 383},
                            {0, 383, 683, 17},
                            {683, 383, 17, 17},
                            2550,
                            -870},
                    Flaeche{"schmal",
                            {500, 600},
                            false,
                            true,
                            {483, 0, 17, 583},
                            {0, 583, 483, 17},
                            {483, 583, 17, 17},
                            -450,
                            2130},
                    Flaeche{"klein",
                            {500, 400},
                            true,
                            true,
                            {483, 0, 17, 383},
                            {0, 383, 483, 17},
                            {483, 383, 17, 17},
                            2550,
                            2130},
                    // Wider than the picture box but not than its left margin and width together.
                    Flaeche{"streifen",
                            {630, 600},
                            false,
                            false,
                            {613, 0, 17, 583},
                            {0, 583, 613, 17},
                            {613, 583, 17, 17},
                            -450,
                            180}),
    [](const testing::TestParamInfo<Flaeche>& i) { return std::string(i.param.name); });

// The model stores the picture box's place in layout units as the negative value of the bar, and
// the widget gets it rounded to pixels. The steps add up in the model, so rounding does not
// accumulate: -50 is -3.33 and shows as -3, while -150 is exactly -10.
TEST_F(Ansicht, DieLeistenSchiebenDasBildfeld) {
    FensterAnsicht& a = oeffne("rente", "rente");
    kind->showNormal();
    weiter();
    kind->resize(QSize(500, 400) + (kind->size() - a.size()));
    weiter();
    auto* v = widget<QScrollBar>(a, "VScroll1");
    auto* h = widget<QScrollBar>(a, "HScroll1");
    QWidget* bild = a.element("Picture3");
    ASSERT_EQ(bild->pos(), QPoint(24, 0));

    // triggerAction moves the bar as a click on its arrow or its trough would, by the step sizes
    // 50 and 100 that the layout gave it.
    v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(a.fenster().felder().zustand("Picture3").lage.oben, -50);
    EXPECT_EQ(bild->pos(), QPoint(24, -3));
    v->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(a.fenster().felder().zustand("Picture3").lage.oben, -150);
    EXPECT_EQ(bild->pos(), QPoint(24, -10));

    // The first horizontal move leaves the designed margin for good.
    h->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The new place is -100 and not the margin less 100, since the margin is no part of the
    // formula: -100 / 15 is -6.67, shown as -7. For the same reason going back to 0 ends at pixel
    // 0 and not at 24.
    EXPECT_EQ(a.fenster().felder().zustand("Picture3").lage.links, -100);
    EXPECT_EQ(bild->pos(), QPoint(-7, -10));
    h->setValue(0);
    EXPECT_EQ(bild->pos(), QPoint(0, -10));
    EXPECT_EQ(bild->size(), QSize(625, 553));
}

// One notch of the wheel anywhere over the contents: three small steps of the bar.
TEST_F(Ansicht, DasMausradRolltDenInhaltUeberDieLeisten) {
    FensterAnsicht& a = oeffne("rente", "rente");
    kind->showNormal();
    weiter();
    kind->resize(QSize(500, 400) + (kind->size() - a.size()));
    weiter();
    const Felder& f = a.fenster().felder();
    QWidget* feld = a.element("Text1");
    // Sends one wheel event to the income field, not to a bar, so the contents have to pass it on.
    // The pixel distance is left empty and just the angle is given, in the usual eighths of a
    // degree, 120 for a notch. A negative angle rolls towards the end.
    auto rad = [&](QPoint winkel, Qt::KeyboardModifiers tasten) {
        QWheelEvent e(QPointF(5, 5), feld->mapToGlobal(QPointF(5, 5)), QPoint(), winkel, Qt::NoButton, tasten,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(feld, &e);
    };
    // One notch is three steps of 50, so the bar goes to 150 and the picture box to -150.
    rad(QPoint(0, -120), {});
    EXPECT_EQ(widget<QScrollBar>(a, "VScroll1")->value(), 150);
    EXPECT_EQ(f.zustand("Picture3").lage.oben, -150);
    rad(QPoint(0, 30), {});  // a fine wheel's quarter notch, less than a step, waits for more
    EXPECT_EQ(f.zustand("Picture3").lage.oben, -150);
    // 30 and 90 make a full notch, which takes back the 150. Had the first 30 been dropped, the
    // contents would stop short of 0.
    rad(QPoint(0, 90), {});
    EXPECT_EQ(f.zustand("Picture3").lage.oben, 0);
    // Shift turns the vertical wheel to the horizontal bar; the vertical place must stay
    // untouched.
    rad(QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(widget<QScrollBar>(a, "HScroll1")->value(), 150);
    EXPECT_EQ(f.zustand("Picture3").lage.links, -150);
    EXPECT_EQ(f.zustand("Picture3").lage.oben, 0);
    // A sideways angle reaches the horizontal bar without Shift, and a positive one rolls back to
    // the start.
    rad(QPoint(120, 0), {});
    EXPECT_EQ(f.zustand("Picture3").lage.links, 0);

    // Without bars the wheel does nothing.
    kind->resize(QSize(700, 600) + (kind->size() - a.size()));
    weiter();
    rad(QPoint(0, -120), {});
    EXPECT_EQ(f.zustand("Picture3").lage.oben, 0);
}

// Found: scrolled down, then enlarged until the bar went, the contents stayed 4 px too high.
TEST_F(Ansicht, NachDemVergroessernStehtDerInhaltWiederAnSeinemPlatz) {
    FensterAnsicht& a = oeffne("rente", "rente");
    kind->showNormal();
    weiter();
    kind->resize(QSize(500, 400) + (kind->size() - a.size()));
    weiter();
    widget<QScrollBar>(a, "VScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    widget<QScrollBar>(a, "HScroll1")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Both moves must have worked before the enlarging means anything: 50 units each way are 3
    // pixels.
    ASSERT_EQ(a.element("Picture3")->pos(), QPoint(-3, -3));
    // High and wide enough for no bars, yet the bars' ranges stay above 0.
    kind->resize(QSize(640, 560) + (kind->size() - a.size()));
    // At 640 × 560 the ranges are 9375 - 623 * 15 = 30 and 8295 - 543 * 15 = 150. The vertical
    // value 50 is still allowed there, so the cut at the range's end would not bring the contents
    // back; the value has to be reset when the bar goes.
    weiter();
    ASSERT_TRUE(a.element("VScroll1")->isHidden());
    ASSERT_TRUE(a.element("HScroll1")->isHidden());
    // The place is 0, not the designed 24, since the horizontal bar had been moved.
    EXPECT_EQ(a.element("Picture3")->pos(), QPoint(0, 0));
    EXPECT_EQ(a.fenster().felder().zustand("VScroll1").wert, 0);
    EXPECT_TRUE(meldungen.empty());
}

// Here the sub window stays maximised and the main window shrinks, so the new size reaches the
// layout from outside instead of through a resize of the sub window.
TEST_F(Ansicht, DasVerkleinerteHauptfensterGibtDemMaximiertenFensterLeisten) {
    FensterAnsicht& a = oeffne("rente", "rente");
    EXPECT_TRUE(a.element("VScroll1")->isHidden());
    EXPECT_TRUE(a.element("HScroll1")->isHidden());
    form.resize(500, 400);
    weiter();
    ASSERT_TRUE(kind->isMaximized());
    EXPECT_FALSE(a.element("VScroll1")->isHidden());
    EXPECT_FALSE(a.element("HScroll1")->isHidden());
    // QRect counts the right edge as the last pixel inside, hence the width less 1.
    EXPECT_EQ(a.element("VScroll1")->geometry().right(), a.width() - 1);
    EXPECT_EQ(a.element("Picture4")->geometry(), QRect(a.width() - 17, a.height() - 17, 17, 17));

    // Minimised, the layout stays as it was.
    const QRect vorher = a.element("VScroll1")->geometry();
    // A minimised window has hardly any inner area. Laying out for it would move the bars and
    // change the model, so both must look as before.
    kind->showMinimized();
    weiter();
    EXPECT_EQ(a.element("VScroll1")->geometry(), vorher);
    EXPECT_TRUE(a.fenster().felder().zustand("VScroll1").sichtbar);
}

// The style caches its pictures by palette: a window opened again must bring no palette the
// first one did not have, or every new window would add to that cache.
TEST_F(Ansicht, EinNeuGeladenesFensterBringtKeineNeuenPaletten) {
    // The keys are compared within one kind of window: the first opening collects them, the second
    // may add none.
    for (const Befehl& b : {Befehl{"ekstb", "einkommensteuer", ""}, Befehl{"lohn", "lohnsteuer2004", ""},
                            Befehl{"lohn1", "lohnsteuer2005", ""}, Befehl{"lohn2", "lohnsteuer2006", ""},
                            Befehl{"rente", "rente", ""}}) {
        std::set<qint64> erste;
        for (int mal = 0; mal < 2; ++mal) {
            FensterAnsicht& a = oeffne(b.menue, b.kennung);
            // findChildren goes down through all levels but leaves out the view itself, which is
            // added by hand.
            QList<QWidget*> widgets = a.findChildren<QWidget*>();
            widgets << &a;
            for (QWidget* w : widgets) {
                // The key belongs to the palette's shared data and not to its colours: a palette
                // built afresh with the same colours has another key. The check therefore demands
                // that windows share their palettes.
                const qint64 schluessel = w->palette().cacheKey();
                if (mal == 0) {
                    erste.insert(schluessel);
                } else {
                    EXPECT_TRUE(erste.count(schluessel)) << b.kennung << ": " << w->objectName().toStdString()
                                                         << " (" << w->metaObject()->className() << ")";
                }
            }
            // The window has to be closed and weiter() run before the next round, or the menu
            // would bring the old one back and the second round would prove nothing.
            kind->close();
            weiter();
        }
    }
}

// Every caption shows whole in its box: what is cut here would be cut for the user.
class Beschriftungen : public Ansicht, public testing::WithParamInterface<Befehl> {};

// Measures each visible caption in the widget's own font against the room the widget really gives
// it. That room is found differently for each kind of control, hence the chain of casts.
TEST_P(Beschriftungen, PassenInIhreKaesten) {
    FensterAnsicht& a = oeffne(GetParam().menue, GetParam().kennung);
    // Counts the measured controls, so that the test cannot pass by finding nothing to measure;
    // the group boxes are not counted.
    int geprueft = 0;
    for (const Steuerelement& e : a.fenster().beschreibung().elemente) {
        QWidget* w = a.element(e.name);
        ASSERT_NE(w, nullptr) << e.name;
        if (w->isHidden()) continue;
        const QFontMetricsF m(w->font());
        const std::string name(e.name);
        // The kind is asked as well as the class, so that a QLabel standing for another kind of
        // element is not measured as a caption.
        if (auto* l = qobject_cast<QLabel*>(w); l && e.art == Art::Label) {
            const QStringList zeilen = l->text().split(u'\n');
            // The indent takes room from the side the text is aligned to; centred text has none,
            // so it gets the full width.
            const double breite =
                l->contentsRect().width() - ((l->alignment() & Qt::AlignHCenter) ? 0 : l->indent());
            for (const QString& z : zeilen)
                EXPECT_LE(m.horizontalAdvance(z), breite) << name << ": " << z.toStdString();
            // The height may be exceeded by one pixel, the width not at all.
            EXPECT_LE(zeilen.size() * m.lineSpacing(), l->contentsRect().height() + 1) << name;
            ++geprueft;
        } else if (auto* o = qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(o);
            // Asks the style for the part of the button beside its round mark; the whole width
            // would let a text pass that is cut at the end.
            const QRect inhalt = o->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, o);
            EXPECT_LE(m.horizontalAdvance(o->text()), inhalt.width()) << name;
            ++geprueft;
        } else if (auto* k = qobject_cast<QPushButton*>(w)) {
            EXPECT_LE(m.horizontalAdvance(k->text()) + 4, k->width()) << name;
            ++geprueft;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Every entry shows whole in the list's text part, which keeps 2 pixels free on
            // each side of its text; found: the 2004 lists cut "allgemeine" at both ends.
            const QLineEdit* zeile = c->lineEdit();
            ASSERT_NE(zeile, nullptr) << name;
            const QMargins rand = zeile->textMargins();
            const double platz = zeile->contentsRect().width() - rand.left() - rand.right() - 2 * 2;
            const QFontMetricsF mz(zeile->font());
            // Measures the whole list and not just the text shown now, since a pick can put any
            // entry into the text part.
            for (int i = 0; i < c->count(); ++i)
                EXPECT_LE(mz.horizontalAdvance(c->itemText(i)), platz)
                    << name << ": " << c->itemText(i).toStdString();
            ++geprueft;
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            EXPECT_LE(m.horizontalAdvance(g->title()), g->width()) << name;
        }
    }
    EXPECT_GT(geprueft, 5);
}

INSTANTIATE_TEST_SUITE_P(JedesFenster, Beschriftungen,
                         testing::Values(Befehl{"ekstb", "einkommensteuer", ""},
                                         Befehl{"lohn", "lohnsteuer2004", ""},
                                         Befehl{"lohn1", "lohnsteuer2005", ""},
                                         Befehl{"lohn2", "lohnsteuer2006", ""}, Befehl{"rente", "rente", ""}),
                         [](const testing::TestParamInfo<Befehl>& i) {
                             // gtest builds the test's name from this text, so it must be unique
                             // in the suite and made of letters and digits.
                             return std::string(i.param.kennung);
                         });

struct Umbruch {
    const char* name;
    const char* text;
    // Counting in blanks keeps the cases independent of the pixel width of the font.
    int breiteInLeerzeichen;  // box width in widths of a blank
    const char* erwartet;     // lines; '|' for the line breaks
};

class Zeilen : public testing::TestWithParam<Umbruch> {};

// With a monospaced font every character is as wide as a blank.
TEST_P(Zeilen, BrechenZwischenWoertern) {
    QFont schrift(QStringLiteral("Liberation Mono"));
    schrift.setPixelSize(10);
    const QFontMetricsF m(schrift);
    // The half pixel keeps a line that fits exactly from failing by a rounding error; it is far
    // less than a character.
    const double breite = GetParam().breiteInLeerzeichen * m.horizontalAdvance(u' ') + 0.5;
    EXPECT_EQ(umbrechen(QString::fromUtf8(GetParam().text), m, breite).replace(u'\n', u'|'),
              QString::fromUtf8(GetParam().erwartet));
}

// Traced by counting characters: "    Rentenalter" is 4 + 11 and does not fit into 11, so the
// blanks keep the first line, are dropped there, and the word fills the second. "ab cd" fills 5
// exactly and " ef" goes down without its blank. A word of 18 letters in a width of 10 is not
// split.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Zeilen,
    testing::Values(Umbruch{"passt", "zwei Worte", 10, "zwei Worte"},
                    Umbruch{"zwischenWorten", "zwei Worte hier", 10, "zwei Worte|hier"},
                    Umbruch{"leerzeichenAmBruchFallenWeg", "eins   zwei", 6, "eins|zwei"},
                    // Leading blanks fill the first line and push the word down.
                    Umbruch{"fuehrendeLeerzeichen", "    Rentenalter", 11, "|Rentenalter"},
                    Umbruch{"fuehrendeLeerzeichenUeberDieZeile", "              kurz", 10, "|kurz"},
                    Umbruch{"fuehrendeUndWortPassen", "  ab", 10, "  ab"},
                    Umbruch{"zuLangesWortStehtAllein", "a Sozialversicherung b", 10,
                            "a|Sozialversicherung|b"},
                    Umbruch{"zeilenumbruchImText", "eins\nzwei", 20, "eins|zwei"},
                    // Trailing blanks go; an empty text stays empty.
                    Umbruch{"passtGanzOhneBlanksAmEnde", "zwei Worte   ", 20, "zwei Worte"},
                    Umbruch{"leererText", "", 5, ""},
                    // A blank and a word fill the line exactly; the next pair breaks.
                    Umbruch{"blankUndWortFuellenDieZeile", "ab cd ef", 5, "ab cd|ef"},
                    Umbruch{"blanksVorDemWortAmZeilenende", "ab  cd", 4, "ab|cd"}),
    [](const testing::TestParamInfo<Umbruch>& i) { return std::string(i.param.name); });

// Works a window without the main window: `Still` takes the calls the model makes to its surface
// and does nothing. It is declared before `fenster`, so it outlives the window that was opened
// with it.
TEST(Fensterbild, ZeigtDasFensterInDerGroesseDesHauptfensters) {
    struct Still : Oberflaeche {
        void zeige(const Meldung&) override {}
        void fokus(std::string_view) override {}
        void entladen() override {}
        void verbergen() override {}
        void neuLaden() override {}
    } still;
    auto fenster = findeFensterart("einkommensteuer")->oeffnen(still);
    fenster->tippe("Text1", "50000");
    fenster->klick("Command1");
    const std::string png = bildPng(*fenster);
    // Reading the bytes back proves that they are a real PNG; otherwise the image would be null
    // and its size wrong.
    const QImage bild = QImage::fromData(QByteArray::fromStdString(png), "PNG");
    EXPECT_EQ(bild.size(), bildGroesse());
    // A point near the corner, where the window's background colour shows.
    EXPECT_EQ(bild.pixelColor(2, 2), QColor(192, 192, 255));
    // The model keeps its results: the picture changed nothing.
    EXPECT_EQ(fenster->felder().text("Text2"), "13.096 €");
}

// The program's style builds a standard icon only when it is first drawn; what it draws then is
// Fusion's own icon, in every size, mode and pixel ratio, also painted straight into a device.
TEST(Stil, StandardsymboleZeichnenWieFusion) {
    // Must come first: it sets the application's style, which the comparison takes from
    // QApplication below.
    darstellungEinrichten();
    // The factory hands the style over to the caller, so the smart pointer owns it; it never
    // becomes the application's style.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    for (const QStyle::StandardPixmap art :
         {QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_TitleBarShadeButton,
          QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning,
          QStyle::SP_MessageBoxCritical, QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
          QStyle::SP_ArrowBack, QStyle::SP_FileDialogNewFolder}) {
        // Names the icon in each failure message of this round.
        SCOPED_TRACE(int(art));
        const QIcon spaet = QApplication::style()->standardIcon(art);
        const QIcon sofort = fusion->standardIcon(art);
        EXPECT_EQ(spaet.isNull(), sofort.isNull());
        EXPECT_EQ(spaet.availableSizes(), sofort.availableSizes());
        for (const int groesse : {8, 13, 16, 32, 64}) {
            const QSize g(groesse, groesse);
            // The sizes are asked for before any drawing and have to agree as well, since widgets
            // lay themselves out by them.
            EXPECT_EQ(spaet.actualSize(g), sofort.actualSize(g)) << groesse;
            for (const QIcon::Mode modus : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                for (const qreal verhaeltnis : {1.0, 2.0}) {
                    const QPixmap a = spaet.pixmap(g, verhaeltnis, modus);
                    const QPixmap b = sofort.pixmap(g, verhaeltnis, modus);
                    // The ratio is compared on its own, because the image comparison below is
                    // about the pixels.
                    EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << groesse << " " << verhaeltnis;
                    EXPECT_EQ(a.toImage(), b.toImage()) << groesse << " " << modus << " " << verhaeltnis;
                }
        }
        for (const qreal verhaeltnis : {1.0, 2.0}) {
            // Paints through QIcon::paint, a different way into the icon than pixmap(). The image
            // is larger by the ratio and told so, which keeps the coordinates the same for 1 and
            // 2. It is filled first because a new QImage holds undefined pixels, which would make
            // equal icons differ.
            const auto gemalt = [verhaeltnis](const QIcon& symbol) {
                QImage bild(QSize(40, 40) * verhaeltnis, QImage::Format_ARGB32_Premultiplied);
                bild.setDevicePixelRatio(verhaeltnis);
                bild.fill(Qt::transparent);
                QPainter maler(&bild);
                symbol.paint(&maler, QRect(4, 4, 24, 24), Qt::AlignCenter, QIcon::Disabled);
                return bild;
            };
            EXPECT_EQ(gemalt(spaet), gemalt(sofort)) << verhaeltnis;
        }
    }
}

}  // namespace
}  // namespace quorvel::test
