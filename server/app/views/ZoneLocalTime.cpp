#include "server/app/views/ZoneLocalTime.h"

#include "framework/afx/OleDateTimeSpan.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <cmath>

COleDateTime CZoneLocalTime::ToLocal(const COleDateTime& utc) const
{
    if (!utc.IsValid()) {
        return utc;
    }
    const double standard = static_cast<double>(m_zone.bias) + m_zone.standardBias;
    const double daylight = static_cast<double>(m_zone.bias) + m_zone.daylightBias;
    const COleDateTime standardLocal = WithOffset(utc, standard);
    const COleDateTime daylightLocal = WithOffset(utc, daylight);
    if (!MapsBack(standardLocal, utc) && MapsBack(daylightLocal, utc)) {
        return daylightLocal;
    }
    return standardLocal;
}

// UTC = local + bias, so local = UTC - bias.
COleDateTime CZoneLocalTime::WithOffset(const COleDateTime& utc, double minutes) const
{
    return utc - COleDateTimeSpan(minutes / 1440.0);
}

bool CZoneLocalTime::MapsBack(const COleDateTime& local, const COleDateTime& utc) const
{
    COleDateTime back = local;
    CTimeZoneList::ApplyTimeZoneBias(back, m_zone);
    // Within half a second: the day fractions are doubles.
    return back.IsValid() && std::fabs((back - utc).GetTotalSeconds()) < 0.5;
}
