#pragma once

#include "framework/afx/OleDateTime.h"

#include <cstdint>
#include <string>

class CLoaderSettings;

// How one data type is asked for, and where the next history chunk lies. Chunks page
// backwards from their end, on any weekday: markets trade on Sundays and round the clock, and
// only the broker knows where it holds nothing.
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

    // The longest span in seconds the broker answers for bars of a code 1..16 (its documented
    // durations: a few thousand bars at most, never more than a day).
    static std::uint32_t LongestSeconds(std::uint32_t code);
    // The chunk ending at `end`. A chunk of days whose start would fall on a weekend is shortened
    // until it starts on a weekday (at least 1 day): the next chunk starts where it ends, so
    // nothing is skipped. A `stretched` chunk of seconds asks the longest span the broker
    // answers, to cross a span it has said it holds nothing in (a weekend, a night) in a few requests.
    static Chunk Plan(const COleDateTime& end, const TypeRequest& type, bool stretched = false);
};
