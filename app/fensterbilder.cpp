// quorvel-bilder ZIELORDNER: draws the main window as the user sees it, once with the start
// notice and once each with a computed calculator in front, into PNG files. Runs offscreen,
// where no window manager draws a frame: the title bar is drawn here with the widget style,
// so that the picture shows the caption as the window carries it.

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QThread>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/ansicht.h"
#include "app/bilder.h"
#include "app/extras/extras.h"
#include "app/extras/tabellenfenster.h"
#include "app/mdiform1.h"
#include "print/datei.h"

namespace {

using quorvel::FensterAnsicht;

struct Aufnahme {
    const char* datei;
    const char* kennung;  // empty: the main window with the notice only
    std::function<void(FensterAnsicht&)> eingeben;
    // Then a command of the menu "Extras" over the computed window.
    std::function<void(quorvel::Extras&)> extras = {};
};

// As the user does it: the field takes the focus, so leaving it runs its handler.
void tippe(FensterAnsicht& a, const char* feld, const char* text) {
    a.element(feld)->setFocus(Qt::TabFocusReason);
    a.fenster().tippe(feld, text);
}

void druecke(FensterAnsicht& a, const char* knopf) {
    auto* k = a.element<QPushButton>(knopf);
    k->setFocus(Qt::MouseFocusReason);
    k->click();
}

void rente(FensterAnsicht& a) {
    tippe(a, "Text1", "2000");
    tippe(a, "Text3", "5");
    druecke(a, "Command1");
}

void lohnsteuer2006(FensterAnsicht& a) {
    tippe(a, "Text1", "2500");
    for (auto [liste, eintrag] : std::vector<std::pair<const char*, const char*>>{{"Combo10", "Monat"},
                                                                                  {"Combo9", "eins"},
                                                                                  {"Combo8", "allgemeine"},
                                                                                  {"Combo7", "0.0"},
                                                                                  {"Combo6", "9%"},
                                                                                  {"Combo11", "nein"},
                                                                                  {"Combo12", "nein"}})
        a.fenster().waehleEintrag(liste, eintrag);
    druecke(a, "Command2");
}

void einkommensteuer(FensterAnsicht& a) {
    tippe(a, "Text1", "100000");
    a.element<QRadioButton>("Option5")->click();
    a.element<QRadioButton>("Option3")->click();
    druecke(a, "Command1");
}

// A table of a few wages, computed in the background like any other: the picture waits for it.
void lohnsteuertabelle(quorvel::Extras& x) {
    x.dialoge.spanne = [](QWidget*, const QString&, const QString&, const quorvel::Spanne&) {
        return std::optional<std::string>("2400:2460:1");
    };
    x.lohnsteuertabelle();
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        QApplication::processEvents();
        auto* t = dynamic_cast<quorvel::Tabellenfenster*>(x.hauptfenster().flaeche()->activeSubWindow());
        if (!t || t->fertig() || uhr.elapsed() > 20000) break;
        QThread::msleep(5);
    }
}

// Computed in the background as well: the picture waits for its window.
void steuerklassenvergleich(quorvel::Extras& x) {
    x.dialoge.betrag = [](QWidget*, const QString&, const QString&) { return std::optional<std::string>("1500"); };
    x.steuerklassenvergleich();
    QElapsedTimer uhr;
    uhr.start();
    while (x.nebenlauf() && uhr.elapsed() < 20000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    QApplication::processEvents();
}

// The window inside a title bar with its caption, icon and buttons, and a thin frame. Laid
// out in the window's own units: the grab has as many pixels to a unit as the screen
// (QT_SCALE_FACTOR), and so has the picture, frame and title bar included.
QImage mitRahmen(QWidget& fenster) {
    const QPixmap inhalt = fenster.grab();
    const qreal massstab = inhalt.devicePixelRatio();
    const QSize groesse = inhalt.deviceIndependentSize().toSize();
    QStyle* stil = fenster.style();
    const int rand = 1;
    const int leiste = stil->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &fenster) + 4;
    QImage bild(QSize(groesse.width() + 2 * rand, groesse.height() + leiste + rand) * massstab,
                QImage::Format_ARGB32);
    bild.setDevicePixelRatio(massstab);
    bild.fill(fenster.palette().color(QPalette::Dark));
    QPainter p(&bild);
    QStyleOptionTitleBar titel;
    titel.initFrom(&fenster);
    titel.rect = QRect(rand, rand, groesse.width(), leiste - rand);
    titel.text = fenster.windowTitle();
    titel.icon = fenster.windowIcon();
    titel.titleBarState = Qt::WindowActive;
    titel.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    titel.state |= QStyle::State_Active;
    titel.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarMinButton |
                        QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarCloseButton;
    stil->drawComplexControl(QStyle::CC_TitleBar, &titel, &p, &fenster);
    p.drawPixmap(rand, leiste, inhalt);
    return bild;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: quorvel-bilder ZIELORDNER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication programm(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    quorvel::darstellungEinrichten();
    // A missing folder is made, with its parents, as mkdir -p would.
    std::error_code fehlerOrdner;
    std::filesystem::create_directories(argv[1], fehlerOrdner);
    if (fehlerOrdner || !std::filesystem::is_directory(argv[1])) {
        std::fprintf(stderr, "quorvel-bilder: Ordner %s lässt sich nicht anlegen: %s\n", argv[1],
                     fehlerOrdner ? fehlerOrdner.message().c_str() : "ein anderes Objekt trägt den Namen");
        return 2;
    }

    const std::vector<Aufnahme> aufnahmen{
        {"hauptfenster.png", "", {}},
        {"einkommensteuer.png", "einkommensteuer", einkommensteuer},
        {"lohnsteuer2006.png", "lohnsteuer2006", lohnsteuer2006},
        {"rentenschaetzung.png", "rente", rente},
        {"lohnsteuertabelle.png", "lohnsteuer2006", lohnsteuer2006, lohnsteuertabelle},
        {"steuerklassenvergleich.png", "lohnsteuer2006", lohnsteuer2006, steuerklassenvergleich},
    };
    int fehler = 0;
    for (const Aufnahme& a : aufnahmen) {
        // A message would mean the inputs are wrong: the picture would show no results.
        bool gemeldet = false;
        quorvel::MDIForm1 hauptfenster(quorvel::findeFensterart, [&](QWidget*, const quorvel::Meldung& m) {
            std::fprintf(stderr, "quorvel-bilder: %s: Meldung \"%s\"\n", a.datei, m.text.c_str());
            gemeldet = true;
        });
        quorvel::Extras& extras = quorvel::baueExtras(hauptfenster);
        hauptfenster.start();
        if (*a.kennung) {
            hauptfenster.zeige(a.kennung);
            a.eingeben(hauptfenster.geladen(a.kennung)->ansicht());
        }
        if (a.extras) a.extras(extras);
        QApplication::processEvents();
        const std::filesystem::path pfad = std::filesystem::path(argv[1]) / a.datei;
        const std::string png = gemeldet ? std::string() : quorvel::pngDaten(mitRahmen(hauptfenster));
        const std::string grund = gemeldet      ? "eine Meldung kam"
                                  : png.empty() ? "das Bild wurde nicht gezeichnet"
                                                : quorvel::schreibeDatei(pfad, png);
        if (!grund.empty()) {
            std::fprintf(stderr, "quorvel-bilder: %s nicht geschrieben: %s\n", pfad.c_str(), grund.c_str());
            fehler = 1;
        }
    }
    return fehler;
}
