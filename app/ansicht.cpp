#include "app/ansicht.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIconEngine>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QTranslator>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "app/bilder.h"
#include "app/qtoberflaeche.h"
#include "app/zugang.h"

namespace quorvel {

int pixel(int einheiten) { return static_cast<int>(std::lround(einheiten / double(einheitenJePixel))); }

namespace {

// A style's standard icon built when it is first drawn. The menu bar and every child window
// ask for theirs when they are made (the bar's overflow arrow, the entries of a window's
// system menu), and building one decodes the style's pictures in several sizes: a good part of
// the start-up, for icons that most sessions never show.
class SpaetesSymbol : public QIconEngine {
public:
    SpaetesSymbol(const QProxyStyle* stil, QStyle::StandardPixmap art, const QWidget* widget)
        : stil_(stil), art_(art), widget_(widget) {}

    void paint(QPainter* maler, const QRect& rechteck, QIcon::Mode modus, QIcon::State zustand) override {
        const qreal verhaeltnis = maler->device() ? maler->device()->devicePixelRatio() : 1.0;
        maler->drawPixmap(rechteck, pixmap(rechteck.size() * verhaeltnis, modus, zustand));
    }
    // Sizes are in device pixels here, as the icon passes them on: the built icon is asked at a
    // ratio of 1, so that it does not scale them a second time.
    QPixmap pixmap(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return symbol().pixmap(groesse, 1.0, modus, zustand);
    }
    QSize actualSize(const QSize& groesse, QIcon::Mode modus, QIcon::State zustand) override {
        return symbol().isNull() ? QSize() : pixmap(groesse, modus, zustand).size();
    }
    QList<QSize> availableSizes(QIcon::Mode modus, QIcon::State zustand) override {
        return symbol().availableSizes(modus, zustand);
    }
    bool isNull() override { return symbol().isNull(); }
    QString key() const override { return QStringLiteral("quorvel.spaet"); }
    QIconEngine* clone() const override { return new SpaetesSymbol(*this); }

private:
    const QIcon& symbol() {
        if (!gebaut_) {
            gebaut_ = true;
            // The style goes with its application; a later one draws the same pictures.
            symbol_ = stil_ ? stil_->QProxyStyle::standardIcon(art_, nullptr, widget_.data())
                            : QApplication::style()->standardIcon(art_, nullptr, widget_.data());
        }
        return symbol_;
    }

    QPointer<const QProxyStyle> stil_;
    QStyle::StandardPixmap art_;
    QPointer<const QWidget> widget_;
    bool gebaut_ = false;
    QIcon symbol_;
};

// Fusion with the metrics of the option buttons the windows were laid out for: a 13 pixel
// circle and 4 pixels to the caption. Fusion's own 14 and 6 cut the short "nein" boxes.
class Stil : public QProxyStyle {
public:
    Stil() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metrik, const QStyleOption* option, const QWidget* widget) const override {
        switch (metrik) {
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
                return 13;
            case PM_RadioButtonLabelSpacing:
                return 4;
            default:
                return QProxyStyle::pixelMetric(metrik, option, widget);
        }
    }
    // The lists' arrow button is as narrow as the windows were laid out for: Fusion's wider
    // one leaves the 2004 lists, 1095 wide, too little room for "allgemeine".
    QRect subControlRect(ComplexControl steuer, const QStyleOptionComplex* option, SubControl teil,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(steuer, option, teil, widget);
        if (steuer != CC_ComboBox) return r;
        const QRect pfeil = QProxyStyle::subControlRect(steuer, option, SC_ComboBoxArrow, widget);
        const int weniger = std::max(0, pfeil.width() - pfeilBreite);
        if (teil == SC_ComboBoxArrow) r.setLeft(r.left() + weniger);
        if (teil == SC_ComboBoxEditField) r.setRight(r.right() + weniger);
        return r;
    }
    static constexpr int pfeilBreite = 15;

    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* antwort) const override {
        // Alt alone puts the menu bar into keyboard mode, as on the desktops the program
        // comes from.
        if (hinweis == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hinweis, option, widget, antwort);
    }

    // Fusion marks an entry of the menu bar only while its drop-down list is open (or pressed).
    // In keyboard mode, with Alt alone or after the arrows have left a list for an entry without
    // one, the current entry would not be shown, and Enter would choose an entry the user cannot
    // see: the bar has the keys then, and its current entry is drawn as an open one.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                     const QWidget* widget) const override {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget && widget->hasFocus() &&
            qobject_cast<const QMenuBar*>(widget)) {
            if (const auto* eintrag = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem aktuell(*eintrag);
                aktuell.state |= State_Sunken;
                QProxyStyle::drawControl(element, &aktuell, maler, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, maler, widget);
    }

    QIcon standardIcon(StandardPixmap art, const QStyleOption* option, const QWidget* widget) const override {
        // An icon for a particular option (its direction, its state) is built at once.
        if (option) return QProxyStyle::standardIcon(art, option, widget);
        return QIcon(new SpaetesSymbol(this, art, widget));
    }
};

}  // namespace

void deutschEinrichten() {
    auto* programm = QCoreApplication::instance();
    if (!programm ||
        programm->findChild<QTranslator*>(QStringLiteral("quorvel-qtbase-de"), Qt::FindDirectChildrenOnly))
        return;
    // Qt's own dialogs and buttons speak German in a German program, whatever the locale.
    auto* deutsch = new QTranslator(programm);
    deutsch->setObjectName(QStringLiteral("quorvel-qtbase-de"));
    if (deutsch->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(deutsch);
    } else {
        delete deutsch;
    }
}

