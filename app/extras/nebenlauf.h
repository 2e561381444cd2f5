#pragma once
// A computation of the menu off the GUI thread, under a progress dialog modal over the main
// window: gross from net, the class comparison, the printout of a table. The main window
// stays drawn and answers; "Abbrechen" or Escape stops the run where it can be stopped. The
// run deletes itself once it has ended and its end has been handled.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

#include "app/extras/hintergrund.h"
#include "app/extras/stapel.h"

namespace quorvel {

class Extras;

class Nebenlauf : public QObject {
public:
    // On the run's own thread; `selbst` for imGuiFadenWarten.
    using Arbeit = std::function<void(const Laufart& lauf, Nebenlauf& selbst)>;
    // On the GUI thread: the exception that ended the run, or none; whether it was cancelled.
    using Ende = std::function<void(std::exception_ptr fehler, bool abgebrochen)>;

    // Starts at once. `abbrechbar` false: the dialog offers no "Abbrechen" (a printout cannot
    // be stopped halfway) and shows no share done.
    Nebenlauf(Extras& extras, const QString& titel, const QString& text, Arbeit arbeit, Ende ende,
              bool abbrechbar = true);
    ~Nebenlauf() override;

    Fortschrittsdialog* dialog() const { return dialog_.data(); }
    bool laeuft() const { return lauf_.laeuft(); }
    void abbrechen() { lauf_.abbrechen(); }
    // Runs `f` on the GUI thread and waits for it: for the printer dialog, which only the GUI
    // thread may show. False when the run is going away and `f` did not run.
    bool imGuiFadenWarten(const std::function<void()>& f);

private:
    struct Warten;
    std::shared_ptr<Warten> warten_;
    QPointer<Fortschrittsdialog> dialog_;
    QElapsedTimer gezeigt_;
    static constexpr qint64 mindestensGezeigt = 300;  // ms
    Ende ende_;
    Hintergrund lauf_;  // last: joined first
};

}  // namespace quorvel
