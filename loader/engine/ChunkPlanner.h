#pragma once

#include "framework/afx/OleDateTime.h"

#include <cstdint>
#include <string>

class CLoaderSettings;

// How one data type is asked for, and where the next history chunk lies. Chunks page
// backwards from their end; weekends hold no data, so neither end of a chunk lies on one.
class CChunkPlanner {
public:
    struct TypeRequest {
        std::uint32_t barSizeCode = 0;
        std::int32_t frame = 0;      // days, or thousands of seconds for ticks
        bool frameInSeconds = false;
        int formatDate = 2;          // 1 text dates (daily bars), 2 seconds since 1970
    };

    struct Chunk {
        COleDateTime end;
        COleDateTime start;
        std::int32_t length = 0;  // in the frame's unit
        std::string duration;     // "<n> D" or "<n*1000> S"
    };

    // The broker's bar-size text of a code 1..16; empty for any other code.
    static const char* BarSizeText(std::uint32_t code);
    // The length of a bar of a code 1..16 in seconds (months and years as 30 and 365 days); 0
    // for any other code.
    static std::uint32_t BarSeconds(std::uint32_t code);
    static TypeRequest ForType(std::uint32_t typeBit, const CLoaderSettings& settings);

    // An end on a Saturday or Sunday moves to 23:59:59 of the day before, until it is a weekday.
    static COleDateTime SkipWeekendBack(COleDateTime end);
    // The chunk ending at `end` (already off the weekend). A chunk of days whose start would fall
    // on a weekend is shortened until it starts on a weekday (at least 1 day).
    static Chunk Plan(const COleDateTime& end, const TypeRequest& type);
};
