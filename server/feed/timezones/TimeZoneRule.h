#pragma once

#include <cstdint>

// One daylight-saving change of a zone, in the layout of a Windows SYSTEMTIME as the
// registry's "TZI" value stores it. Only month, day of week and week are used: the change
// happens on the given weekday of the given week (1 to 4, or 5 for the last) of the month.
// Month 0 means the zone has no daylight saving.
struct TimeZoneRule {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;  // 0 = Sunday ... 6 = Saturday
    std::uint16_t wDay = 0;        // week of the month, 1 to 5 (5 = the last)
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    static constexpr std::uint16_t kLastWeek = 5;

    bool HasChange() const { return wMonth != 0; }
    // A weekday and week the transition arithmetic can find (whatever the month).
    bool HasWeekdayAndWeek() const { return wDayOfWeek <= 6 && wDay >= 1 && wDay <= kLastWeek; }
    // No change at all, or a month, weekday and week that all exist.
    bool IsWellFormed() const { return !HasChange() || (wMonth <= 12 && HasWeekdayAndWeek()); }

    bool operator==(const TimeZoneRule&) const = default;
};
