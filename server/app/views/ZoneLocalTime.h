#pragma once

#include "server/app/views/LocalTime.h"
#include "server/feed/timezones/TimeZoneInfo.h"

// Local time of one zone (the machine's, read by the window side), using the zone's own
// daylight rules through CTimeZoneList.
class CZoneLocalTime : public ILocalTime {
public:
    explicit CZoneLocalTime(const TimeZoneInfo& zone) : m_zone(zone) {}

    // Tries the standard and the daylight offset and keeps the one whose local time the zone
    // maps back to the same UTC; the standard offset when neither or both do (the hours around
    // a change).
    COleDateTime ToLocal(const COleDateTime& utc) const override;

private:
    COleDateTime WithOffset(const COleDateTime& utc, double minutes) const;
    bool MapsBack(const COleDateTime& local, const COleDateTime& utc) const;

    TimeZoneInfo m_zone;
};
