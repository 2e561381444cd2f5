#pragma once
// How a run of many cases goes: on how many threads, how it reports progress, and the flag
// that cancels it.

#include <atomic>
#include <cstddef>
#include <functional>

namespace quorvel {

struct Laufart {
    // Threads; 0: one per core.
    unsigned faeden = 0;
    // Cases done of all; called from the computing threads (any of them, never two at once),
    // now and then and once at the end.
    std::function<void(std::size_t fertig, std::size_t gesamt)> melde;
    // Set by another thread: the run stops soon and returns nothing.
    const std::atomic<bool>* abbruch = nullptr;
};

}  // namespace quorvel
