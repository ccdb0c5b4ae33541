#pragma once

#include "loader/records/SIBBar.h"

#include <cstddef>
#include <cstdint>
#include <deque>

class CLoaderLog;
class SIBLoad;
class SIBRequest;

// The order of a request's bars: duplicates at the seam of two chunks, the merge of a finished
// chunk in front of the older data, the progress it gives, and the check that removes bars out
// of time order.
class CBarSequence {
public:
    // Whether one of the first five bars (the oldest data, where a new, older chunk meets it)
    // has exactly this time.
    static bool HasTimeAtFront(const std::deque<SIBBar>& bars, std::uint32_t time);

    // Moves the bars that came after the last merge to the front, keeping their order; pumps
    // messages every 100 bars through the log's sink.
    static void MergeChunk(SIBRequest& request, CLoaderLog& log);

    // Percent of the order's span covered, from the oldest bar held: 0 without bars, 100 when
    // the span is empty or the oldest bar reaches its start.
    static std::int32_t Progress(const SIBRequest& request, const SIBLoad& order);

    // Removes bars whose time is earlier than the bar kept before them (with `reverse`: later),
    // keeping equal times. Returns how many were removed; traces each through `log` when given.
    static std::size_t CheckDataSequence(std::deque<SIBBar>& bars, bool reverse, CLoaderLog* log);

    // The earlier of the first and the last bar's time; the request must hold bars.
    static std::uint32_t Earliest(const std::deque<SIBBar>& bars);
};
