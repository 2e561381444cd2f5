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

// Set once a thread that has seen item 3 throw has ended: by then its error is recorded.
struct Ende {
    std::mutex sperre;
    std::condition_variable signal;
    bool da = false;
    void melden() {
        {
            const std::lock_guard l(sperre);
            da = true;
        }
        signal.notify_all();
    }
};

// Runs on the thread that ran item 3, when that thread ends.
struct Wache {
    Ende* ende = nullptr;
    ~Wache() {
        if (ende) ende->melden();
    }
};

// Items 0 and 3 fail, item 3 first: item 0 waits until the thread of item 3 has ended, which
// it does only after handing its error over. The error that reaches the caller is item 0's.
TEST(Parallel, FehlerDerNiedrigstenZeileAuchWennErZuletztKommt) {
    for (const unsigned faeden : {2u, 3u, 8u}) {
        SCOPED_TRACE(faeden);
        Ende ende;
        try {
            // 8 items on up to 8 threads: one item a chunk.
            parallel(8, {.faeden = faeden}, [&](std::size_t von, std::size_t bis) {
                for (std::size_t i = von; i < bis; ++i) {
                    if (i == 3) {
                        thread_local Wache wache;
                        wache.ende = &ende;
                        throw std::runtime_error("Zeile 3");
                    }
                    if (i == 0) {
                        std::unique_lock l(ende.sperre);
                        // Only a safeguard against hanging: it does not decide the order.
                        if (!ende.signal.wait_for(l, std::chrono::seconds(30), [&] { return ende.da; }))
                            ADD_FAILURE() << "the thread of item 3 did not end";
                        throw std::runtime_error("Zeile 0");
                    }
                }
            });
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Zeile 0");
        }
        EXPECT_TRUE(ende.da);
    }
}

}  // namespace
}  // namespace quorvel