void darstellungEinrichten() {
    deutschEinrichten();
    zugangEinrichten();
    // Arial reaches Liberation Sans through fontconfig; MS Sans Serif needs telling.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    // The style caches its drawn pieces under keys that name the palette; Qt 6.4 keeps those
    // keys after their pictures go, so every window opened again would add to them for good.
    // The controls are few and cheap to draw.
    QPixmapCache::setCacheLimit(0);
    // Menus, titles and Qt's dialogs in a proportional face of their own: left to fontconfig,
    // "Sans Serif" becomes Liberation Mono on a machine with only the Liberation fonts.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QFont oberflaeche(QStringLiteral("DejaVu Sans"), 9);
        if (QApplication::font() != oberflaeche) QApplication::setFont(oberflaeche);
    }
    // The application owns its style and deletes it with itself; a later QApplication of the
    // same process (tests) gets a new one.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
        !dynamic_cast<Stil*>(QApplication::style()))
        QApplication::setStyle(new Stil);
}

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QFont schriftAus(const Schrift& schrift) {
    const QString name = schrift.name.empty() ? QStringLiteral("MS Sans Serif") : qtext(schrift.name);
    // Where the machine has no MS Sans Serif, its substitute is asked for by name: the same face
    // as through the substitution, without the fonts that would stand in for the missing family
    // being looked up first (a good part of the first window's start). Looked up as the
    // substitution does, by name among the installed families.
    static const bool msSansSerifDa =
        QFontDatabase::families().contains(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive);
    const bool ersetzt = name == QStringLiteral("MS Sans Serif") && !msSansSerifDa;
    QFont f(ersetzt ? QStringLiteral("Liberation Sans") : name);
    f.setPointSizeF(schrift.punkt > 0 ? schrift.punkt : 8.25);
    f.setBold(schrift.fett);
    // Set either way: a font inherits what it leaves unset from its parent widget's.
    f.setStretch(name == QStringLiteral("MS Sans Serif") ? msSansSerifBreite : int(QFont::Unstretched));
    return f;
}

QString umbrechen(const QString& text, const QFontMetricsF& masse, double breite) {
    QStringList zeilen;
    QString zeile;
    // Whether a line fits. A blank and a word that did not fit together are asked again once
    // the blank is on the line: that answer is kept.
    QString zuBreit;
    auto passt = [&](const QString& kandidat) {
        if (!zuBreit.isNull() && kandidat == zuBreit) return false;
        return masse.horizontalAdvance(kandidat) <= breite;
    };
    auto schliessen = [&] {
        qsizetype ende = zeile.size();
        while (ende > 0 && zeile[ende - 1] == u' ') --ende;
        zeilen << zeile.left(ende);
        zeile.clear();
    };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text[i] == u'\n') {
            schliessen();
            ++i;
        } else if (text[i] == u' ') {
            // One blank and a word that fit together both go on the line, measured once: a line
            // is never narrower for more text on it, so the blank alone fits as well.
            qsizetype j = i + 1;
            while (j < n && text[j] != u' ' && text[j] != u'\n') ++j;
            const QString mitWort = j > i + 1 ? zeile + text.mid(i, j - i) : QString();
            if (!mitWort.isNull() && passt(mitWort)) {
                zeile = mitWort;
                i = j;
                continue;
            }
            zuBreit = mitWort;
            if (zeile.isEmpty() || passt(zeile + u' ')) {
                zeile += u' ';
                ++i;
            } else {
                // The line breaks inside this run of blanks; the rest of the run goes with it.
                schliessen();
                while (i < n && text[i] == u' ') ++i;
            }
        } else {
            qsizetype j = i;
            while (j < n && text[j] != u' ' && text[j] != u'\n') ++j;
            const QString wort = text.mid(i, j - i);
            if (!zeile.isEmpty() && !passt(zeile + wort)) schliessen();
            zeile += wort;
            i = j;
        }
    }
    schliessen();
    return zeilen.join(u'\n');
}

Meldung fehlermeldung(std::exception_ptr fehler) {
    std::string text;
    try {
        std::rethrow_exception(fehler);
    } catch (const std::overflow_error&) {
        text = "Die Eingaben ergeben Beträge, die zu groß zum Rechnen sind.";
    } catch (const std::exception& e) {
        text = std::string("Bei der Berechnung ist ein Fehler aufgetreten: ") + e.what();
    } catch (...) {
        text = "Bei der Berechnung ist ein Fehler aufgetreten: unbekannter Fehler";
    }
    return Meldung{text, symbolFehler, "Fehler bei der Eingabe"};
}

bool ereignisAusfuehren(const std::function<void()>& ereignis,
                        const std::function<void(const Meldung&)>& melde) {
    std::exception_ptr fehler;
    try {
        ereignis();
        return true;
    } catch (...) {
        fehler = std::current_exception();
    }
    // Shown outside the handler: the box runs its own event loop.
    const Meldung m = fehlermeldung(fehler);
    if (melde) melde(m);
    return false;
}

