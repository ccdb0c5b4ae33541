#pragma once

#include "framework/afx/OleDateTime.h"

#include <cstdint>

// The loader's clocks, injected so tests can drive time.
class ILoaderClock {
public:
    virtual ~ILoaderClock() = default;
    // The machine's local time.
    virtual COleDateTime LocalNow() = 0;
    // The system time in UTC.
    virtual COleDateTime UtcNow() = 0;
    // Milliseconds of the system clock's current second (0..999), for file names.
    virtual int Milliseconds() = 0;
    // A monotonic count of milliseconds: pacing and silence are measured on it, so a change of
    // the wall clock (daylight saving, a user's correction) neither stalls nor hurries requests.
    virtual std::uint64_t TickMs() = 0;
};
