#include "auswertung/parallel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <string>

namespace quorvel {
namespace {

// The order of two failing items, forced: the late one has begun before the early one throws,
// and throws only once the early one's thread has ended, which it does after handing its error
// over.
struct Reihenfolge {
    std::mutex sperre;
    std::condition_variable signal;
    bool begonnen = false, beendet = false;

    void setze(bool& flag) {
        {
            const std::lock_guard l(sperre);
            flag = true;
        }
        signal.notify_all();
    }
    void warte(const bool& flag, const char* worauf) {
        std::unique_lock l(sperre);
        // Only a safeguard against hanging: it does not decide the order.
        if (!signal.wait_for(l, std::chrono::seconds(30), [&] { return flag; })) ADD_FAILURE() << worauf;
    }
};

// Runs on the thread that threw first, when that thread ends.
struct Wache {
    Reihenfolge* r = nullptr;
    ~Wache() {
        if (r) r->setze(r->beendet);
    }
};

// Items 0 and 3 fail, in either order; the error that reaches the caller is item 0's.
TEST(Parallel, FehlerDerNiedrigstenZeileWelcherAuchZuerstKommt) {
    struct Fall {
        std::size_t frueh, spaet;
    };
    for (const Fall f : {Fall{3, 0}, Fall{0, 3}}) {
        for (const unsigned faeden : {2u, 3u, 8u}) {
            SCOPED_TRACE(std::to_string(f.frueh) + " zuerst, Fäden " + std::to_string(faeden));
            Reihenfolge r;
            try {
                // 8 items on up to 8 threads: one item a chunk.
                parallel(8, {.faeden = faeden}, [&](std::size_t von, std::size_t bis) {
                    for (std::size_t i = von; i < bis; ++i) {
                        if (i == f.frueh) {
                            r.warte(r.begonnen, "the late item did not begin");
                            thread_local Wache wache;
                            wache.r = &r;
                            throw std::runtime_error("Zeile " + std::to_string(i));
                        }
                        if (i == f.spaet) {
                            r.setze(r.begonnen);
                            r.warte(r.beendet, "the thread of the early item did not end");
                            throw std::runtime_error("Zeile " + std::to_string(i));
                        }
                    }
                });
                ADD_FAILURE() << "keine Ausnahme";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Zeile 0");
            }
            EXPECT_TRUE(r.beendet);
        }
    }
}

}  // namespace
}  // namespace quorvel
