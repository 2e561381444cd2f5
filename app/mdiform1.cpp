#include "app/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <stdexcept>

#include "app/auswahl.h"
#include "app/bilder.h"
#include "app/druckdienste.h"

namespace quorvel {

namespace {

// Designed outer size of the main window in layout units.
constexpr int aussenBreite = 12195;
constexpr int aussenHoehe = 8790;

struct Menuebefehl {
    const char* name;
    const char* text;
    const char* kennung;
};

constexpr Menuebefehl lohnsteuerBefehle[] = {
    {"lohn", "Lohnsteuerberechnung 2004", "lohnsteuer2004"},
    {"lohn1", "Lohnsteuerberechnung 2005", "lohnsteuer2005"},
    {"lohn2", "Lohnsteuerberechnung 2006", "lohnsteuer2006"},
};

}  // namespace

Kindfenster::Kindfenster(std::string kennung, const Fensterfabrik& oeffnen, Meldungsbox box,
                         const QIcon& symbol, QWidget* flaeche)
    : QMdiSubWindow(flaeche),
      kennung_(std::move(kennung)),
      oberflaeche_(std::move(box)),
      fenster_(oeffnen(oberflaeche_)) {
    setAttribute(Qt::WA_DeleteOnClose);
    const Fensterbeschreibung& b = fenster_->beschreibung();
    setObjectName(qtext(b.name));
    setWindowTitle(qtext(b.titel));
    setWindowIcon(symbol);
    ansicht_ = new FensterAnsicht(*fenster_);
    oberflaeche_.setzeAnsicht(ansicht_);
    // A failing handler is reported like the window's own messages, through the same box.
    ansicht_->fehlerAnzeige = [this](const Meldung& m) { oberflaeche_.zeige(m); };
    setWidget(ansicht_);
    resize(pixel(b.breite), pixel(b.hoehe));
}

Kindfenster::~Kindfenster() {
    // The view goes before the model it shows.
    ansicht_->abschalten();
    delete ansicht_;
}

void Kindfenster::closeEvent(QCloseEvent* ereignis) {
    // Unloading is no event of the window: a field with the focus is not left.
    ansicht_->abschalten();
    QMdiSubWindow::closeEvent(ereignis);
    if (ereignis->isAccepted()) emit entladen(this);
}

bool zeigeDruckdialog(QPrinter& drucker, QWidget* ueber) {
    return druckdienste().zeigeDruckdialog(drucker, ueber);
}

MDIForm1::MDIForm1(Katalog katalog, Meldungsbox box) : katalog_(std::move(katalog)), box_(std::move(box)) {
    drucker = [this](Kindfenster& kind) {
        // Whether it printed makes no difference here: nothing is reported either way.
        druckdienste().druckeMitDialog(kind.kennung(), kind.fenster().felder(), [this, &kind](QPrinter& p) {
            return druckerwahl && druckerwahl(p, &kind);
        });
    };
    darstellungEinrichten();
    setObjectName("MDIForm1");
    setWindowTitle(QStringLiteral("  Quorvel"));
    setWindowIcon(hauptfensterSymbol());
    // Dialogs and child windows without an icon of their own show the program's. A child window
    // made without one would otherwise build the style's generic icon first.
    if (QGuiApplication::windowIcon().isNull()) QGuiApplication::setWindowIcon(windowIcon());
    kindSymbol_ = kindfensterSymbol();
    flaeche_ = new QMdiArea(this);
    flaeche_->setBackground(QColor(255, 255, 192));
    // Closing or hiding the window in front brings up the one that was active before it.
    flaeche_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(flaeche_);
    baueMenue();
}

MDIForm1::~MDIForm1() { entladeAlle(); }

void MDIForm1::baueMenue() {
    QMenuBar* leiste = menuBar();
    // Top-level entries with a command act when clicked in the bar.
    QAction* beenden = leiste->addAction(QStringLiteral("beenden"));
    beenden->setObjectName("beenden");
    connect(beenden, &QAction::triggered, this, &QWidget::close);

    auto befehl = [this](QAction* a, const char* name, const char* kennung) {
        a->setObjectName(name);
        a->setEnabled(katalog_(kennung) != nullptr);
        const std::string k = kennung;
        connect(a, &QAction::triggered, this, [this, k] { menuebefehl(k); });
    };
    befehl(leiste->addAction(QStringLiteral("EkStberechnung")), "ekstb", "einkommensteuer");

    QMenu* lohnsteuer = leiste->addMenu(QStringLiteral("Lohnsteuerberechnung"));
    lohnsteuer->setObjectName("lohnsteuer");
    for (const Menuebefehl& b : lohnsteuerBefehle)
        befehl(lohnsteuer->addAction(QString::fromUtf8(b.text)), b.name, b.kennung);

    befehl(leiste->addAction(QString::fromUtf8("Rentenschätzung")), "rente", "rente");

    // F10 opens the first drop-down list; from there the arrow keys reach every entry of the
    // bar and Enter chooses.
    auto* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    addAction(f10);
    connect(f10, &QAction::triggered, this, [this, leiste, lohnsteuer] {
        // First what Alt alone does: the bar takes the keys, so that they stay with it when the
        // arrows leave the drop-down list for an entry without one, and Escape gives them back.
        QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (fokus != leiste) {  // a second Alt would give the keys back
            QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            alt.ignore();
            QApplication::sendEvent(fokus, &alt);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            QApplication::sendEvent(fokus, &los);
        }
        leiste->setActiveAction(lohnsteuer->menuAction());
    });
}

void MDIForm1::start() {
    const QSize aussen(pixel(aussenBreite), pixel(aussenHoehe));
    resize(aussen);
    if (const QScreen* schirm = screen())
        move(schirm->availableGeometry().center() - QPoint(aussen.width() / 2, aussen.height() / 2));
    if (lageMerken && restoreGeometry(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Quorvel"))
                                          .value(QStringLiteral("hauptfenster/lage"))
                                          .toByteArray())) {
        rahmenAngepasst_ = true;  // the frame is in what was kept
        show();                   // maximised, if it was
    } else {
        showNormal();
    }
    zeige(auswahl);
}

void MDIForm1::showEvent(QShowEvent* ereignis) {
    QMainWindow::showEvent(ereignis);
    // The designed size includes the frame, which the window system adds only once shown.
    if (!rahmenAngepasst_) QTimer::singleShot(0, this, &MDIForm1::passeRahmenAn);
}

void MDIForm1::passeRahmenAn() {
    if (rahmenAngepasst_ || isMaximized() || isMinimized()) return;
    rahmenAngepasst_ = true;
    const QSize aussen(pixel(aussenBreite), pixel(aussenHoehe));
    const QSize rahmen = frameGeometry().size() - geometry().size();
    if (rahmen.isEmpty()) return;
    resize(aussen - rahmen);
    if (const QScreen* schirm = screen())
        move(schirm->availableGeometry().center() - QPoint(aussen.width() / 2, aussen.height() / 2));
}

Kindfenster* MDIForm1::geladen(std::string_view kennung) const {
    auto it = kinder_.find(kennung);
    return it == kinder_.end() ? nullptr : it->second.data();
}

Kindfenster* MDIForm1::lade(const std::string& kennung) {
    Fensterfabrik oeffnen;
    if (kennung == auswahl) {
        oeffnen = [](Oberflaeche& o) { return std::make_unique<Auswahl>(o); };
    } else {
        const Fensterart* art = katalog_(kennung);
        if (!art) throw std::invalid_argument("unbekannte Fensterart " + kennung);
        oeffnen = art->oeffnen;
    }
    auto* kind = new Kindfenster(kennung, oeffnen, box_, kindSymbol_, flaeche_->viewport());
    QtOberflaeche& o = kind->oberflaeche();
    QPointer<Kindfenster> k(kind);
    o.beimEntladen = [k] {
        if (k) k->close();
    };
    o.beimVerbergen = [this, k] {
        if (!k) return;
        const bool aktiv = flaeche_->activeSubWindow() == k;
        k->hide();
        if (aktiv) deckeAuf(k, true);
    };
    o.beimNeuLaden = [this, k, kennung] {
        if (k) k->close();
        zeige(kennung);
    };
    o.beimDrucken = [this, k] {
        if (k && drucker) drucker(*k);
    };
    // A minimised window would stay active, its fields taking the keys and the menu "Extras"
    // acting on it: the one beneath it comes to the front, as when it is closed.
    connect(kind, &QMdiSubWindow::windowStateChanged, this,
            [this, k](Qt::WindowStates alt, Qt::WindowStates neu) {
                if (!(neu & Qt::WindowMinimized) || (alt & Qt::WindowMinimized)) return;
                // Once the window has finished minimising itself.
                QTimer::singleShot(0, this, [this, k] {
                    if (k && k->isMinimized() && flaeche_->activeSubWindow() == k) deckeAuf(k, false);
                });
            });
    connect(kind, &Kindfenster::entladen, this, [this](Kindfenster* f) {
        auto it = kinder_.find(f->kennung());
        if (it != kinder_.end() && it->second == f) kinder_.erase(it);
    });
    kinder_[kennung] = kind;
    flaeche_->addSubWindow(kind);
    return kind;
}

void MDIForm1::menuebefehl(const std::string& kennung) {
    ereignisAusfuehren([&] { zeige(kennung); },
                       [this](const Meldung& m) {
                           if (box_) {
                               box_(this, m);
                           } else {
                               zeigeMeldungsbox(this, m);
                           }
                       });
}

void MDIForm1::zeige(std::string_view name) {
    const std::string kennung(name);
    Kindfenster* kind = geladen(kennung);
    if (!kind) kind = lade(kennung);
    // Step 1: show it modelessly, in front and active, with the contents it has.
    kind->show();
    flaeche_->setActiveSubWindow(kind);
    kind->raise();
    // Step 2: maximised.
    kind->showMaximized();
}

void MDIForm1::deckeAuf(QMdiSubWindow* weg, bool auchMinimierte) {
    // The MDI area keeps one window maximised at a time. Closing the active window brings the
    // next one up maximised, but hiding it would leave the next one in its normal size and the
    // hidden one active, its caption in the main window's title and its fields taking the keys.
    QMdiSubWindow* naechstes = nullptr;
    for (QMdiSubWindow* w : flaeche_->subWindowList(QMdiArea::ActivationHistoryOrder))
        if (w != weg && w->isVisible() && (auchMinimierte || !w->isMinimized())) naechstes = w;
    if (!naechstes) {
        // A minimised window takes no keys even when it is the only one left.
        if (!auchMinimierte) flaeche_->setActiveSubWindow(nullptr);
        return;
    }
    flaeche_->setActiveSubWindow(naechstes);
    naechstes->showMaximized();
}

void MDIForm1::entladeAlle() {
    auto kinder = std::move(kinder_);
    kinder_.clear();
    for (auto& [kennung, kind] : kinder) delete kind.data();
    // The other children (tables and the like) go too, while the area they report to is whole.
    for (QMdiSubWindow* w : flaeche_->subWindowList()) delete w;
}

void MDIForm1::closeEvent(QCloseEvent* ereignis) {
    if (lageMerken)
        QSettings(QStringLiteral("Quorvel"), QStringLiteral("Quorvel"))
            .setValue(QStringLiteral("hauptfenster/lage"), saveGeometry());
    // Every child goes, shown or hidden, without a question.
    entladeAlle();
    QMainWindow::closeEvent(ereignis);
    ereignis->accept();
}

}  // namespace quorvel
