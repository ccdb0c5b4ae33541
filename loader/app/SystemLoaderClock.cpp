#include "loader/app/SystemLoaderClock.h"

#include "loader/records/LoaderTime.h"

#include <windows.h>

#include <cmath>
#include <cstring>

namespace {

COleDateTime FromSystemTime(const SYSTEMTIME& time)
{
    return COleDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

template <class T>
std::uint8_t* Put(std::uint8_t* out, const T& value)
{
    std::memcpy(out, &value, sizeof value);
    return out + sizeof value;
}

}  // namespace

COleDateTime CSystemLoaderClock::LocalNow()
{
    SYSTEMTIME time;
    ::GetLocalTime(&time);
    return FromSystemTime(time);
}

COleDateTime CSystemLoaderClock::UtcNow()
{
    SYSTEMTIME time;
    ::GetSystemTime(&time);
    return FromSystemTime(time);
}

int CSystemLoaderClock::Milliseconds()
{
    SYSTEMTIME time;
    ::GetSystemTime(&time);
    return time.wMilliseconds;
}

std::uint64_t CSystemLoaderClock::TickMs() { return ::GetTickCount64(); }

std::int32_t CSystemLoaderClock::MeasureLocalZoneOffset()
{
    TIME_ZONE_INFORMATION zone{};
    ::GetTimeZoneInformation(&zone);
    // The 44-byte form the registry keeps for every zone.
    std::uint8_t tzi[44];
    std::uint8_t* out = Put(tzi, zone.Bias);
    out = Put(out, zone.StandardBias);
    out = Put(out, zone.DaylightBias);
    out = Put(out, zone.StandardDate);
    Put(out, zone.DaylightDate);
    const COleDateTime local = CSystemLoaderClock().LocalNow();
    COleDateTime utc = local;
    CLoaderTime::GetDaylightShiftTzi(utc, tzi, sizeof tzi);
    return static_cast<std::int32_t>(std::lround((local - utc).GetTotalMinutes()));
}