namespace {

QColor farbe(Farbe f) { return QColor(f.r, f.g, f.b); }

// A guard for FensterAnsicht::spiegelt_ that also holds when a change arrives while
// another is being shown.
class Spiegeln {
public:
    explicit Spiegeln(bool& flag) : flag_(flag), vorher_(flag) { flag_ = true; }
    ~Spiegeln() { flag_ = vorher_; }
    Spiegeln(const Spiegeln&) = delete;
    Spiegeln& operator=(const Spiegeln&) = delete;

private:
    bool& flag_;
    bool vorher_;
};

Qt::Alignment ausrichtung(Ausrichtung a) {
    switch (a) {
        case Ausrichtung::Mitte:
            return Qt::AlignHCenter;
        case Ausrichtung::Rechts:
            return Qt::AlignRight;
        case Ausrichtung::Links:
            break;
    }
    return Qt::AlignLeft;
}

// A line of the window: the widget is the line's bounding box, one pixel at least.
class Linienstueck : public QWidget {
public:
    Linienstueck(QColor farbe, QPoint von, QPoint bis, QWidget* eltern)
        : QWidget(eltern), farbe_(farbe), von_(von), bis_(bis) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setzeAnfang(QPoint anfang) {
        const QPoint weg = bis_ - von_;
        von_ = anfang;
        bis_ = anfang + weg;
        setGeometry(QRect(von_, bis_).normalized().adjusted(0, 0, 1, 1));
    }
    QRect rechteck() const { return QRect(von_, bis_).normalized().adjusted(0, 0, 1, 1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(farbe_, 1));
        const QPoint o = rechteck().topLeft();
        p.drawLine(von_ - o, bis_ - o);
    }

private:
    QColor farbe_;
    QPoint von_, bis_;
};

// A label: it keeps the text it was given and shows it broken into lines for its box.
class Beschriftung : public QLabel {
public:
    Beschriftung(bool umbruch, bool rahmen, QWidget* eltern) : QLabel(eltern), umbruch_(umbruch) {
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
        // A pixel between a border and the text, none without a border.
        setIndent(rahmen ? 1 : 0);
        if (rahmen) {
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            setLineWidth(1);
        }
    }
    void setzeText(const QString& text) {
        text_ = text;
        umbrochenBei_ = -1;
        zeigen();
    }

protected:
    void resizeEvent(QResizeEvent* ereignis) override {
        QLabel::resizeEvent(ereignis);
        zeigen();
    }
    void changeEvent(QEvent* ereignis) override {
        QLabel::changeEvent(ereignis);
        if (ereignis->type() == QEvent::FontChange) {
            umbrochenBei_ = -1;
            zeigen();
        }
    }

private:
    void zeigen() {
        // The indent takes room on the side the text is aligned to, none when it is centred.
        const bool seitlich = alignment() & (Qt::AlignLeft | Qt::AlignRight);
        const int breite = contentsRect().width() - (seitlich ? indent() : 0);
        // The same text in the same font and width breaks the same: measured once.
        if (breite == umbrochenBei_) return;
        umbrochenBei_ = breite;
        const QString text = umbruch_ ? umbrechen(text_, QFontMetricsF(font()), breite) : text_;
        if (text != this->text()) setText(text);
    }
    bool umbruch_;
    QString text_;
    int umbrochenBei_ = -1;  // the width text_ was last broken for; -1 for none
};

// A list whose drop-down entries are current only while they are shown. Its drop-down list
// keeps the entry last current after it has closed, and a screen reader took that entry for the
// control with the focus; opening the list makes the shown entry current again.
class Liste : public QComboBox {
public:
    explicit Liste(QWidget* eltern) : QComboBox(eltern) {
        connect(this, &QComboBox::currentIndexChanged, this, [this] {
            if (!offen_) vergiss();
        });
    }
    void showPopup() override {
        offen_ = true;
        QComboBox::showPopup();
        offen_ = view()->isVisible();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        offen_ = false;
        // Not at once: the entry picked with Enter is taken from the drop-down list's current
        // entry after the list has been hidden.
        QTimer::singleShot(0, this, [this] {
            if (!offen_) vergiss();
        });
    }

private:
    void vergiss() {
        // Only a drop-down list that exists: asking for it would make one.
        if (auto* liste = findChild<QAbstractItemView*>(); liste && liste->selectionModel())
            liste->selectionModel()->clearCurrentIndex();
    }
    bool offen_ = false;
};

// A frame; without a border it is a plain surface that only carries its controls.
class Rahmen : public QGroupBox {
public:
    Rahmen(bool mitRahmen, QWidget* eltern) : QGroupBox(eltern), mitRahmen_(mitRahmen) {}

protected:
    void paintEvent(QPaintEvent* ereignis) override {
        if (mitRahmen_) QGroupBox::paintEvent(ereignis);
    }

private:
    bool mitRahmen_;
};

// The palette of a control: its class's own, with the text roles set explicitly, so that a
// caption colour of a container does not run down into the controls it carries, and the
// background role `rolle` filled when the row gives a colour.
//
// Controls of the same look share one palette. The widget style caches small pixmaps under
// keys that include the palette's identity; a palette of its own for every widget would add
// entries for every window opened, small enough to grow the cache far past its limit. Every
// role is set, so that no widget resolves it against its parent into a palette of its own.
void faerbe(QWidget* w, Farbe vorne, QPalette::ColorRole rolle, Farbe hinten) {
    const QPalette klasse = QApplication::palette(w);
    auto rgbWert = [](Farbe f) { return f.gesetzt ? int(qRgb(f.r, f.g, f.b)) : -1; };
    using Schluessel = std::tuple<qint64, int, int, int>;
    static std::map<Schluessel, QPalette> paletten;
    const Schluessel schluessel{klasse.cacheKey(), rgbWert(vorne), hinten.gesetzt ? int(rolle) : -1,
                                rgbWert(hinten)};
    auto it = paletten.find(schluessel);
    if (it == paletten.end()) {
        QPalette p = klasse;
        for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            if (vorne.gesetzt) p.setColor(text, farbe(vorne));
        if (hinten.gesetzt) p.setColor(rolle, farbe(hinten));
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto gruppe = QPalette::ColorGroup(g);
                const auto rolleR = QPalette::ColorRole(r);
                p.setBrush(gruppe, rolleR, p.brush(gruppe, rolleR));
            }
        }
        it = paletten.emplace(schluessel, p).first;
    }
    w->setPalette(it->second);
    if (hinten.gesetzt && rolle == QPalette::Window) {
        // Buttons, option buttons included, fill with the Button role unless told otherwise.
        w->setBackgroundRole(QPalette::Window);
        w->setAutoFillBackground(true);
    }
}

}  // namespace

