#include "auswertung/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel {

unsigned faedenFuer(const Laufart& lauf, std::size_t anzahl) {
    unsigned n = lauf.faeden ? lauf.faeden : std::thread::hardware_concurrency();
    if (n == 0) n = 1;
    return static_cast<unsigned>(std::clamp<std::size_t>(anzahl, 1, n));
}

namespace {

struct Lauf {
    Lauf(std::size_t anzahl, const Laufart& art, const std::function<void(std::size_t, std::size_t)>& arbeit,
         std::size_t faeden)
        : anzahl(anzahl),
          art(art),
          arbeit(arbeit),
          // Chunks small enough to share the work out evenly and to stop soon when cancelled,
          // large enough that the counter is no point of contention.
          stueck(std::clamp<std::size_t>(anzahl / (faeden * 16), 1, 64)),
          fehlerAb(anzahl) {}

    const std::size_t anzahl;
    const Laufart& art;
    const std::function<void(std::size_t, std::size_t)>& arbeit;
    const std::size_t stueck;

    std::atomic<std::size_t> naechstes{0};
    std::atomic<std::size_t> fertig{0};
    std::atomic<bool> abgebrochen{false};
    std::mutex melden;

    // The first item of the lowest chunk that threw; chunks from there on are not started.
    std::atomic<std::size_t> fehlerAb;
    std::mutex fehlerSperre;
    std::exception_ptr fehler;

    bool abbrechen() const { return art.abbruch && art.abbruch->load(std::memory_order_relaxed); }

    void arbeite() {
        for (;;) {
            if (abbrechen()) {
                abgebrochen = true;
                return;
            }
            const std::size_t von = naechstes.fetch_add(stueck);
            if (von >= anzahl || von >= fehlerAb.load()) return;
            const std::size_t bis = std::min(anzahl, von + stueck);
            try {
                arbeit(von, bis);
                const std::size_t jetzt = fertig += bis - von;
                // The end is reported once, by the caller; a thread that finds another one
                // reporting goes on computing.
                if (art.melde && jetzt < anzahl) {
                    std::unique_lock sperre(melden, std::try_to_lock);
                    if (sperre) art.melde(fertig.load(), anzahl);
                }
            } catch (...) {
                // A failing report too: a worker thread must not end the program.
                const std::lock_guard sperre(fehlerSperre);
                if (von < fehlerAb.load()) {
                    fehlerAb = von;
                    fehler = std::current_exception();
                }
                return;
            }
        }
    }
};

}  // namespace

bool parallel(std::size_t anzahl, const Laufart& lauf,
              const std::function<void(std::size_t von, std::size_t bis)>& arbeit) {
    const unsigned faeden = faedenFuer(lauf, anzahl);
    Lauf l(anzahl, lauf, arbeit, faeden);
    if (faeden == 1) {
        l.arbeite();
    } else {
        std::vector<std::jthread> arbeiter;
        arbeiter.reserve(faeden);
        try {
            for (unsigned i = 0; i < faeden; ++i) arbeiter.emplace_back([&l] { l.arbeite(); });
        } catch (...) {
            // No thread to be had: the ones started stop after their chunk and are joined.
            l.fehlerAb = 0;
            throw;
        }
    }  // joins every thread
    if (l.fehler) std::rethrow_exception(l.fehler);
    if (l.abgebrochen) return false;
    if (lauf.melde) lauf.melde(anzahl, anzahl);
    return true;
}

}  // namespace quorvel

namespace quorvel {

bool parallelInBloecken(std::size_t anzahl, std::size_t block, const Laufart& lauf,
                        const std::function<void(std::size_t von, std::size_t bis)>& arbeit,
                        const std::function<void(std::size_t von, std::size_t bis)>& abgeben) {
    block = std::max<std::size_t>(block, 1);
    std::size_t basis = 0;
    Laufart teil = lauf;
    if (lauf.melde)
        teil.melde = [&](std::size_t fertig, std::size_t) {
            // The end of a block is not the end of the run: the caller reports that once.
            if (basis + fertig < anzahl) lauf.melde(basis + fertig, anzahl);
        };
    while (basis < anzahl) {
        const std::size_t n = std::min(block, anzahl - basis);
        const bool ganz =
            parallel(n, teil, [&](std::size_t von, std::size_t bis) { arbeit(basis + von, basis + bis); });
        if (!ganz) return false;
        abgeben(basis, basis + n);
        basis += n;
    }
    if (lauf.melde) lauf.melde(anzahl, anzahl);
    return true;
}

}  // namespace quorvel
