#pragma once
// The small dialogs of the Extras menu: the range of a table, and one amount (the wanted net
// wage, the partner's wage). Enter confirms, Escape cancels, Tab goes through the fields and
// then the buttons.

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app/qtoberflaeche.h"
#include "auswertung/tabelle.h"

class QLineEdit;
class QPushButton;

namespace quorvel {

// A number as the windows read it and as a user would type it: "10000", "0,5".
QString eingabeText(double wert);

// Why the three texts of the range dialog make no table, in the dialog's own words ("Von",
// "Bis", "Schritt"): not a number, below 0, Bis below Von, Schritt not above 0, too many rows.
// Empty when they make one.
std::string spannenFehler(const std::string& von, const std::string& bis, const std::string& schritt);
// The same for "VON:BIS:SCHRITT" as the range dialog gives it; a text of another form is
// named as a whole.
std::string spannenFehler(const std::string& text);
// Why an amount typed into the field of caption `feld` cannot be used: no number, or below 0
// (the Extras take no negative wages). Empty when it can.
std::string betragsFehler(const std::string& text, const QString& feld);

// A message box whose title fits into its title bar, as the window manager draws it (in its
// own, larger face, beside its buttons): the Extras' messages are short, their titles not.
std::unique_ptr<QMessageBox> baueBreiteMeldungsbox(QWidget* ueber, const Meldung& meldung);
void zeigeBreiteMeldungsbox(QWidget* ueber, const Meldung& meldung);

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

// One amount with its question. Confirming checks it (a number, not below 0) and, when it
// cannot be used, shows the reason and stays open.
class Betragsdialog : public QDialog {
public:
    Betragsdialog(QWidget* ueber, const QString& titel, const QString& frage, Meldungsbox box = {});
    void accept() override;

    std::string text() const;
    QLineEdit* feld() const { return feld_; }
    QPushButton* ok() const { return ok_; }
    QPushButton* abbrechen() const { return abbrechen_; }

private:
    QLineEdit* feld_;
    QPushButton* ok_;
    QPushButton* abbrechen_;
    QString frage_;
    Meldungsbox box_;
};

}  // namespace quorvel