FensterAnsicht::FensterAnsicht(Fenster& fenster, QWidget* eltern) : QWidget(eltern), fenster_(fenster) {
    darstellungEinrichten();
    const Fensterbeschreibung& b = fenster.beschreibung();
    setObjectName(qtext(b.name));
    setWindowTitle(qtext(b.titel));
    faerbe(this, {}, QPalette::Window, b.hinten);
    setFont(schriftAus({}));

    for (const Steuerelement& zeile : b.elemente) {
        QWidget* traeger = this;
        if (!zeile.container.empty()) {
            auto it = elemente_.find(zeile.container);
            if (it == elemente_.end())
                throw std::logic_error(std::string(b.name) + ": " + std::string(zeile.name) +
                                       " liegt in einem unbekannten Container " +
                                       std::string(zeile.container));
            traeger = it->second.widget;
        }
        QWidget* w = baue(zeile, traeger);
        w->setObjectName(qtext(zeile.name));
        // Creation order is stacking order: a later control lies above an earlier one.
        w->raise();
        auto [it, neu] = elemente_.emplace(std::string(zeile.name), Eintrag{&zeile, w});
        if (!neu)
            throw std::logic_error(std::string(b.name) + ": doppeltes Steuerelement " +
                                   std::string(zeile.name));
        const Eintrag& e = it->second;
        Spiegeln s(spiegelt_);
        // Its place first: a label breaks its text for the width it gets.
        zeigeLage(e);
        zeigeText(e);
        zeigeEintraege(e);
        zeigeOption(e);
        zeigeLeiste(e);
        w->setVisible(fenster_.felder().zustand(zeile.name).sichtbar);
    }

    fenster_.felder().beobachte([this](const std::string& name, Aspekt aspekt) { zeigeAn(name, aspekt); });
    richteBedienungEin();
    connect(this, &FensterAnsicht::neueErgebnisse, this, [this] { neueErgebnisseMelden(this); });
}

void FensterAnsicht::richteBedienungEin() {
    plan_ = quorvel::bedienplan(fenster_);
    for (auto& [name, e] : elemente_) {
        widgets_[e.widget] = &e;
        if (auto* c = qobject_cast<QComboBox*>(e.widget)) {
            widgets_[c->lineEdit()] = &e;
            c->lineEdit()->installEventFilter(this);
        }
        e.widget->installEventFilter(this);
        switch (e.zeile->art) {
            case Art::TextBox:
            case Art::ComboBox:
            case Art::Option:
            case Art::Button:
                // Reachable by the mouse, but not by Tab unless the plan makes it a stop.
                e.widget->setFocusPolicy(Qt::ClickFocus);
                break;
            default:
                e.widget->setFocusPolicy(Qt::NoFocus);
                break;
        }
        if (auto n = plan_.namen.find(name); n != plan_.namen.end())
            e.widget->setAccessibleName(qtext(n->second));
        // Where the name is not enough (a list is named by its text on this platform), the
        // label says which control it belongs to.
        if (auto b = plan_.beschriftungen.find(name); b != plan_.beschriftungen.end())
            if (auto* label = element<QLabel>(b->second)) label->setBuddy(e.widget);
    }
    for (const auto& [codefeld, deckung] : plan_.deckung) {
        auto* feld = element<QLineEdit>(codefeld);
        if (!feld) continue;
        feld->setFocusPolicy(Qt::NoFocus);
        feld->setReadOnly(true);
        // Covered on the screen, and so to a screen reader.
        vorBildschirmleserVerbergen(feld);
    }
    int nummer = 0;
    for (const Fenster::Ergebniszeile& z : fenster_.ergebnisse())
        if (QWidget* w = element(z.feld)) alsErgebnisMarkieren(w, nummer++);
    QWidget* vorige = nullptr;
    for (const std::string& name : plan_.tabfolge) {
        QWidget* w = element(name);
        if (!w) continue;
        w->setFocusPolicy(Qt::StrongFocus);
        tabfolge_.push_back(w);
        if (vorige) QWidget::setTabOrder(vorige, w);
        vorige = w;
    }
    if (!tabfolge_.empty()) fokus_ = tabfolge_.front();
}

