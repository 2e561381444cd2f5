#pragma once
// A long computation off the GUI thread: one thread per run, its progress and its end handed
// to the GUI thread through the event loop, and a flag that cancels it. Going away cancels
// the run and waits for its thread, so that nothing is left running behind a closed window;
// reports still queued go with it, unseen. A window that keeps one as its last member needs
// nothing more of its own.

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "auswertung/lauf.h"

namespace quorvel {

class Hintergrund : public QObject {
public:
    explicit Hintergrund(QObject* eltern = nullptr) : QObject(eltern) {}
    ~Hintergrund() override;
    Hintergrund(const Hintergrund&) = delete;
    Hintergrund& operator=(const Hintergrund&) = delete;

    // Progress in thousandths, on the GUI thread, each value once.
    std::function<void(int promille)> beiFortschritt;
    // On the GUI thread once the run has ended and its thread is joined: the exception that
    // ended it, or none.
    std::function<void(std::exception_ptr fehler)> beiEnde;

    // Runs `arbeit` on a thread of its own with a Laufart that reports to beiFortschritt and
    // carries the cancel flag. One run at a time: a second start while one runs is refused.
    bool starte(std::function<void(const Laufart&)> arbeit);
    // The run stops soon; it still ends through beiEnde.
    void abbrechen() { abbruch_ = true; }
    bool abgebrochen() const { return abbruch_; }
    // From the start until beiEnde is called.
    bool laeuft() const { return faden_.joinable(); }
    // Runs `f` on the GUI thread, unless this object is gone by then. Callable from any thread.
    void imGuiFaden(std::function<void()> f);

private:
    std::thread faden_;
    std::atomic<bool> abbruch_{false};
    std::atomic<int> gemeldet_{-1};
};

}  // namespace quorvel
