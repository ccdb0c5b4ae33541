#pragma once

#include "server/feed/timezones/TimeZoneRule.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One time zone as the registry describes it. UTC = local time + bias (+ the standard or
// daylight bias, by the season).
struct TimeZoneInfo {
    // Size of the registry's "TZI" value: three i32 biases, then the standard and the
    // daylight rule of 16 bytes each, little-endian.
    static constexpr std::size_t kTziSize = 44;
    static constexpr std::size_t kRuleSize = 16;
    static_assert(kTziSize == 3 * 4 + 2 * kRuleSize);

    std::string displayName;
    std::string keyName;
    std::int32_t bias = 0;
    std::int32_t standardBias = 0;
    std::int32_t daylightBias = 0;
    TimeZoneRule standardDate;
    TimeZoneRule daylightDate;

    // Takes the biases and rules from a "TZI" value. A value of another size, or with a rule
    // whose month, weekday or week does not exist, is refused and leaves the zone unchanged.
    bool ReadTzi(const std::uint8_t* bytes, std::size_t size);
};
