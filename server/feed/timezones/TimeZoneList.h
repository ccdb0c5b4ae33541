#pragma once

#include "framework/afx/OleDateTime.h"
#include "server/feed/timezones/TimeZoneInfo.h"
#include "server/feed/timezones/TimeZoneRule.h"

#include <map>
#include <string>
#include <vector>

class CTimeZoneSource;

// The time zones the machine knows, looked up by registry key name or by standard-time name,
// and the arithmetic that turns a zone's local time into UTC. Every owner builds its own list.
class CTimeZoneList {
public:
    explicit CTimeZoneList(CTimeZoneSource& source);
    virtual ~CTimeZoneList();

    CTimeZoneList(const CTimeZoneList&) = delete;
    CTimeZoneList& operator=(const CTimeZoneList&) = delete;

    // Replaces the list by the zones of the source.
    void LoadZones(CTimeZoneSource& source);

    // Looks the name up as a key name, then as a standard-time name.
    bool GetTimeZone(const std::string& name, TimeZoneInfo& out) const;
    // Appends every zone's key name and display name, in key-name order.
    void GetZoneNames(std::vector<std::string>& keyNames, std::vector<std::string>& displayNames) const;

    // d is the first day of the rule's month; it becomes the day of the change at 00:00.
    // An invalid d starts from 1 January of the current year. A rule whose weekday or week
    // does not exist has no such day: the result is false and d is left as it was.
    static bool GetTransitionDate(COleDateTime& d, const TimeZoneRule& rule);
    // Adds the zone's bias on that date to a valid d, so a local time of the zone becomes UTC.
    static void ApplyTimeZoneBias(COleDateTime& d, const TimeZoneInfo& zone);

private:
    static void ReadZone(CTimeZoneSource& source, TimeZoneInfo& zone, std::map<std::string, TimeZoneInfo>& byStdName);
    // Minutes to add to a local date of the zone.
    static double BiasMinutes(const COleDateTime& d, const TimeZoneInfo& zone);
    static bool IsDaylight(const COleDateTime& d, const COleDateTime& daylightStart,
                           const COleDateTime& standardStart);

    std::map<std::string, TimeZoneInfo> m_byKeyName;
    std::map<std::string, TimeZoneInfo> m_byStandardName;
};
