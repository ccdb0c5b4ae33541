#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/timezones/TimeZoneInfo.h"

#include <cstddef>
#include <cstdint>

// The date arithmetic of the loader: bar times are seconds since 1970 (UTC), the orders and
// the broker's request times are OLE dates.
class CLoaderTime {
public:
    static COleDateTime FromBarTime(std::int64_t seconds) { return COleDateTime::FromUnixSeconds(seconds); }
    // Seconds since 1970, rounded; 0 for an invalid date.
    static std::int64_t ToBarTime(const COleDateTime& date) { return date.GetUnixSeconds(); }

    // A UTC date in the zone's local time: the date minus the zone's bias at that date (the
    // inverse of CTimeZoneList::ApplyTimeZoneBias). An invalid date stays as it is.
    static COleDateTime UtcToZone(const COleDateTime& utc, const TimeZoneInfo& zone);

    // Adds the bias of a registry "TZI" record (44 bytes) at that date to a valid date. A record
    // of another size leaves the date unchanged.
    static void GetDaylightShiftTzi(COleDateTime& date, const std::uint8_t* tzi, std::size_t size);

    // Weekday of a date: 1 Sunday ... 7 Saturday.
    static bool IsWeekend(const COleDateTime& date);
};
