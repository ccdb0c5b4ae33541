#pragma once

#include <cstdint>

// Which trace lines the history protocol writes: plain ones with "ruvSysTrace", detailed ones
// with "ruvSysTrace" and a non-zero "sysLogLevel".
struct HistoryTraceSwitches {
    bool plain = false;
    bool detailed = false;

    static HistoryTraceSwitches FromOptions(std::uint32_t ruvSysTrace, std::uint32_t sysLogLevel)
    {
        return HistoryTraceSwitches{ruvSysTrace != 0, ruvSysTrace != 0 && sysLogLevel != 0};
    }
};
