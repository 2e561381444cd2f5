/*
 * Shows the trail of a calculator's last computation in a table window that follows the
 * calculator. A timer compares the trail's stand with the one last drawn and redraws through
 * aktualisiere() when they differ. Once the calculator is closed, the table on screen becomes the
 * source for display and printing. Copying takes whole rows, by way of an event filter on the
 * view.
 */
#include "app/extras/rechenweg.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <set>

#include "app/extras/extras.h"
#include "app/mdiform1.h"
#include "auswertung/rechenweg.h"
#include "ui/katalog.h"

namespace quorvel {

namespace {

QString fenstertitel(const Fenster& f) {
    std::string t(f.beschreibung().titel);
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    return qtext(t);
}

}  // namespace

Rechenwegfenster::Rechenwegfenster(Extras& extras, Kindfenster& rechner)
    : Tabellenfenster(extras, QStringLiteral("Rechenweg – ") + fenstertitel(rechner.fenster()), false),
      extras_(extras),
      rechner_(&rechner),
      uhr_(new QTimer(this)) {
    setObjectName(QStringLiteral("rechenwegfenster"));
    // Removes what was connected to the button's click before, so that one click prints once; it
    // must come before the new connection.
    disconnect(druckKnopf(), &QPushButton::clicked, nullptr, nullptr);
    connect(druckKnopf(), &QPushButton::clicked, this, &Rechenwegfenster::druckeRechenweg);
    rechner.fenster().rechenwegAn();
    ansicht()->installEventFilter(this);
    ansicht()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The calculator computes in its own handlers; the trail window looks for a new
    // computation a few times a second rather than reach into them.
    uhr_->setInterval(200);
    connect(uhr_, &QTimer::timeout, this, [this] {
        if (!rechner_) {
            // Stopped first, so the closing note is set a single time. The rows are taken from the
            // model, as the calculator can no longer supply them.
            uhr_->stop();
            Texttabelle t = ganzeTabelle(modell());
            t.fuss = {
                "Das Rechnerfenster ist geschlossen; der Rechenweg gehört zu seiner letzten Berechnung."};
            zeige(std::move(t));
            return;
        }
        const Rechenweg* weg = rechner_->fenster().rechenweg();
        // Several computations within one interval lead to one redraw, with the latest trail; an
        // unchanged stand costs only the comparison.
        if (weg && weg->stand() != stand_) aktualisiere();
    });
    uhr_->start();
    aktualisiere();
}

Texttabelle ganzeTabelle(const Tabellenmodell& modell) {
    Texttabelle t = modell.tabelle();
    for (int i = 0; i < modell.rowCount(); ++i) t.zeilen.push_back(modell.zeile(i));
    return t;
}

void Rechenwegfenster::druckeRechenweg() {
    if (!druckKnopf()->isEnabled()) return;
    // The trail shown, with its rules broken for the page; a closed calculator leaves the
    // table as shown.
    extras_.druckeTabelle(this, [this] {
        // Chosen when the table is built, not when the button is clicked, so a calculator closed
        // in between is noticed.
        return rechner_ ? rechenwegTabelle(rechner_->fenster(), druckRegelbreite) : ganzeTabelle(modell());
    });
}

void Rechenwegfenster::aktualisiere() {
    if (!rechner_) return;
    const Fenster& f = rechner_->fenster();
    // Without a trail stand_ keeps its value, and the table is still drawn.
    if (const Rechenweg* weg = f.rechenweg()) stand_ = weg->stand();
    zeige(rechenwegTabelle(f));
}

QString Rechenwegfenster::auswahlText() {
    // The set sorts and removes duplicates: cells selected in rows 5, 2 and 5 give rows 2 and 5,
    // in table order. With nothing selected the current cell's row is taken.
    std::set<int> zeilen;
    for (const QModelIndex& i : ansicht()->selectionModel()->selectedIndexes()) zeilen.insert(i.row());
    if (zeilen.empty() && ansicht()->currentIndex().isValid()) zeilen.insert(ansicht()->currentIndex().row());
    QString text;
    for (int z : zeilen) {
        if (z < 0 || z >= modell().rowCount()) continue;
        QStringList zellen;
        for (const std::string& c : modell().zeile(z)) zellen << qtext(c);
        text += zellen.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void Rechenwegfenster::kopiere() {
    const QString text = auswahlText();
    // An empty text leaves the clipboard as it was.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

bool Rechenwegfenster::eventFilter(QObject* ziel, QEvent* ereignis) {
    // Whole rows rather than the one cell the view would copy.
    if (ziel == ansicht() && ereignis->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Copy)) {
        kopiere();
        return true;
    }
    return Tabellenfenster::eventFilter(ziel, ereignis);
}

void Extras::rechenweg() {
    auto* kind = qobject_cast<Kindfenster*>(form_.flaeche()->currentSubWindow());
    // Refuses when no window is current, when it is of another kind or hidden, or when its kind is
    // not known to findeFensterart.
    if (!kind || !kind->isVisible() || !findeFensterart(kind->kennung())) {
        melde({"Der Rechenweg gehört zu einem Rechnerfenster: bitte holen Sie eines nach vorn.", symbolFehler,
               "Rechenweg"});
        return;
    }
    oeffne(new Rechenwegfenster(*this, *kind));
}

}  // namespace quorvel
