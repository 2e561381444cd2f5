// The module behind druckdienste(): the printouts of qtdruck and Qt's printer dialog.
#include "app/druckdienste.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "print/qtdruck.h"

namespace {

bool zeigeDruckdialog(QPrinter& drucker, QWidget* ueber) {
    return QPrintDialog(&drucker, ueber).exec() == QDialog::Accepted;
}

bool druckeFenster(std::string_view fenster, quorvel::Felder& felder,
                   const std::function<bool(QPrinter&)>& dialog) {
    return quorvel::druckeMitDialog(fenster, felder, dialog);
}

bool druckeTabelle(const quorvel::Texttabelle& tabelle, const std::function<bool(QPrinter&)>& dialog) {
    return quorvel::druckeTabelleMitDialog(tabelle, dialog);
}

constexpr quorvel::Druckdienste dienste{druckeFenster, druckeTabelle, zeigeDruckdialog};

}  // namespace

extern "C" __attribute__((visibility("default"))) const quorvel::Druckdienste* quorvel_druckdienste() {
    return &dienste;
}
