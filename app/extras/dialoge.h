#pragma once
// The small dialogs of the Extras menu: the range of a table, and one amount (the wanted net
// wage, the partner's wage). Enter confirms, Escape cancels, Tab goes through the fields and
// then the buttons.

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "app/qtoberflaeche.h"
#include "auswertung/tabelle.h"

class QLineEdit;
class QPushButton;

namespace quorvel {

// A number as the windows read it and as a user would type it: "10000", "0,5".
QString eingabeText(double wert);

// From, to and step. Confirming checks them and, when they do not make a range, shows the
// reason and stays open.
class Spannendialog : public QDialog {
public:
    Spannendialog(QWidget* ueber, const QString& titel, const QString& wofuer, const Spanne& vorschlag,
                  Meldungsbox box);

    // "VON:BIS:SCHRITT" as typed.
    std::string text() const;
    QLineEdit* von() const { return von_; }
    QLineEdit* bis() const { return bis_; }
    QLineEdit* schritt() const { return schritt_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* abbrechen() const { return abbrechen_; }

    void accept() override;

private:
    QLineEdit* von_;
    QLineEdit* bis_;
    QLineEdit* schritt_;
    QPushButton* ok_;
    QPushButton* abbrechen_;
    Meldungsbox box_;
};

// One amount with its question. The caller reads it as a number, so that its message names
// the text as the computation saw it.
class Betragsdialog : public QDialog {
public:
    Betragsdialog(QWidget* ueber, const QString& titel, const QString& frage);

    std::string text() const;
    QLineEdit* feld() const { return feld_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* abbrechen() const { return abbrechen_; }

private:
    QLineEdit* feld_;
    QPushButton* ok_;
    QPushButton* abbrechen_;
};

}  // namespace quorvel
