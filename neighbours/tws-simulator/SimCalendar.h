#pragma once

#include <cstdint>
#include <string>

// UTC calendar arithmetic on seconds since 1970, without the C library's time functions (whose
// forms differ between the platforms we build on). The simulator's clock is UTC: it reads every
// time a client sends as UTC, whatever zone name follows.
class CSimCalendar {
public:
    static std::int64_t DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
    // 0 Sunday .. 6 Saturday.
    static int Weekday(std::int64_t seconds);

    static std::string FormatDate(std::int64_t seconds);            // "20240105"
    static std::string FormatBarTime(std::int64_t seconds);         // "20240105  14:30:00"
    static std::string FormatConnectionTime(std::int64_t seconds);  // "20240105 14:30:00 GMT"

    // "20240105", "20240105 14:30:00", "20240105  14:30:00", "20240105-14:30:00", each
    // optionally followed by a blank and a zone name (ignored).
    static bool ParseDateTime(const std::string& text, std::int64_t& seconds);
};
