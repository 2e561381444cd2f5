#pragma once
// A batch run from the menu: the file read, its rows computed in the background under a
// progress dialog that cancels it, then the results saved where the user says and a short
// account of how many rows there were and how many failed.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

#include "app/extras/hintergrund.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorvel {

class Extras;

// Shown while the batch computes, modal over the main window. "Abbrechen" or Escape stops it.
class Fortschrittsdialog : public QDialog {
public:
    Fortschrittsdialog(QWidget* ueber, const QString& titel, const QString& text);
    QProgressBar* balken() const { return balken_; }
    QPushButton* abbrechenKnopf() const { return abbrechen_; }
    std::function<void()> beimAbbrechen;
    void reject() override;

private:
    QLabel* text_;
    QProgressBar* balken_;
    QPushButton* abbrechen_;
};

class Stapellauf : public QObject {
public:
    // Starts at once on the file open for reading at `fd` (taken over); when it has ended (and
    // been saved or not), it deletes itself. The results wait in a scratch file until they are
    // saved, so that a batch of any length takes the memory of one block.
    Stapellauf(Extras& extras, QString quelle, int fd);
    ~Stapellauf() override;

    Fortschrittsdialog* dialog() const { return dialog_.data(); }
    bool laeuft() const { return lauf_.laeuft(); }

    // The results waiting to be saved.
    struct Ablage {
        int fd;
        std::uint64_t laenge;
    };

private:
    void ende(std::exception_ptr fehler);

    Extras& extras_;
    QString quelle_;
    QPointer<Fortschrittsdialog> dialog_;
    struct Ergebnis;
    std::shared_ptr<Ergebnis> ergebnis_;
    Hintergrund lauf_;  // last: joined first
};

}  // namespace quorvel
