#include "app/zugang.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/ansicht.h"

namespace quorvel {

namespace {

constexpr char verborgenMerkmal[] = "quorvel_verborgen";
constexpr char ergebnisMerkmal[] = "quorvel_ergebnis";

// The result fields of a view, in its containers too, in the order they are read.
std::vector<QWidget*> ergebnisFelder(const QWidget* ansicht) {
    std::vector<std::pair<int, QWidget*>> felder;
    for (QWidget* w : ansicht->findChildren<QWidget*>())
        if (istErgebnis(w) && !w->isWindow()) felder.emplace_back(w->property(ergebnisMerkmal).toInt(), w);
    std::stable_sort(felder.begin(), felder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QWidget*> w;
    for (const auto& f : felder) w.push_back(f.second);
    return w;
}

QRect bildschirmRechteck(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The result fields of a view as one group. It has no widget of its own: the fields stay
// where the window's design puts them, and only a screen reader sees them together.
class Ergebnisgruppe : public QAccessibleInterface {
public:
    explicit Ergebnisgruppe(QWidget* ansicht) : ansicht_(ansicht) {}

    bool isValid() const override { return ansicht_ && !ergebnisFelder(ansicht_).empty(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return ansicht_ ? ansicht_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(ansicht_); }
    QAccessibleInterface* child(int index) const override {
        const auto felder = ergebnisFelder(ansicht_);
        if (index < 0 || index >= int(felder.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(felder[std::size_t(index)]);
    }
    int childCount() const override { return ansicht_ ? int(ergebnisFelder(ansicht_).size()) : 0; }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (!kind || !ansicht_) return -1;
        const auto felder = ergebnisFelder(ansicht_);
        const auto it = std::find(felder.begin(), felder.end(), kind->object());
        return it == felder.end() ? -1 : int(it - felder.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* k = child(i); k && k->rect().contains(x, y)) return k;
        return nullptr;
    }

    QString text(QAccessible::Text art) const override {
        if (!ansicht_) return {};
        switch (art) {
            case QAccessible::Name:
                return QString::fromLatin1(ergebnisgruppe);
            case QAccessible::Description:
                return ergebnisText(ansicht_);
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        QRect r;
        if (ansicht_)
            for (const QWidget* f : ergebnisFelder(ansicht_))
                if (f->isVisible()) r = r.united(bildschirmRechteck(f));
        return r;
    }
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!ansicht_ || !ansicht_->isVisible()) s.invisible = true;
        return s;
    }

private:
    QPointer<QWidget> ansicht_;
};

bool markiert(const QWidget* w) { return vorBildschirmleserVerborgen(w) || istErgebnis(w); }

// A window's view, or a container in it: its controls as a screen reader finds them, without
// the fields that hold state only and without the result fields, which the view shows in
// their group after its other controls.
class Ansichtzugang : public QAccessibleWidget {
public:
    Ansichtzugang(QWidget* ansicht, QAccessible::Role rolle, bool mitGruppe)
        : QAccessibleWidget(ansicht, rolle), mitGruppe_(mitGruppe) {}
    ~Ansichtzugang() override {
        if (gruppe_) QAccessible::deleteAccessibleInterface(gruppe_);
    }

    QString text(QAccessible::Text art) const override {
        QString t = QAccessibleWidget::text(art);
        // A frame is named by its caption, as Qt names it.
        if (auto* rahmen = qobject_cast<const QGroupBox*>(widget());
            rahmen && art == QAccessible::Name && t.isEmpty())
            t = rahmen->title();
        return t;
    }

    int childCount() const override { return int(kinder().size()) + (gruppe() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override {
        const auto k = kinder();
        if (index >= 0 && index < int(k.size()))
            return QAccessible::queryAccessibleInterface(k[std::size_t(index)]);
        return index == int(k.size()) ? gruppe() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (!kind) return -1;
        const auto k = kinder();
        if (kind == gruppe()) return int(k.size());
        const auto it = std::find(k.begin(), k.end(), kind->object());
        return it == k.end() ? -1 : int(it - k.begin());
    }

    // The group of results; none for a view without result fields.
    QAccessibleInterface* gruppe() const {
        if (!mitGruppe_ || ergebnisFelder(widget()).empty()) return nullptr;
        if (!gruppe_) gruppe_ = QAccessible::registerAccessibleInterface(new Ergebnisgruppe(widget()));
        return QAccessible::accessibleInterface(gruppe_);
    }

private:
    std::vector<QWidget*> kinder() const {
        std::vector<QWidget*> k;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !markiert(w)) k.push_back(w);
        }
        return k;
    }

    bool mitGruppe_;
    mutable QAccessible::Id gruppe_ = 0;
};

// A container of the window (a frame, a picture box carrying controls) holding a field that
// is left out or read in the group.
bool traegtMarkierte(const QObject* objekt) {
    for (const QObject* o : objekt->children())
        if (auto* w = qobject_cast<const QWidget*>(o); w && markiert(w)) return true;
    return false;
}

// A list, named by the caption of its row. Qt names a list by the entry it shows on this
// platform (its row's caption is only a relation), so that "Steuerklasse" was read as "Auswahl"
// or "eins". The entry is its value; its children are its drop-down list and its text part.
class Listenzugang : public QAccessibleWidget {
public:
    explicit Listenzugang(QComboBox* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {}

    int childCount() const override { return liste()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(liste()->view());
        if (index == 1 && liste()->isEditable())
            return QAccessible::queryAccessibleInterface(liste()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override {
        if (!kind) return -1;
        if (kind->object() == liste()->view()) return 0;
        if (liste()->isEditable() && kind->object() == liste()->lineEdit()) return 1;
        return -1;
    }

    QString text(QAccessible::Text art) const override {
        if (art == QAccessible::Value) return eintrag();
        QString t = QAccessibleWidget::text(art);
        // Without a caption of its own, a list is read by what it shows.
        if (art == QAccessible::Name && t.isEmpty()) t = eintrag();
        return t;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.editable = liste()->isEditable();
        return s;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& aktion) override {
        if (aktion != showMenuAction() && aktion != pressAction()) return QAccessibleWidget::doAction(aktion);
        if (liste()->view()->isVisible()) {
            liste()->hidePopup();
        } else {
            liste()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* liste() const { return static_cast<QComboBox*>(widget()); }
    QString eintrag() const {
        return liste()->isEditable() ? liste()->lineEdit()->text() : liste()->currentText();
    }
};

QAccessibleInterface* fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String(FensterAnsicht::staticMetaObject.className()))
        return new Ansichtzugang(static_cast<QWidget*>(objekt), QAccessible::Client, true);
    // Frames are read as groups, picture boxes as panes, as Qt does with their controls.
    if ((klasse == QLatin1String("QGroupBox") || klasse == QLatin1String("QLabel")) &&
        traegtMarkierte(objekt)) {
        auto* w = static_cast<QWidget*>(objekt);
        return new Ansichtzugang(w, qobject_cast<QLabel*>(w) ? QAccessible::Pane : QAccessible::Grouping,
                                 false);
    }
    if (klasse == QLatin1String("QComboBox"))
        if (auto* liste = qobject_cast<QComboBox*>(objekt)) return new Listenzugang(liste);
    return nullptr;
}

}  // namespace

void zugangEinrichten() {
    // Consulted before Qt's own interfaces; once is enough for every application of the process.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(fabrik);
        return true;
    }();
    (void)eingerichtet;
}

namespace {

// The container of a field just marked. Qt makes a widget's interface as soon as the widget
// reports a change (a frame its caption, before its controls exist) and keeps it: made again,
// it leaves out what is marked.
void traegerErneuern(QWidget* feld) {
    QWidget* traeger = feld->parentWidget();
    if (!traeger) return;
    if (QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(traeger);
        alt && !dynamic_cast<Ansichtzugang*>(alt))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

}  // namespace

void vorBildschirmleserVerbergen(QWidget* feld) {
    feld->setProperty(verborgenMerkmal, true);
    traegerErneuern(feld);
}
bool vorBildschirmleserVerborgen(const QWidget* feld) { return feld->property(verborgenMerkmal).toBool(); }

void alsErgebnisMarkieren(QWidget* feld, int nummer) {
    feld->setProperty(ergebnisMerkmal, nummer);
    traegerErneuern(feld);
}
bool istErgebnis(const QWidget* feld) { return feld->property(ergebnisMerkmal).isValid(); }

QString ergebnisText(const QWidget* ansicht) {
    QStringList teile;
    for (const QWidget* f : ergebnisFelder(ansicht)) {
        const auto* feld = qobject_cast<const QLineEdit*>(f);
        if (!feld || feld->isHidden() || feld->text().isEmpty()) continue;
        teile << (f->accessibleName().isEmpty() ? feld->text() : f->accessibleName() + u' ' + feld->text());
    }
    return teile.join(QStringLiteral(", "));
}

void neueErgebnisseMelden(QWidget* ansicht) {
    if (!ansicht || !QAccessible::isActive()) return;
    auto* zugang = dynamic_cast<Ansichtzugang*>(QAccessible::queryAccessibleInterface(ansicht));
    QAccessibleInterface* gruppe = zugang ? zugang->gruppe() : nullptr;
    if (!gruppe) return;
    QAccessibleEvent ereignis(gruppe, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&ereignis);
}

}  // namespace quorvel
