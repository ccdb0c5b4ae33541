#pragma once

#include "neighbours/tws-simulator/SimMessageWriter.h"
#include "neighbours/tws-simulator/SimRequest.h"

#include <cstdint>
#include <string>
#include <vector>

// Synthetic history for any request: bars of the asked size over the asked duration, ending at
// the asked time (or now), weekends left out. A bar's prices depend only on the symbol and the
// bar's time, so overlapping requests agree.
class CSimHistory {
public:
    static constexpr std::size_t kMaxBars = 20000;  // the newest are kept

    struct Answer {
        std::string start;
        std::string end;
        std::vector<SimBar> bars;
    };

    // False with the reason when the request's end, duration or bar size cannot be read.
    static bool Build(const SimRequest& request, std::int64_t now, Answer& answer, std::string& reason);

    // "60 S", "5 D", "2 W", "1 M", "1 Y"; a bare number is seconds.
    static bool ParseDuration(const std::string& text, std::int64_t& seconds);
    // "30 secs", "1 min", "5 MINS", "1 hour", "1 day", "1 week", "1 month" (any case).
    static bool ParseBarSize(const std::string& text, std::int64_t& seconds);

private:
    static SimBar MakeBar(const std::string& symbol, std::int64_t time, std::int64_t length);
};