FensterAnsicht::~FensterAnsicht() {
    fenster_.felder().beobachte({});
    for (auto& [name, e] : elemente_) e.widget->removeEventFilter(this);
    // Widgets going away may still send signals; none of them may reach the model.
    aus_ = true;
}

QWidget* FensterAnsicht::element(std::string_view name) const {
    auto it = elemente_.find(name);
    return it == elemente_.end() ? nullptr : it->second.widget;
}

QWidget* FensterAnsicht::baue(const Steuerelement& zeile, QWidget* eltern) {
    const std::string name(zeile.name);
    QWidget* w = nullptr;
    switch (zeile.art) {
        case Art::Label: {
            auto* l = new Beschriftung(zeile.umbruch, zeile.rahmen, eltern);
            l->setAlignment(ausrichtung(zeile.ausrichtung) | Qt::AlignTop);
            faerbe(l, zeile.vorne, QPalette::Window, zeile.hinten);
            w = l;
            break;
        }
        case Art::TextBox: {
            auto* t = new QLineEdit(eltern);
            t->setAlignment(ausrichtung(zeile.ausrichtung) | Qt::AlignVCenter);
            faerbe(t, zeile.vorne, QPalette::Base, zeile.hinten);
            connect(t, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (leitetWeiter()) leite([&] { fenster_.tippe(name, text.toStdString()); });
            });
            w = t;
            break;
        }
        case Art::ComboBox: {
            auto* c = new Liste(eltern);
            auto* zeileEdit = new QLineEdit(c);
            // The combo box turns a typed text that matches an entry into an activation when
            // the text part loses focus or takes Return. Typing never picks, so such an
            // activation is recognised by this flag: set before the box reacts, cleared after.
            auto getippt = std::make_shared<bool>(false);
            connect(zeileEdit, &QLineEdit::editingFinished, this, [getippt] { *getippt = true; });
            c->setLineEdit(zeileEdit);
            connect(zeileEdit, &QLineEdit::editingFinished, this, [getippt] { *getippt = false; });
            c->setCompleter(nullptr);  // no completion: what is typed stays as typed
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setMaxVisibleItems(13);
            faerbe(c, zeile.vorne, QPalette::Base, zeile.hinten);
            zeileEdit->setPalette(c->palette());
            connect(zeileEdit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (leitetWeiter()) leite([&] { fenster_.tippe(name, text.toStdString()); });
            });
            connect(c, &QComboBox::activated, this, [this, name, c, getippt](int index) {
                if (!leitetWeiter() || *getippt || index < 0) return;
                leite([&] { fenster_.waehleEintrag(name, c->itemText(index).toStdString()); });
            });
            w = c;
            break;
        }
        case Art::Option: {
            auto* o = new QRadioButton(eltern);
            const std::string gruppe(zeile.gruppe);
            // An option of a group is exclusive, and so a screen reader calls it a radio button
            // (a button that is not is a check box to it). The group decides which is checked.
            o->setAutoExclusive(!gruppe.empty());
            faerbe(o, zeile.vorne, QPalette::Window, zeile.hinten);
            if (!gruppe.empty()) {
                QButtonGroup*& g = gruppen_[gruppe];
                if (!g) g = new QButtonGroup(this);
                g->addButton(o);
            }
            connect(o, &QRadioButton::toggled, this, [this, name](bool an) {
                if (leitetWeiter() && an) leite([&] { fenster_.waehleOption(name); });
            });
            w = o;
            break;
        }
        case Art::Frame: {
            auto* r = new Rahmen(zeile.rahmen, eltern);
            // The caption takes the frame's text colour; the controls inside set their own.
            faerbe(r, zeile.vorne, QPalette::Window, zeile.hinten);
            w = r;
            break;
        }
        case Art::Button: {
            auto* k = new QPushButton(eltern);
            k->setAutoDefault(false);
            faerbe(k, zeile.vorne, QPalette::Button, zeile.hinten);
            connect(k, &QPushButton::clicked, this, [this, name] {
                if (leitetWeiter()) leite([&] { fenster_.klick(name); });
            });
            w = k;
            break;
        }
        case Art::Linie: {
            const QPoint von(pixel(zeile.links), pixel(zeile.oben));
            const QPoint bis(pixel(zeile.x2), pixel(zeile.y2));
            w = new Linienstueck(zeile.vorne.gesetzt ? farbe(zeile.vorne) : QColor(Qt::black), von, bis,
                                 eltern);
            faerbe(w, {}, QPalette::Window, {});
            break;
        }
        case Art::Bild: {
            auto* b = new QLabel(eltern);
            b->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (zeile.rahmen) b->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
            const QPixmap bild = bildFuer(fenster_.beschreibung().name, zeile.name);
            if (!bild.isNull()) b->setPixmap(bild);
            faerbe(b, zeile.vorne, QPalette::Window, zeile.hinten);
            w = b;
            break;
        }
        case Art::HLeiste:
        case Art::VLeiste: {
            auto* l = new QScrollBar(zeile.art == Art::HLeiste ? Qt::Horizontal : Qt::Vertical, eltern);
            l->setMinimum(0);
            l->setSingleStep(zeile.kleinerSchritt);
            l->setPageStep(zeile.grosserSchritt);
            faerbe(l, {}, QPalette::Window, {});
            connect(l, &QScrollBar::valueChanged, this, [this, name](int wert) {
                if (leitetWeiter()) leite([&] { fenster_.rollen(name, wert); });
            });
            w = l;
            break;
        }
    }
    // A control in the font of the one that carries it inherits it: setting it anyway would make
    // a list build its drop-down list at once (for the change of font) and keep it for good.
    const QFont schrift = schriftAus(zeile.schrift);
    if (w->font() != schrift) w->setFont(schrift);
    return w;
}

