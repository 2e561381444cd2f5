#pragma once
// Checking a payslip against the wage-tax window in front: a dialog takes the payslip's
// figures, a child window shows them beside the window's with the differences marked, and the
// sets of changed inputs that explain them, each ready to be applied to the calculator. The
// search runs in the background with its progress and "Abbrechen".

#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "app/extras/hintergrund.h"
#include "app/qtoberflaeche.h"
#include "auswertung/fall.h"
#include "auswertung/pruefung.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

namespace quorvel {

class Extras;
class Kindfenster;

// A field per result of the payslip, empty when the payslip does not show it. Confirming
// checks them and, when one is no amount or none is given, says so and stays open.
class Abrechnungsdialog : public QDialog {
public:
    Abrechnungsdialog(QWidget* ueber, Meldungsbox box);

    // The figures typed, in the window's order of the fields.
    std::vector<Sollwert> abrechnung() const;
    QLineEdit* feld(std::string_view name) const;
    QPushButton* ok() const { return ok_; }
    QPushButton* abbrechen() const { return abbrechen_; }

    void accept() override;

private:
    std::vector<std::pair<std::string_view, QLineEdit*>> felder_;
    QPushButton* ok_;
    QPushButton* abbrechen_;
    Meldungsbox box_;
};

class Pruefungsfenster : public QMdiSubWindow {
public:
    // `rechner`: the wage-tax window whose case it checks, where "übernehmen" applies a change.
    Pruefungsfenster(Extras& extras, QPointer<Kindfenster> rechner, Fall fall,
                     std::vector<Sollwert> abrechnung);

    // Searches in the background and shows the result when it is there. A failure is
    // reported, and then, as when cancelled, the window closes.
    void rechne();

    bool rechnet() const { return lauf_.laeuft(); }
    const std::optional<Pruefung>& pruefung() const { return pruefung_; }
    QLabel* ueberschrift() const { return titel_; }
    QTableWidget* vergleich() const { return vergleich_; }
    QLabel* hinweis() const { return hinweis_; }
    // The explanations' "übernehmen" buttons, in order.
    const std::vector<QPushButton*>& uebernehmenKnoepfe() const { return uebernehmen_; }
    QProgressBar* fortschritt() const { return fortschritt_; }
    QPushButton* abbrechenKnopf() const { return abbrechen_; }
    QPushButton* druckKnopf() const { return drucken_; }
    QPushButton* schliessenKnopf() const { return schliessen_; }

    // The explanation's inputs into the calculator window, then "berechnen" there.
    void uebernimm(std::size_t erklaerung);
    void drucke();
    void abbrechen() { lauf_.abbrechen(); }

private:
    void zeige(Pruefung p);
    void zeigeZustand();

    Extras& extras_;
    QPointer<Kindfenster> rechner_;
    const Fall fall_;
    const std::vector<Sollwert> abrechnung_;
    std::optional<Pruefung> pruefung_;
    QLabel* titel_;
    QLabel* kopf_;
    QTableWidget* vergleich_;
    QLabel* hinweis_;
    QWidget* erklaerungen_;
    std::vector<QPushButton*> uebernehmen_;
    QProgressBar* fortschritt_;
    QPushButton* abbrechen_;
    QPushButton* drucken_;
    QPushButton* schliessen_;
    // Last: it goes first, so that the thread is joined before the rest of the window goes.
    Hintergrund lauf_;
};

// Asks the payslip's figures over `ueber`; nothing when cancelled. Replaceable, because exec()
// would block a test.
using Abrechnungsfrage = std::function<std::optional<std::vector<Sollwert>>(QWidget* ueber)>;
Abrechnungsfrage& abrechnungsfrage();

// The menu command for the wage-tax window `kind` (nothing without one): the case checked at
// once, so that a window whose check fails shows its own message and nothing else opens; then
// the dialog, then the window of the check.
void lohnabrechnungPruefen(Extras& extras, Kindfenster* kind);

}  // namespace quorvel
