/*
 * Carries a payslip check from the menu command to its result window. lohnabrechnungPruefen
 * computes the calculator's case once, asks for the payslip's figures and hands both to a
 * Pruefungsfenster, whose rechne() searches on the thread of lauf_. The result crosses to the GUI
 * thread in a shared slot, is kept in pruefung_ and drawn by zeige(); uebernimm() and drucke()
 * work from that kept result. The calculator is held through a QPointer, because it can close
 * while the check stays open. zeige() appends to the grid and to uebernehmen_ without clearing
 * them, so a window takes one run.
 */
#include "app/extras/pruefung.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "app/ansicht.h"
#include "app/extras/extras.h"
#include "app/mdiform1.h"
#include "auswertung/netto.h"

namespace quorvel {

namespace {

constexpr const char* eingabeFehler = "Fehler bei der Eingabe";
const QColor abweichendFarbe(255, 192, 192);  // the light red of the windows' deductions

// An empty `box` falls back to zeigeMeldungsbox, so a caller without a box of its own still gets
// its message shown.
void zeigeUeber(const Meldungsbox& box, QWidget* ueber, const Meldung& m) {
    if (box) {
        box(ueber, m);
    } else {
        zeigeMeldungsbox(ueber, m);
    }
}

QString feldObjekt(std::string_view feld) { return qtext(feld); }

}  // namespace

// The order of abrechnungsfelder() becomes the order of the rows, of felder_, of the tab chain and
// of the figures returned. At least one field is required: the tab order and the initial focus use
// the last and the first entry without a test.
Abrechnungsdialog::Abrechnungsdialog(QWidget* ueber, Meldungsbox box) : QDialog(ueber), box_(std::move(box)) {
    setObjectName(QStringLiteral("abrechnungsdialog"));
    setWindowTitle(QString::fromUtf8("Lohnabrechnung prüfen"));
    auto* spalte = new QVBoxLayout(this);
    const QString wofuer = QString::fromUtf8(
        "Die Beträge der Lohnabrechnung, wie sie dort stehen; ein leeres Feld steht nicht auf der "
        "Abrechnung.");
    auto* erklaerung = new QLabel(wofuer);
    erklaerung->setWordWrap(true);
    spalte->addWidget(erklaerung);
    auto* form = new QFormLayout;
    QWidget* vorige = nullptr;
    for (std::string_view feld : abrechnungsfelder()) {
        auto* f = new QLineEdit;
        f->setObjectName(feldObjekt(feld));
        const QString name = qtext(feldname(feld));
        auto* label = new QLabel(name);
        label->setBuddy(f);
        f->setAccessibleName(name);
        f->setAccessibleDescription(wofuer);
        form->addRow(label, f);
        // The name is kept as a view, so its characters must outlive the dialog; the edit belongs
        // to the dialog once the form is in its layout.
        felder_.emplace_back(feld, f);
    }
    spalte->addLayout(form);
    auto* leiste = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = leiste->button(QDialogButtonBox::Ok);
    abbrechen_ = leiste->button(QDialogButtonBox::Cancel);
    ok_->setText(QStringLiteral("OK"));
    abbrechen_->setText(QStringLiteral("Abbrechen"));
    ok_->setDefault(true);
    connect(leiste, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(leiste, &QDialogButtonBox::rejected, this, &QDialog::reject);
    spalte->addWidget(leiste);
    // Once the fields are the dialog's: through the fields, then the buttons.
    for (const auto& [f, edit] : felder_) {
        if (vorige) QWidget::setTabOrder(vorige, edit);
        vorige = edit;
    }
    QWidget::setTabOrder(vorige, ok_);
    QWidget::setTabOrder(ok_, abbrechen_);
    setAccessibleName(windowTitle());
    setAccessibleDescription(wofuer);
    felder_.front().second->setFocus();
}

// A name that is not among the payslip's fields gives nullptr.
QLineEdit* Abrechnungsdialog::feld(std::string_view name) const {
    for (const auto& [f, edit] : felder_)
        if (f == name) return edit;
    return nullptr;
}

// A field of blanks counts as empty and is left out, so the list can be shorter than felder_ or
// empty. Text that is no amount makes sollwert throw Fehleingabe; accept() relies on that for its
// check, and a caller may read the figures without a try once the dialog was accepted.
std::vector<Sollwert> Abrechnungsdialog::abrechnung() const {
    std::vector<Sollwert> s;
    for (const auto& [f, edit] : felder_)
        if (!edit->text().trimmed().isEmpty()) s.push_back(sollwert(f, edit->text().toStdString()));
    return s;
}

void Abrechnungsdialog::accept() {
    try {
        // The list is built only to be checked and then dropped. Throwing here sends the case of
        // no figures through the same handler as a bad amount.
        if (abrechnung().empty())
            throw Fehleingabe("Bitte geben Sie mindestens einen Betrag der Lohnabrechnung ein");
    } catch (const Fehleingabe& e) {
        zeigeUeber(box_, this, {e.what(), symbolFehler, eingabeFehler});
        // The field named, or the first one.
        QLineEdit* ziel = felder_.front().second;
        // The field is recognised by its name standing in the message after \" für \" and before a
        // blank; the blanks keep a short name from matching inside a longer one. Without a match
        // the first field keeps the focus.
        for (const auto& [f, edit] : felder_)
            if (std::string(e.what()).find(" für " + std::string(f) + " ") != std::string::npos) ziel = edit;
        ziel->setFocus();
        ziel->selectAll();
        return;
    }
    QDialog::accept();
}

// One function for the whole process, empty until someone assigns through the reference;
// lohnabrechnungPruefen shows the real dialog as long as it is empty.
Abrechnungsfrage& abrechnungsfrage() {
    static Abrechnungsfrage frage;
    return frage;
}

// Builds the window without a result: the table has no rows and the grid no explanations until
// zeige() fills them. The case and the figures are moved into const members, which the search
// thread can read without a lock.
Pruefungsfenster::Pruefungsfenster(Extras& extras, QPointer<Kindfenster> rechner, Fall fall,
                                   std::vector<Sollwert> abrechnung)
    : extras_(extras),
      rechner_(std::move(rechner)),
      fall_(std::move(fall)),
      abrechnung_(std::move(abrechnung)) {
    // Closing destroys the window, and with it lauf_, so closing during a search cancels it and
    // waits for its thread.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("pruefungsfenster"));
    setWindowTitle(QString::fromUtf8("Lohnabrechnung prüfen"));
    auto* innen = new QWidget;
    innen->setAutoFillBackground(true);
    auto* spalte = new QVBoxLayout(innen);

    titel_ = new QLabel;
    titel_->setObjectName(QStringLiteral("titel"));
    QFont fett = titel_->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    titel_->setFont(fett);
    spalte->addWidget(titel_);
    kopf_ = new QLabel;
    kopf_->setObjectName(QStringLiteral("kopf"));
    kopf_->setWordWrap(true);
    kopf_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kopf_->setAccessibleName(QStringLiteral("Eingaben"));
    spalte->addWidget(kopf_);

    vergleich_ = new QTableWidget(0, 5);
    vergleich_->setObjectName(QStringLiteral("vergleich"));
    vergleich_->setHorizontalHeaderLabels({QString(), QStringLiteral("Abrechnung"), QStringLiteral("Quorvel"),
                                           QStringLiteral("Differenz"), QStringLiteral("Vergleich")});
    vergleich_->verticalHeader()->hide();
    vergleich_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vergleich_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With Tab moving from cell to cell the focus would not leave the table, and the tab order set
    // in zeige() could not be followed.
    vergleich_->setTabKeyNavigation(false);
    vergleich_->setAccessibleName(QStringLiteral("Vergleich mit der Lohnabrechnung"));
    spalte->addWidget(vergleich_);

    hinweis_ = new QLabel;
    hinweis_->setObjectName(QStringLiteral("hinweis"));
    hinweis_->setWordWrap(true);
    hinweis_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    spalte->addWidget(hinweis_);

    auto* rollen = new QScrollArea;
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    erklaerungen_ = new QWidget;
    erklaerungen_->setObjectName(QStringLiteral("erklaerungen"));
    erklaerungen_->setAccessibleName(QString::fromUtf8("Erklärungen"));
    // The layout installs itself on the widget and is not kept in a member; zeige() gets it back
    // through layout() and casts it, so it must stay a QGridLayout.
    new QGridLayout(erklaerungen_);
    rollen->setWidget(erklaerungen_);
    spalte->addWidget(rollen, 1);

    auto* laufzeile = new QHBoxLayout;
    fortschritt_ = new QProgressBar;
    fortschritt_->setObjectName(QStringLiteral("fortschritt"));
    // The same thousandths that Hintergrund reports, so the value goes in unconverted; the text
    // shows percent, 437 of 1000 as 43 %.
    fortschritt_->setRange(0, 1000);
    fortschritt_->setFormat(QStringLiteral("%p %"));
    fortschritt_->setAccessibleName(QStringLiteral("Fortschritt der Suche"));
    abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"));
    abbrechen_->setObjectName(QStringLiteral("abbrechen"));
    abbrechen_->setAccessibleDescription(QStringLiteral("Bricht die Suche ab und schließt das Fenster"));
    laufzeile->addWidget(fortschritt_, 1);
    laufzeile->addWidget(abbrechen_);
    spalte->addLayout(laufzeile);

    auto* knoepfe = new QHBoxLayout;
    drucken_ = new QPushButton(QStringLiteral("drucken"));
    drucken_->setObjectName(QStringLiteral("drucken"));
    drucken_->setAccessibleDescription(QStringLiteral("Druckt den Vergleich und die Erklärungen"));
    schliessen_ = new QPushButton(QString::fromUtf8("schließen"));
    schliessen_->setObjectName(QStringLiteral("schliessen"));
    schliessen_->setAccessibleDescription(QStringLiteral("Schließt das Fenster"));
    knoepfe->addWidget(drucken_);
    knoepfe->addStretch(1);
    knoepfe->addWidget(schliessen_);
    spalte->addLayout(knoepfe);
    // Outside a QDialog a push button has autoDefault off and answers the space bar but not
    // Return; this makes Return press the focused one.
    for (QPushButton* k : {abbrechen_, drucken_, schliessen_}) k->setAutoDefault(true);
    connect(drucken_, &QPushButton::clicked, this, &Pruefungsfenster::drucke);
    connect(schliessen_, &QPushButton::clicked, this, &QWidget::close);
    // Cancelling only sets the flag. The window stays until the search has ended and beiEnde
    // closes it.
    connect(abbrechen_, &QPushButton::clicked, this, &Pruefungsfenster::abbrechen);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), innen);
    // Limited to this window's contents, so Escape pressed in another child window does not stop
    // this search.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (rechnet()) abbrechen();
    });
    setWidget(innen);
    vergleich_->setFocus();
    zeigeZustand();
}