void FensterAnsicht::zeigeAn(const std::string& name, Aspekt aspekt) {
    auto it = elemente_.find(name);
    if (it == elemente_.end()) return;
    const Eintrag& e = it->second;
    Spiegeln s(spiegelt_);
    switch (aspekt) {
        case Aspekt::Text:
            zeigeText(e);
            break;
        case Aspekt::Option:
            zeigeOption(e);
            break;
        case Aspekt::Eintraege:
            zeigeEintraege(e);
            break;
        case Aspekt::Lage:
            zeigeLage(e);
            break;
        case Aspekt::Sichtbar:
            e.widget->setVisible(fenster_.felder().zustand(name).sichtbar);
            break;
        case Aspekt::Leiste:
            zeigeLeiste(e);
            break;
    }
}

void FensterAnsicht::zeigeText(const Eintrag& e) {
    const QString text = QString::fromStdString(fenster_.felder().text(e.zeile->name));
    switch (e.zeile->art) {
        case Art::Label:
            static_cast<Beschriftung*>(e.widget)->setzeText(text);
            break;
        case Art::TextBox: {
            auto* t = static_cast<QLineEdit*>(e.widget);
            // Only a real change: rewriting what the user has just typed would move the cursor.
            if (t->text() == text) break;
            t->setText(text);
            // New figures are read out once the handler that wrote them is done with all of them.
            if (istErgebnis(t) && !ergebnisseMelden_) {
                ergebnisseMelden_ = true;
                QTimer::singleShot(0, this, [this] {
                    ergebnisseMelden_ = false;
                    // "berechnen" writes each figure twice, plain and in its currency form: news
                    // only when they end up other than they were.
                    QString jetzt = ergebnisText(this);
                    if (jetzt == gemeldeteErgebnisse_) return;
                    gemeldeteErgebnisse_ = std::move(jetzt);
                    emit neueErgebnisse();
                });
            }
            break;
        }
        case Art::ComboBox: {
            auto* c = static_cast<QComboBox*>(e.widget);
            if (c->currentText() == text) break;
            // Keys step on from the entry that is shown, or from the top for a text that is none.
            const int index = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index != c->currentIndex()) c->setCurrentIndex(index);
            c->setEditText(text);
            break;
        }
        case Art::Option:
            static_cast<QRadioButton*>(e.widget)->setText(text);
            break;
        case Art::Frame:
            static_cast<QGroupBox*>(e.widget)->setTitle(text);
            break;
        case Art::Button:
            static_cast<QPushButton*>(e.widget)->setText(text);
            break;
        case Art::Linie:
        case Art::Bild:
        case Art::HLeiste:
        case Art::VLeiste:
            break;
    }
}

void FensterAnsicht::zeigeOption(const Eintrag& e) {
    if (e.zeile->art != Art::Option) return;
    auto* o = static_cast<QRadioButton*>(e.widget);
    const bool an = fenster_.felder().option(e.zeile->name);
    if (o->isChecked() == an) return;
    // An exclusive group refuses to switch its checked button off; the store decides.
    QButtonGroup* g = o->group();
    if (g) g->setExclusive(false);
    o->setChecked(an);
    if (g) g->setExclusive(true);
}

void FensterAnsicht::zeigeEintraege(const Eintrag& e) {
    if (e.zeile->art != Art::ComboBox) return;
    auto* c = static_cast<QComboBox*>(e.widget);
    const auto& eintraege = fenster_.felder().zustand(e.zeile->name).eintraege;
    c->clear();
    for (const std::string& eintrag : eintraege) c->addItem(QString::fromStdString(eintrag));
    // Filling the list puts its first entry into the text part; the store's text stays.
    const QString text = QString::fromStdString(fenster_.felder().text(e.zeile->name));
    c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    c->setEditText(text);
}

void FensterAnsicht::zeigeLage(const Eintrag& e) {
    const Lage& l = fenster_.felder().zustand(e.zeile->name).lage;
    if (e.zeile->art == Art::Linie) {
        static_cast<Linienstueck*>(e.widget)->setzeAnfang(QPoint(pixel(l.links), pixel(l.oben)));
        return;
    }
    e.widget->setGeometry(pixel(l.links), pixel(l.oben), pixel(l.breite), pixel(l.hoehe));
}

void FensterAnsicht::zeigeLeiste(const Eintrag& e) {
    if (e.zeile->art != Art::HLeiste && e.zeile->art != Art::VLeiste) return;
    auto* l = static_cast<QScrollBar*>(e.widget);
    const Steuerzustand& z = fenster_.felder().zustand(e.zeile->name);
    l->setMaximum(std::max(0, z.max));
    l->setValue(z.wert);
}

