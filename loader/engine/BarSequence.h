#pragma once

#include "loader/records/SIBBar.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class CLoaderLog;
class SIBLoad;
class SIBRequest;

// The order of a request's bars: the merge of a finished chunk into the data held (each time
// once, in time order), the progress it gives, and the check that removes bars out
// of time order.
class CBarSequence {
public:
    struct Merged {
        std::size_t repeats = 0;       // bars dropped because their time was there already
        std::size_t contradicted = 0;  // of those, bars held already whose values they differ from
    };

    // Merges the bars that came after the last merge (one answer of the broker) into the bars
    // held, which stay sorted by time with each time once, whatever window the broker answered.
    // A time that comes again keeps the bar that came first (see the definition for why).
    // Pumps messages every 100 bars through the log's sink.
    static Merged MergeChunk(SIBRequest& request, CLoaderLog& log);

    // Percent of the order's span covered, from the oldest bar held: 0 without bars, 100 when
    // the span is empty or the oldest bar reaches its start.
    static std::int32_t Progress(const SIBRequest& request, const SIBLoad& order);

    // Removes bars whose time is earlier than the bar kept before them (with `reverse`: later),
    // keeping equal times. Returns how many were removed; traces each through `log` when given.
    static std::size_t CheckDataSequence(std::deque<SIBBar>& bars, bool reverse, CLoaderLog* log);

    // The earlier of the first and the last bar's time; the request must hold bars.
    static std::uint32_t Earliest(const std::deque<SIBBar>& bars);
    // The later of the two.
    static std::uint32_t Latest(const std::deque<SIBBar>& bars);
};
