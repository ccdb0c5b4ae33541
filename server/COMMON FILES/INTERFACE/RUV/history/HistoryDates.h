#pragma once

#include "framework/afx/OleDateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// The date forms of history requests and replies. Every reader refuses what does not make a
// valid date (status invalid) instead of converting it.
class CHistoryDates {
public:
    // Seconds since 1970 to the machine's local date-time; false when they do not convert.
    using LocalTimeFunction = std::function<bool(std::int64_t seconds, COleDateTime& local)>;

    // The default LocalTimeFunction: the C runtime's local time. Times before 1970 do not
    // convert (as on Windows), so every build refuses the same requests.
    static bool LocalFromUnixSeconds(std::int64_t seconds, COleDateTime& local);

    // YYYYMMDD at 12:00:00.
    static COleDateTime FromYyyymmdd(std::uint32_t value);
    // The day of a date as YYYYMMDD; 0 when the date is not valid.
    static std::uint32_t ToYyyymmdd(const COleDateTime& date);
    // An OLE date read from 8 bytes; not finite or out of range gives an invalid date.
    static COleDateTime FromOleBytes(const std::uint8_t* bytes);
    // The same day at 19:59:59.
    static COleDateTime AtEndOfSession(const COleDateTime& date);
    // A request's local date-time minus 1 January 1970, rounded to the second, as a reply
    // header's 32-bit word; 0 when the date is not valid.
    static std::uint32_t ToHeaderSeconds(const COleDateTime& date);
};
