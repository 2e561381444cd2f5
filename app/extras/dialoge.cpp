/*
 * Builds the two input dialogs from shared helpers, one for a captioned line edit and one for the
 * button bar, and returns what was typed as plain text. The range dialog parses its own text on
 * confirming and closes only when that succeeds, so a caller that gets Accepted holds a text
 * leseSpanne has already taken. The amount dialog closes without a check and leaves the reading to
 * its caller.
 */
#include "app/extras/dialoge.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "auswertung/fall.h"
#include "numfmt/zahlen.h"

namespace quorvel {

namespace {

QDialogButtonBox* knoepfe(QDialog* d, QPushButton*& ok, QPushButton*& abbrechen) {
    auto* leiste = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    ok = leiste->button(QDialogButtonBox::Ok);
    abbrechen = leiste->button(QDialogButtonBox::Cancel);
    ok->setText(QStringLiteral("OK"));
    abbrechen->setText(QStringLiteral("Abbrechen"));
    // Enter confirms from every field; Escape rejects (QDialog's own).
    ok->setDefault(true);
    // QDialog::accept is virtual, so this connection also reaches an override: OK and Enter in a
    // Spannendialog go through its check, while a Betragsdialog closes at once.
    QObject::connect(leiste, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(leiste, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return leiste;
}

QLineEdit* zeile(QFormLayout* form, const QString& beschriftung, const QString& name, const QString& text) {
    // Neither field nor label gets a parent here; they become children of the dialog once the form
    // is added to its layout.
    auto* feld = new QLineEdit(text);
    feld->setObjectName(name);
    auto* label = new QLabel(beschriftung);
    label->setBuddy(feld);
    // The caption without its mnemonic marker, as a screen reader says it.
    feld->setAccessibleName(QString(beschriftung).remove(QLatin1Char('&')));
    form->addRow(label, feld);
    return feld;
}

}  // namespace

QString eingabeText(double wert) { return qtext(zahlText(wert)); }

Spannendialog::Spannendialog(QWidget* ueber, const QString& titel, const QString& wofuer,
                             const Spanne& vorschlag, Meldungsbox box)
    : QDialog(ueber), box_(std::move(box)) {
    setObjectName(QStringLiteral("spannendialog"));
    setWindowTitle(titel);
    auto* spalte = new QVBoxLayout(this);
    auto* erklaerung = new QLabel(wofuer);
    erklaerung->setWordWrap(true);
    // Wide enough to keep the explanation on one line, and at least 320 pixels: a text 400 pixels
    // wide asks for 440.
    setMinimumWidth(qMax(320, erklaerung->fontMetrics().horizontalAdvance(wofuer) + 40));
    spalte->addWidget(erklaerung);
    auto* form = new QFormLayout;
    von_ = zeile(form, QStringLiteral("&von"), QStringLiteral("von"), eingabeText(vorschlag.von));
    bis_ = zeile(form, QStringLiteral("&bis"), QStringLiteral("bis"), eingabeText(vorschlag.bis));
    schritt_ = zeile(form, QStringLiteral("&Schrittweite"), QStringLiteral("schritt"),
                     eingabeText(vorschlag.schritt));
    for (QLineEdit* f : {von_, bis_, schritt_}) f->setAccessibleDescription(wofuer);
    spalte->addLayout(form);
    spalte->addWidget(knoepfe(this, ok_, abbrechen_));
    setAccessibleName(titel);
    setAccessibleDescription(wofuer);
    QWidget::setTabOrder(von_, bis_);
    QWidget::setTabOrder(bis_, schritt_);
    QWidget::setTabOrder(schritt_, ok_);
    QWidget::setTabOrder(ok_, abbrechen_);
    von_->setFocus();
    von_->selectAll();
}

// Fields reading 10000, 20000 and 500 give "10000:20000:500"; nothing is trimmed or checked here.
std::string Spannendialog::text() const {
    return (von_->text() + QLatin1Char(':') + bis_->text() + QLatin1Char(':') + schritt_->text())
        .toStdString();
}

void Spannendialog::accept() {
    try {
        // Parsed only as a test; the range is dropped and the caller parses text() again.
        leseSpanne(text());
    } catch (const Fehleingabe& e) {
        const Meldung m{e.what(), symbolFehler, "Fehler bei der Eingabe"};
        if (box_) {
            box_(this, m);
        } else {
            zeigeMeldungsbox(this, m);
        }
        // Without this return the dialog would close on a text that is no range.
        return;
    }
    QDialog::accept();
}

Betragsdialog::Betragsdialog(QWidget* ueber, const QString& titel, const QString& frage) : QDialog(ueber) {
    setObjectName(QStringLiteral("betragsdialog"));
    setWindowTitle(titel);
    auto* spalte = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    feld_ = zeile(form, frage, QStringLiteral("betrag"), QString());
    spalte->addLayout(form);
    spalte->addWidget(knoepfe(this, ok_, abbrechen_));
    setAccessibleName(titel);
    QWidget::setTabOrder(feld_, ok_);
    QWidget::setTabOrder(ok_, abbrechen_);
    feld_->setFocus();
}

std::string Betragsdialog::text() const { return feld_->text().toStdString(); }

}  // namespace quorvel
