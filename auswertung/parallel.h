#pragma once
// An ordered parallel run: the items 0 .. anzahl-1 in chunks on worker threads, each chunk taken
// from a shared counter, so that the caller writes each item's result into a slot of its own
// and the output is in item order whatever the threads.

#include <cstddef>
#include <functional>

#include "auswertung/lauf.h"

namespace quorvel {

// The threads a run of `anzahl` items uses: lauf.faeden (0: one per core), at least 1.
unsigned faedenFuer(const Laufart& lauf, std::size_t anzahl);

// Runs arbeit(von, bis) over consecutive chunks [von, bis) until every item is done, on
// faedenFuer(lauf, anzahl) threads (on the calling thread alone when that is 1). Progress goes
// to lauf.melde after chunks (from one thread at a time, the counts never going back) and once
// at the end with (anzahl, anzahl). Returns false when lauf.abbruch was set: the run stops
// after the chunks under way. An exception of `arbeit` or of lauf.melde stops the run and is
// rethrown here; when several chunks throw, that of the lowest item (the chunks below it all
// run to the end, so the choice does not depend on the threads). Every thread has ended when
// this returns or throws.
bool parallel(std::size_t anzahl, const Laufart& lauf,
              const std::function<void(std::size_t von, std::size_t bis)>& arbeit);

}  // namespace quorvel

namespace quorvel {

// parallel() over blocks of at most `block` items, one after another: once a block is done,
// abgeben(von, bis) runs on the calling thread before the next block starts, so that the
// caller hands the block's results on in item order and reuses their slots; memory stays that
// of one block whatever `anzahl`. Progress, cancelling and exceptions as parallel() has them,
// counted over all items (an exception of abgeben ends the run too).
bool parallelInBloecken(std::size_t anzahl, std::size_t block, const Laufart& lauf,
                        const std::function<void(std::size_t von, std::size_t bis)>& arbeit,
                        const std::function<void(std::size_t von, std::size_t bis)>& abgeben);

}  // namespace quorvel