// Follows lauf_ and pruefung_ rather than a state of its own, so it has to be called after each
// change of either: at construction, after the start and at the end of the run.
void Pruefungsfenster::zeigeZustand() {
    const bool laeuft = rechnet();
    fortschritt_->setVisible(laeuft);
    abbrechen_->setVisible(laeuft);
    drucken_->setEnabled(pruefung_.has_value());
    if (!laeuft && abbrechen_->hasFocus()) vergleich_->setFocus();
}

void Pruefungsfenster::rechne() {
    fortschritt_->setValue(0);
    lauf_.beiFortschritt = [this](int promille) { fortschritt_->setValue(promille); };
    // Shared by the worker and the end handler. The worker writes it, and the handler reads it
    // after Hintergrund has joined the thread, so no lock is needed.
    auto ergebnis = std::make_shared<std::optional<Pruefung>>();
    lauf_.beiEnde = [this, ergebnis](std::exception_ptr fehler) {
        // Before zeigeZustand(), which enables printing only when pruefung_ is set. The thread is
        // already joined here, so rechnet() is false and the progress row disappears.
        if (*ergebnis && !fehler) zeige(std::move(**ergebnis));
        zeigeZustand();
        if (fehler) extras_.meldeFehler(fehler, rechner_);
        // Cancelled or failed: no half result stays.
        if (fehler || !pruefung_) close();
    };
    lauf_.starte([this, ergebnis](const Laufart& lauf) {
        *ergebnis = pruefeLohnabrechnung(fall_, abrechnung_, lauf);
    });
    zeigeZustand();
}

