#include "loader/records/LoaderTime.h"

#include "server/feed/timezones/TimeZoneList.h"

COleDateTime CLoaderTime::UtcToZone(const COleDateTime& utc, const TimeZoneInfo& zone)
{
    if (!utc.IsValid()) {
        return utc;
    }
    COleDateTime shifted = utc;
    CTimeZoneList::ApplyTimeZoneBias(shifted, zone);
    return utc - (shifted - utc);
}

void CLoaderTime::GetDaylightShiftTzi(COleDateTime& date, const std::uint8_t* tzi, std::size_t size)
{
    TimeZoneInfo zone;
    if (tzi == nullptr || !zone.ReadTzi(tzi, size)) {
        return;
    }
    CTimeZoneList::ApplyTimeZoneBias(date, zone);
}

bool CLoaderTime::IsWeekend(const COleDateTime& date)
{
    const int day = date.GetDayOfWeek();
    return day == 1 || day == 7;
}
