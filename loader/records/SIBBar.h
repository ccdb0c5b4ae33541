#pragma once

#include <cstdint>

// One bar, or one tick made from a bar, as a request collects them.
struct SIBBar {
    std::uint32_t time = 0;  // seconds since 1970-01-01 00:00 UTC
    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
    std::int32_t volume = 0;
};
