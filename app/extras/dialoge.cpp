/*
 * Builds the two input dialogs and checks the text typed into them. OK or Enter reaches the
 * overridden accept(), which runs the matching check and goes on to QDialog::accept() only when
 * that check returns an empty string. The checks are free functions on plain strings, so a caller
 * can run them again on the text a dialog hands back. The dialogs return text as typed, not parsed
 * numbers.
 */
#include "app/extras/dialoge.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <vector>

#include "auswertung/fall.h"
#include "numfmt/zahlen.h"

namespace quorvel {

namespace {

// Hands the two buttons back through the reference parameters, because the constructors need them
// for their tab order. The bar has `d` as its parent, so the dialog deletes it.
QDialogButtonBox* knoepfe(QDialog* d, QPushButton*& ok, QPushButton*& abbrechen) {
    auto* leiste = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    ok = leiste->button(QDialogButtonBox::Ok);
    abbrechen = leiste->button(QDialogButtonBox::Cancel);
    ok->setText(QStringLiteral("OK"));
    abbrechen->setText(QStringLiteral("Abbrechen"));
    // Enter confirms from every field; Escape rejects (QDialog's own).
    ok->setDefault(true);
    // accept() is virtual, so this connection ends in the override of the derived dialog and its
    // check runs for a click on OK too.
    QObject::connect(leiste, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(leiste, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return leiste;
}

QLineEdit* zeile(QFormLayout* form, const QString& beschriftung, const QString& name, const QString& text) {
    // Field and label start without a parent. The dialog becomes their parent when the form is
    // added to its layout, and from then on it deletes them.
    auto* feld = new QLineEdit(text);
    feld->setObjectName(name);
    auto* label = new QLabel(beschriftung);
    // The buddy turns the letter after & into a shortcut to the field: "&Von" is reached with
    // Alt+V.
    label->setBuddy(feld);
    // The caption without its mnemonic marker, as a screen reader says it.
    feld->setAccessibleName(QString(beschriftung).remove(QLatin1Char('&')));
    form->addRow(label, feld);
    return feld;
}

}  // namespace

QString eingabeText(double wert) { return qtext(zahlText(wert)); }

namespace {

// A field's caption as the user reads it: without its mnemonic marker.
std::string beschriftung(const QString& feld) { return QString(feld).remove(QLatin1Char('&')).toStdString(); }

void zeige(const Meldungsbox& box, QWidget* ueber, const Meldung& m) {
    if (box) {
        box(ueber, m);
    } else {
        zeigeBreiteMeldungsbox(ueber, m);
    }
}

}  // namespace

// Returns the first reason found, in the order of the fields, so each test can rely on those
// before it: both limits are known to be finite and not negative when they are compared. With
// "100", "50" and "10" the reason is that Bis (50) lies below Von (100).
std::string spannenFehler(const std::string& von, const std::string& bis, const std::string& schritt) {
    const std::array<std::pair<const char*, const std::string*>, 3> felder{
        {{"Von", &von}, {"Bis", &bis}, {"Schritt", &schritt}}};
    std::array<double, 3> wert{};
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const auto& [name, text] = felder[i];
        if (!liesZahl(*text, wert[i]) || !std::isfinite(wert[i]))
            return std::string("Bei >") + name + "< ist \"" + *text + "\" keine Zahl.";
        // Only the two limits are tested here; a negative step is caught together with 0 further
        // down.
        if (i < 2 && wert[i] < 0)
            return std::string(">") + name + "< darf nicht negativ sein (\"" + *text + "\").";
    }
    // Equal limits pass.
    if (wert[1] < wert[0]) return ">Bis< (" + bis + ") liegt unter >Von< (" + von + ").";
    if (!(wert[2] > 0)) return ">Schritt< muss größer als 0 sein (\"" + schritt + "\").";
    // The joined text is parsed only to see whether leseSpanne refuses it; the result is dropped.
    // A Fehleingabe at this point is reported as too many rows, and any other exception goes on to
    // the caller.
    try {
        leseSpanne(von + ":" + bis + ":" + schritt);
    } catch (const Fehleingabe&) {
        return "Mit >Schritt< " + schritt + " hätte die Tabelle von " + von + " bis " + bis + " mehr als " +
               musterText(double(hoechstensZeilen), 0) + " Zeilen.";
    }
    return {};
}

// Splits at every colon and keeps empty parts: "1::5" still gives three parts, while "1:2" gives
// two and is refused as a whole. An empty text gives one empty part.
std::string spannenFehler(const std::string& text) {
    std::vector<std::string> teile{std::string()};
    for (char c : text) {
        if (c == ':') {
            teile.emplace_back();
        } else {
            teile.back() += c;
        }
    }
    if (teile.size() != 3) return "\"" + text + "\" sind nicht >Von<, >Bis< und >Schritt<.";
    return spannenFehler(teile[0], teile[1], teile[2]);
}

// An amount of 0 passes. `feld` is the caption with its marker, which is removed for the message.
std::string betragsFehler(const std::string& text, const QString& feld) {
    double wert = 0;
    if (!liesZahl(text, wert) || !std::isfinite(wert))
        return "Bei >" + beschriftung(feld) + "< ist \"" + text + "\" keine Zahl.";
    if (wert < 0) return ">" + beschriftung(feld) + "< darf nicht negativ sein (\"" + text + "\").";
    return {};
}

std::unique_ptr<QMessageBox> baueBreiteMeldungsbox(QWidget* ueber, const Meldung& meldung) {
    auto box = baueMeldungsbox(ueber, meldung);
    // Window managers draw titles bold and larger than the dialog's text, and put an icon and
    // three buttons beside them.
    QFont titel = QApplication::font("QMdiSubWindowTitleBar");
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.25);
    // A title 300 pixels wide asks for 440; from 760 on, the limit of 900 below applies.
    const int breite = QFontMetrics(titel).horizontalAdvance(box->windowTitle()) + 140;
    // "qt_msgbox_label" is the object name Qt gives the text label inside a QMessageBox. If no
    // such label is found, the box keeps its usual width.
    if (auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        text->setMinimumWidth(qMin(breite, 900));
    return box;
}

void zeigeBreiteMeldungsbox(QWidget* ueber, const Meldung& meldung) {
    // The temporary owner lives until the end of the statement, so the box is destroyed only after
    // exec() has returned.
    baueBreiteMeldungsbox(ueber, meldung)->exec();
}

// The fields start with the values of `vorschlag`, so Enter alone submits the suggestion to the
// check.
Spannendialog::Spannendialog(QWidget* ueber, const QString& titel, const QString& wofuer,
                             const Spanne& vorschlag, Meldungsbox box)
    : QDialog(ueber), box_(std::move(box)) {
    setObjectName(QStringLiteral("spannendialog"));
    setWindowTitle(titel);
    auto* spalte = new QVBoxLayout(this);
    auto* erklaerung = new QLabel(wofuer);
    erklaerung->setWordWrap(true);
    // Makes room for the explanation on one line: a text of 400 pixels gives 440, one of 200 gives
    // the lower limit of 320.
    setMinimumWidth(qMax(320, erklaerung->fontMetrics().horizontalAdvance(wofuer) + 40));
    spalte->addWidget(erklaerung);
    auto* form = new QFormLayout;
    von_ = zeile(form, QStringLiteral("&Von"), QStringLiteral("von"), eingabeText(vorschlag.von));
    bis_ = zeile(form, QStringLiteral("&Bis"), QStringLiteral("bis"), eingabeText(vorschlag.bis));
    schritt_ =
        zeile(form, QStringLiteral("&Schritt"), QStringLiteral("schritt"), eingabeText(vorschlag.schritt));
    for (QLineEdit* f : {von_, bis_, schritt_}) f->setAccessibleDescription(wofuer);
    spalte->addLayout(form);
    spalte->addWidget(knoepfe(this, ok_, abbrechen_));
    setAccessibleName(titel);
    setAccessibleDescription(wofuer);
    // Has to follow knoepfe(), which sets ok_ and abbrechen_, and the adding of the form, which
    // brings the fields into this window.
    QWidget::setTabOrder(von_, bis_);
    QWidget::setTabOrder(bis_, schritt_);
    QWidget::setTabOrder(schritt_, ok_);
    QWidget::setTabOrder(ok_, abbrechen_);
    von_->setFocus();
    // With the text selected, the first key typed replaces the suggestion.
    von_->selectAll();
}

std::string Spannendialog::text() const {
    return (von_->text() + QLatin1Char(':') + bis_->text() + QLatin1Char(':') + schritt_->text())
        .toStdString();
}

void Spannendialog::accept() {
    const std::string fehler =
        spannenFehler(von_->text().toStdString(), bis_->text().toStdString(), schritt_->text().toStdString());
    if (!fehler.empty()) {
        zeige(box_, this, {fehler, symbolFehler, windowTitle().toStdString()});
        // Without QDialog::accept() the exec() loop goes on, and the typed texts stay for
        // correction.
        return;
    }
    QDialog::accept();
}

// `frage` is the caption of the field and is also kept in frage_, so that the check can name the
// field in its message.
Betragsdialog::Betragsdialog(QWidget* ueber, const QString& titel, const QString& frage, Meldungsbox box)
    : QDialog(ueber), frage_(frage), box_(std::move(box)) {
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

void Betragsdialog::accept() {
    const std::string fehler = betragsFehler(text(), frage_);
    if (!fehler.empty()) {
        zeige(box_, this, {fehler, symbolFehler, windowTitle().toStdString()});
        return;
    }
    QDialog::accept();
}

}  // namespace quorvel