// Runs on the GUI thread. The result is stored first and drawn from the member, because the
// buttons made here look up their explanation in pruefung_ when clicked.
void Pruefungsfenster::zeige(Pruefung p) {
    pruefung_ = std::move(p);
    const Pruefung& pr = *pruefung_;
    titel_->setText(qtext(pr.titel));
    QStringList kopf;
    for (const std::string& k : pr.kopf) kopf << qtext(k);
    kopf_->setText(kopf.join(QStringLiteral(" · ")));
    vergleich_->setRowCount(int(pr.zeilen.size()));
    QFont fett = vergleich_->font();
    fett.setBold(true);
    for (int r = 0; r < int(pr.zeilen.size()); ++r) {
        const Pruefzeile& z = pr.zeilen[std::size_t(r)];
        // In the order of the header labels: field, payslip, own figure, difference, verdict.
        // Columns 1 to 3 are the amounts and are set to the right below.
        const std::array<std::string, 5> zellen{std::string(feldname(z.feld)), z.abrechnung, z.quorvel,
                                                z.differenz, z.gleich ? "stimmt" : "weicht ab"};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(qtext(zellen[std::size_t(c)]));
            item->setTextAlignment((c >= 1 && c <= 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (!z.gleich) {
                item->setFont(fett);
                item->setBackground(abweichendFarbe);
                // Colour and bold are not read out.
                item->setData(Qt::AccessibleDescriptionRole, QStringLiteral("weicht ab"));
            }
            vergleich_->setItem(r, c, item);
        }
    }
    vergleich_->resizeColumnsToContents();
    // As high as its rows: the room below is the explanations'.
    int hoehe = vergleich_->horizontalHeader()->height() + 2 * vergleich_->frameWidth();
    // A header of 25, a frame of 1 and four rows of 30 give 25 + 2 + 120 = 147 pixels.
    for (int r = 0; r < vergleich_->rowCount(); ++r) hoehe += vergleich_->rowHeight(r);
    vergleich_->setFixedHeight(hoehe);
    // The first cell current, so that the arrows and Ctrl+C work at once; nothing selected.
    if (vergleich_->rowCount() > 0)
        vergleich_->selectionModel()->setCurrentIndex(vergleich_->model()->index(0, 0),
                                                      QItemSelectionModel::NoUpdate);
    hinweis_->setText(qtext(pr.hinweis));

    auto* raster = static_cast<QGridLayout*>(erklaerungen_->layout());
    for (std::size_t i = 0; i < pr.erklaerungen.size(); ++i) {
        const Erklaerung& e = pr.erklaerungen[i];
        QStringList eingaben;
        for (const std::string& a : e.aenderungen) eingaben << qtext(a);
        auto* text = new QLabel(QString::number(i + 1) + QStringLiteral(". ") + qtext(e.text));
        text->setWordWrap(true);
        auto* form = new QLabel(eingaben.join(QLatin1Char(' ')));
        form->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* knopf = new QPushButton(QString::fromUtf8("übernehmen"));
        // Names count from 1 like the numbers in the text, the index from 0: \"uebernehmen1\"
        // applies explanation 0.
        knopf->setObjectName(QStringLiteral("uebernehmen%1").arg(i + 1));
        knopf->setAccessibleName(QString::fromUtf8("übernehmen: ") + qtext(e.text));
        knopf->setAccessibleDescription(
            QString::fromUtf8("Trägt die Änderung ins Lohnsteuerfenster ein und rechnet dort"));
        knopf->setAutoDefault(true);
        // Decided once, when the result is drawn. A calculator closed later leaves the button
        // enabled, and uebernimm() answers with a message.
        knopf->setEnabled(!rechner_.isNull());
        connect(knopf, &QPushButton::clicked, this, [this, i] { uebernimm(i); });
        raster->addWidget(text, int(i), 0);
        raster->addWidget(form, int(i), 1);
        raster->addWidget(knopf, int(i), 2);
        uebernehmen_.push_back(knopf);
    }
    raster->setColumnStretch(0, 1);
    // The empty row after the last explanation takes the spare height, so the others stay together
    // at the top.
    raster->setRowStretch(int(pr.erklaerungen.size()), 1);
    // Tab from the comparison through the explanations to the buttons.
    QWidget* vorige = vergleich_;
    for (QPushButton* k : uebernehmen_) {
        QWidget::setTabOrder(vorige, k);
        vorige = k;
    }
    // Without explanations `vorige` is still the table, and Tab goes from there straight to
    // printing.
    QWidget::setTabOrder(vorige, drucken_);
    QWidget::setTabOrder(drucken_, schliessen_);
    vergleich_->setAccessibleDescription(kopf.join(QLatin1Char('\n')));
}

// `i` counts from 0 in the order of the explanations; without a result or beyond the last one
// nothing happens.
void Pruefungsfenster::uebernimm(std::size_t i) {
    if (!pruefung_ || i >= pruefung_->erklaerungen.size()) return;
    if (!rechner_) {
        extras_.melde(
            {"Das Lohnsteuerfenster dieser Prüfung ist geschlossen.", symbolFehler, "Lohnabrechnung prüfen"});
        return;
    }
    // A guarded copy for the message handler and for the activation after the click; each tests
    // it, so a calculator gone by then is passed over.
    const QPointer<Kindfenster> rechner = rechner_;
    Fenster& f = rechner->fenster();
    // As the user would: each input given, then "berechnen"; the view shows every change.
    ereignisAusfuehren(
        [&] {
            // All inputs of the set go in before the one click, so the calculation sees the
            // complete change and not a half-applied one.
            for (const std::string& e : pruefung_->erklaerungen[i].aenderungen) wende(f, e);
            f.klick(f.berechnenKnopf());
        },
        [rechner](const Meldung& m) {
            if (rechner) rechner->oberflaeche().zeige(m);
        });
    // Its figures are what the user wants to see now.
    if (rechner) extras_.hauptfenster().flaeche()->setActiveSubWindow(rechner);
}

void Pruefungsfenster::drucke() {
    // The function is public and can be reached without the button; the table builder below
    // dereferences pruefung_ without a test.
    if (!pruefung_) return;
    extras_.druckeTabelle(this, [this] { return pruefungstabelle(*pruefung_); });
}

void lohnabrechnungPruefen(Extras& extras, Kindfenster* kind) {
    if (!kind) return;  // the entry is disabled then
    // The dialog runs an event loop of its own, in which the calculator may close; the pointer is
    // tested again before the window is made.
    const QPointer<Kindfenster> rechner(kind);
    Fall fall;
    try {
        const Fensterart* art = findeFensterart(kind->kennung());
        if (!art) throw Fehleingabe("unbekannte Fensterart " + kind->kennung());
        fall = Fall{art, eingabenVon(kind->fenster())};
        // Called here for its check: a case that cannot be computed throws, is reported, and the
        // user is not asked for figures first.
        rechneLohn(fall);
    } catch (...) {
        extras.meldeFehler(std::current_exception(), rechner);
        return;
    }
    MDIForm1& form = extras.hauptfenster();
    std::optional<std::vector<Sollwert>> abrechnung;
    if (const Abrechnungsfrage& frage = abrechnungsfrage()) {
        abrechnung = frage(&form);
    } else {
        Abrechnungsdialog dialog(&form, form.meldungsbox());
        if (dialog.exec() == QDialog::Accepted) abrechnung = dialog.abrechnung();
    }
    // Cancelled, no figures from a replaced question, or the calculator gone: each ends the
    // command without a window.
    if (!abrechnung || abrechnung->empty() || !rechner) return;
    auto* w = new Pruefungsfenster(extras, rechner, std::move(fall), std::move(*abrechnung));
    // Starting before opening is possible because the end of the run arrives through the event
    // loop, so even a very short search cannot close the window before oeffne is reached.
    w->rechne();
    extras.oeffne(w);
}

}  // namespace quorvel
