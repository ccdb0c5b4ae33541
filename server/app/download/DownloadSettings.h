#pragma once

#include "framework/afx/OleDateTime.h"

#include <cstdint>
#include <string>

// What the pages of the "Download options" wizard hand to the download command after Finish:
// the Data page always, then the ASCII format page (text file) or the Direct output page.
struct SDownloadSettings {
    // Data page.
    std::uint32_t regularHoursOnly = 0;
    std::uint32_t rangeKind = 0;  // 0 days back, 1 the date range
    COleDateTime firstDate{0.0};  // local times until converted for the order
    COleDateTime lastDate{0.0};
    bool oneDay = false;
    bool oneMinute = false;
    bool fiveMinutes = false;
    bool oneTick = false;
    std::uint32_t daysBack = 0;
    std::string recordType;

    // ASCII format page.
    std::uint32_t textFormat = 0;  // 0 "MetaStock - ready format", 1 "Default format"
    std::uint32_t textDigits = 0;
    std::string textSeparator;
    std::string textTimeZone;  // registry key name; empty when none was chosen

    // Direct output page.
    bool asTrade = false;
    bool convertToUtc = false;
    bool addSeconds = false;
    std::int32_t seconds = 0;
    std::string directTimeZone;
};
