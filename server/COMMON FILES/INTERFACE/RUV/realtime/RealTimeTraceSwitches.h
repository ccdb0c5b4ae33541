#pragma once

#include <cstdint>

// Which trace lines the real-time protocol writes: plain ones with "ruvSysTrace", detailed ones
// with "ruvSysTrace" and a non-zero "sysLogLevel".
struct RealTimeTraceSwitches {
    bool plain = false;
    bool detailed = false;

    static RealTimeTraceSwitches FromOptions(std::uint32_t ruvSysTrace, std::uint32_t sysLogLevel)
    {
        return RealTimeTraceSwitches{ruvSysTrace != 0, ruvSysTrace != 0 && sysLogLevel != 0};
    }
};
