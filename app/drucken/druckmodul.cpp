// The module behind druckdienste(): the printouts of qtdruck and Qt's printer dialog.
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "app/druckdienste.h"
#include "print/qtdruck.h"

namespace {

bool zeigeDruckdialog(QPrinter& drucker, QWidget* ueber) {
    return QPrintDialog(&drucker, ueber).exec() == QDialog::Accepted;
}

// Filled by position, so the order must follow the struct; druckeTabelleMitLauf stands twice
// because each member's pointer type picks its own overload.
constexpr quorvel::Druckdienste dienste{quorvel::druckeMitDialog, quorvel::druckeTabelleMitDialog,
                                        quorvel::druckeTabelleMitLauf, quorvel::druckeTabelleMitLauf,
                                        zeigeDruckdialog};

}  // namespace

// dlsym looks for this exact name, which needs C linkage and default visibility.
extern "C" __attribute__((visibility("default"))) const quorvel::Druckdienste* quorvel_druckdienste() {
    return &dienste;
}