bool FensterAnsicht::eventFilter(QObject* objekt, QEvent* ereignis) {
    const Eintrag* e = nullptr;
    switch (ereignis->type()) {
        case QEvent::FocusIn:
            if ((e = eintragVon(objekt))) fokusErhalten(*e, static_cast<QFocusEvent*>(ereignis)->reason());
            break;
        case QEvent::Wheel:
            // Over the contents, the wheel moves the window's bars; a list and a bar use it
            // themselves.
            if ((e = eintragVon(objekt)) && e->zeile->art != Art::ComboBox && e->zeile->art != Art::HLeiste &&
                e->zeile->art != Art::VLeiste && rad(*static_cast<QWheelEvent*>(ereignis)))
                return true;
            break;
        case QEvent::KeyPress: {
            if (!(e = eintragVon(objekt))) break;
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            const auto mods = taste->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
            if (mods != Qt::NoModifier) break;
            switch (taste->key()) {
                case Qt::Key_Tab:
                    return tabulator(*e, !(taste->modifiers() & Qt::ShiftModifier));
                case Qt::Key_Backtab:
                    return tabulator(*e, false);
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // Enter presses a button, as Space does.
                    if (auto* k = qobject_cast<QPushButton*>(e->widget);
                        k && !(taste->modifiers() & Qt::ShiftModifier)) {
                        k->click();
                        return true;
                    }
                    break;
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Up:
                case Qt::Key_Down:
                    if (!(taste->modifiers() & Qt::ShiftModifier)) return pfeil(*e, taste->key());
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(objekt, ereignis);
}

const FensterAnsicht::Eintrag* FensterAnsicht::eintragVon(QObject* objekt) const {
    auto it = widgets_.find(objekt);
    return it == widgets_.end() ? nullptr : it->second;
}

void FensterAnsicht::setzeFokus(QWidget* ziel, Qt::FocusReason grund) {
    {
        Spiegeln s(nutzerWechsel_);
        ziel->setFocus(grund);
    }
    // Behind a message box the window is not active and the control gets no focus event: the
    // move counts all the same. Otherwise the window manager, activating the window again once
    // the box has closed, would hand the focus to the control and this view would take it back
    // to where it stood before the box, the button that was pressed.
    if (fokus_ != ziel) wechsleFokus(ziel);
}

void FensterAnsicht::wechsleFokus(QWidget* ziel) {
    QPointer<QWidget> alt = fokus_;
    fokus_ = ziel;
    if (alt && alt != ziel && leitetWeiter()) {
        const std::string name = alt->objectName().toStdString();
        leite([&] { fenster_.fokusVerloren(name); });
    }
}

void FensterAnsicht::fokusAuf(std::string_view name) {
    auto d = plan_.deckung.find(name);
    QWidget* w = element(d == plan_.deckung.end() ? name : std::string_view(d->second));
    if (!w) throw std::invalid_argument("kein Steuerelement " + std::string(name) + " fuer den Fokus");
    setzeFokus(w, Qt::OtherFocusReason);
}

// The toolkit moves the focus on its own when a window is shown, hidden, restored, maximised
// or activated (it passes it on to the next control, or back to where it thinks it was). Those
// moves are undone, without leaving a field; only the user's moves (the mouse, the keys this
// view handles) and the model's move the focus and leave a field.
void FensterAnsicht::fokusErhalten(const Eintrag& e, Qt::FocusReason grund) {
    QWidget* w = e.widget;
    if (nutzerWechsel_ || grund == Qt::MouseFocusReason) {
        wechsleFokus(w);
        return;
    }
    if (!fokus_ || fokus_ == w) return;
    if (!fokus_->isVisibleTo(this) || !fokus_->isEnabled()) {
        fokus_ = w;
        return;
    }
    if (!wiederherstellen_) {
        wiederherstellen_ = true;
        QTimer::singleShot(0, this, &FensterAnsicht::fokusWiederherstellen);
    }
}

void FensterAnsicht::focusInEvent(QFocusEvent* ereignis) {
    QWidget::focusInEvent(ereignis);
    // The window's frame hands the focus to the view itself when it is activated and its last
    // control is not known to it (after another window was minimised, for instance).
    if (fokus_ && !wiederherstellen_) {
        wiederherstellen_ = true;
        QTimer::singleShot(0, this, &FensterAnsicht::fokusWiederherstellen);
    }
}

void FensterAnsicht::fokusWiederherstellen() {
    wiederherstellen_ = false;
    QWidget* jetzt = QApplication::focusWidget();
    if (!fokus_ || !jetzt || jetzt == fokus_ || (jetzt != this && !isAncestorOf(jetzt))) return;
    if (const Eintrag* e = eintragVon(jetzt); e && e->widget == fokus_) return;
    // Back where the user left it; no field is left by this.
    const bool vorher = aus_;
    aus_ = true;
    fokus_->setFocus(Qt::OtherFocusReason);
    aus_ = vorher;
}

bool FensterAnsicht::tabulator(const Eintrag& e, bool vor) {
    if (tabfolge_.empty()) return false;
    const int n = int(tabfolge_.size());
    // From a control that is no stop (an option reached by the arrows, a field clicked into),
    // the stop of its group or the nearest one before it counts.
    auto stelle = std::find(tabfolge_.begin(), tabfolge_.end(), e.widget);
    if (stelle == tabfolge_.end() && e.zeile->art == Art::Option) {
        if (QButtonGroup* g = static_cast<QRadioButton*>(e.widget)->group())
            stelle = std::find_if(tabfolge_.begin(), tabfolge_.end(), [g](QWidget* w) {
                return g->buttons().contains(qobject_cast<QAbstractButton*>(w));
            });
    }
    int i = stelle == tabfolge_.end() ? (vor ? -1 : n) : int(stelle - tabfolge_.begin());
    for (int schritt = 0; schritt < n; ++schritt) {
        i = ((vor ? i + 1 : i - 1) % n + n) % n;
        QWidget* w = tabfolge_[std::size_t(i)];
        if (w->isVisibleTo(this) && w->isEnabled()) {
            setzeFokus(w, vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

// The arrow keys move between the options of a group and select the one they reach.
bool FensterAnsicht::pfeil(const Eintrag& e, int taste) {
    auto* o = qobject_cast<QRadioButton*>(e.widget);
    QButtonGroup* g = o ? o->group() : nullptr;
    if (!g) return false;
    QList<QAbstractButton*> knoepfe = g->buttons();
    std::stable_sort(knoepfe.begin(), knoepfe.end(), [this](QAbstractButton* a, QAbstractButton* b) {
        const QPoint pa = a->mapTo(this, QPoint()), pb = b->mapTo(this, QPoint());
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    const qsizetype n = knoepfe.size();
    const qsizetype i = knoepfe.indexOf(o);
    const bool vor = taste == Qt::Key_Right || taste == Qt::Key_Down;
    for (qsizetype schritt = 1; schritt < n; ++schritt) {
        QAbstractButton* k = knoepfe[((vor ? i + schritt : i - schritt) % n + n) % n];
        if (!k->isVisibleTo(this) || !k->isEnabled()) continue;
        setzeFokus(k, Qt::TabFocusReason);
        k->setChecked(true);
        break;
    }
    return true;
}

bool FensterAnsicht::minimiert() const {
    const QWidget* rahmen = parentWidget();
    return (windowState() & Qt::WindowMinimized) || (rahmen && (rahmen->windowState() & Qt::WindowMinimized));
}

void FensterAnsicht::meldeGroesse() {
    leite([&] { fenster_.groesse(width() * einheitenJePixel, height() * einheitenJePixel, minimiert()); });
    // A bar that the new size hides can no longer be moved back: scrolled, it would leave the
    // contents shifted for good. It returns to 0, as if the user had moved it there.
    for (const auto& eintrag : elemente_) {
        const auto& name = eintrag.first;
        if (eintrag.second.zeile->art != Art::HLeiste && eintrag.second.zeile->art != Art::VLeiste) continue;
        const Steuerzustand& z = fenster_.felder().zustand(name);
        if (!z.sichtbar && z.wert != 0 && leitetWeiter()) leite([&] { fenster_.rollen(name, 0); });
    }
}

void FensterAnsicht::wheelEvent(QWheelEvent* ereignis) { ereignis->setAccepted(rad(*ereignis)); }

bool FensterAnsicht::rad(const QWheelEvent& ereignis) {
    QPoint winkel = ereignis.angleDelta();
    if ((ereignis.modifiers() & Qt::ShiftModifier) && winkel.x() == 0) winkel = QPoint(winkel.y(), 0);
    bool genutzt = false;
    for (const auto& [name, e] : elemente_) {
        if (e.zeile->art != Art::HLeiste && e.zeile->art != Art::VLeiste) continue;
        auto* leiste = static_cast<QScrollBar*>(e.widget);
        const bool senkrecht = e.zeile->art == Art::VLeiste;
        int& rest = senkrecht ? radRest_.ry() : radRest_.rx();
        const int drehung = senkrecht ? winkel.y() : winkel.x();
        if (!drehung || leiste->isHidden() || leiste->maximum() <= leiste->minimum()) continue;
        genutzt = true;
        // 120 is one notch of the wheel, which moves as many small steps as the desktop says.
        rest += drehung * QApplication::wheelScrollLines();
        const int schritte = rest / 120;
        rest -= schritte * 120;
        if (schritte) leiste->setValue(leiste->value() - schritte * leiste->singleStep());
    }
    return genutzt;
}

void FensterAnsicht::leite(const std::function<void()>& ereignis) {
    ereignisAusfuehren(ereignis, [this](const Meldung& m) {
        if (fehlerAnzeige) {
            fehlerAnzeige(m);
        } else {
            zeigeMeldungsbox(this, m);
        }
    });
}

void FensterAnsicht::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    if (!aus_) meldeGroesse();
}

QSize bildGroesse() {
    // The client area of the main window at its designed outer size, less its frame,
    // caption and menu bar.
    return QSize(pixel(12195) - 8, pixel(8790) - 50);
}

std::string bildPng(Fenster& fenster, QSize groesse) {
    static int argc = 1;
    static char programm[] = "quorvel";
    static char* argv[] = {programm, nullptr};
    std::optional<QApplication> eigene;
    if (QCoreApplication::instance() && !qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
    if (!QCoreApplication::instance()) {
        // A picture needs no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        eigene.emplace(argc, argv);
    }
    FensterAnsicht ansicht(fenster);
    ansicht.setAttribute(Qt::WA_DontShowOnScreen);
    ansicht.resize(groesse);
    ansicht.show();
    return pngDaten(ansicht.grab().toImage());
}

}  // namespace quorvel
