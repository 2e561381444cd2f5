#include "app/extras/hintergrund.h"

#include <QMetaObject>

namespace quorvel {

Hintergrund::~Hintergrund() {
    abbruch_ = true;
    // Reports the thread posts until here are dropped with this object.
    if (faden_.joinable()) faden_.join();
}

void Hintergrund::imGuiFaden(std::function<void()> f) {
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

bool Hintergrund::starte(std::function<void(const Laufart&)> arbeit) {
    if (faden_.joinable()) return false;
    abbruch_ = false;
    gemeldet_ = -1;
    faden_ = std::thread([this, arbeit = std::move(arbeit)] {
        Laufart lauf;
        lauf.abbruch = &abbruch_;
        lauf.melde = [this](std::size_t fertig, std::size_t gesamt) {
            const int promille = gesamt == 0 ? 1000 : int(fertig * 1000 / gesamt);
            // Each thousandth once: a run of millions of cases must not flood the event loop.
            if (gemeldet_.exchange(promille) == promille) return;
            imGuiFaden([this, promille] {
                if (beiFortschritt) beiFortschritt(promille);
            });
        };
        std::exception_ptr fehler;
        try {
            arbeit(lauf);
        } catch (...) {
            fehler = std::current_exception();
        }
        imGuiFaden([this, fehler] {
            faden_.join();
            if (beiEnde) beiEnde(fehler);
        });
    });
    return true;
}

}  // namespace quorvel
