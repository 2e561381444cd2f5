/*
 * Shows a window's messages in modal boxes and passes focus requests on to its view. The view is
 * held by a weak pointer, so both work before it is set and after it is gone: the box then has no
 * parent, and the focus request is dropped.
 */
#include "app/qtoberflaeche.h"

#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

namespace quorvel {

std::unique_ptr<QMessageBox> baueMeldungsbox(QWidget* ueber, const Meldung& meldung) {
    auto box = std::make_unique<QMessageBox>(ueber);
    box->setWindowTitle(QString::fromStdString(meldung.titel));
    box->setText(QString::fromStdString(meldung.text));
    // The default format guesses, and a message that looks like markup would be rendered as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    box->setIcon(meldung.symbol == symbolFehler ? QMessageBox::Critical : QMessageBox::NoIcon);
    box->setStandardButtons(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box->setWindowModality(Qt::ApplicationModal);
    // A screen reader announces the message, not only the title.
    box->setAccessibleName(box->text());
    box->setAccessibleDescription(box->windowTitle());
    return box;
}

void zeigeMeldungsbox(QWidget* ueber, const Meldung& meldung) { baueMeldungsbox(ueber, meldung)->exec(); }

void QtOberflaeche::zeige(const Meldung& meldung) {
    // Calling an empty std::function would throw.
    if (box_) {
        box_(ansicht_.data(), meldung);
    } else {
        zeigeMeldungsbox(ansicht_.data(), meldung);
    }
}

void QtOberflaeche::fokus(std::string_view feld) {
    if (!ansicht_) return;
    ansicht_->fokusAuf(feld);
}

}  // namespace quorvel
