#include "server/feed/timezones/TimeZoneList.h"

#include "server/feed/timezones/TimeZoneSource.h"

CTimeZoneList::CTimeZoneList(CTimeZoneSource& source)
{
    LoadZones(source);
}

CTimeZoneList::~CTimeZoneList() = default;

void CTimeZoneList::LoadZones(CTimeZoneSource& source)
{
    m_byKeyName.clear();
    m_byStandardName.clear();
    std::vector<std::string> keyNames;
    if (!source.ListZoneKeys(keyNames)) {
        return;
    }
    for (const std::string& name : keyNames) {
        TimeZoneInfo zone;
        zone.keyName = name;
        m_byKeyName[name] = zone;
    }
    for (auto& entry : m_byKeyName) {
        ReadZone(source, entry.second, m_byStandardName);
    }
}

// A zone whose biases or display name cannot be read stays listed under its key name with
// zero biases, but is not found by a standard name.
void CTimeZoneList::ReadZone(CTimeZoneSource& source, TimeZoneInfo& zone,
                             std::map<std::string, TimeZoneInfo>& byStdName)
{
    CTimeZoneSource::ZoneValues values;
    if (!source.ReadZone(zone.keyName, values) || !values.hasTzi || !values.hasDisplay) {
        return;
    }
    TimeZoneInfo read = zone;
    if (!read.ReadTzi(values.tzi.data(), values.tzi.size())) {
        return;
    }
    read.displayName = values.display;
    zone = read;
    if (values.hasStd) {
        byStdName[values.standardName] = zone;
    }
}

bool CTimeZoneList::GetTimeZone(const std::string& name, TimeZoneInfo& out) const
{
    auto found = m_byKeyName.find(name);
    if (found == m_byKeyName.end()) {
        found = m_byStandardName.find(name);
        if (found == m_byStandardName.end()) {
            return false;
        }
    }
    out = found->second;
    return true;
}

void CTimeZoneList::GetZoneNames(std::vector<std::string>& keyNames, std::vector<std::string>& displayNames) const
{
    for (const auto& entry : m_byKeyName) {
        keyNames.push_back(entry.second.keyName);
        displayNames.push_back(entry.second.displayName);
    }
}

bool CTimeZoneList::GetTransitionDate(COleDateTime& d, const TimeZoneRule& rule)
{
    if (!rule.HasWeekdayAndWeek()) {
        return false;
    }
    COleDateTime day = d;
    if (!day.IsValid()) {
        day.SetDate(COleDateTime::Now().GetYear(), 1, 1);
    }
    day.SetDate(day.GetYear(), day.GetMonth(), day.GetDay());
    const int month = day.GetMonth();
    const COleDateTimeSpan oneDay(1.0);
    const COleDateTimeSpan oneWeek(7.0);
    // GetDayOfWeek counts from 1 for Sunday, the rule from 0; a week holds every weekday.
    for (int step = 0; step < 7 && day.GetDayOfWeek() - 1 != rule.wDayOfWeek; ++step) {
        day += oneDay;
    }
    if (rule.wDay < TimeZoneRule::kLastWeek) {
        for (int week = 1; week < rule.wDay; ++week) {
            day += oneWeek;
        }
    } else {
        while ((day + oneWeek).GetMonth() == month) {
            day += oneWeek;
        }
    }
    d = day;
    return true;
}

void CTimeZoneList::ApplyTimeZoneBias(COleDateTime& d, const TimeZoneInfo& zone)
{
    if (!d.IsValid()) {
        return;
    }
    d += COleDateTimeSpan(BiasMinutes(d, zone) / 1440.0);
}

// Summed as doubles: biases straight from the registry may be anything, and an i32 sum of
// them could overflow.
double CTimeZoneList::BiasMinutes(const COleDateTime& d, const TimeZoneInfo& zone)
{
    const double bias = zone.bias;
    COleDateTime daylightStart;
    COleDateTime standardStart;
    if (daylightStart.SetDate(d.GetYear(), zone.daylightDate.wMonth, 1) != 0 ||
        standardStart.SetDate(d.GetYear(), zone.standardDate.wMonth, 1) != 0 ||
        !GetTransitionDate(daylightStart, zone.daylightDate) || !GetTransitionDate(standardStart, zone.standardDate)) {
        return bias;  // no daylight saving, or a rule that names no day
    }
    return bias + (IsDaylight(d, daylightStart, standardStart) ? zone.daylightBias : zone.standardBias);
}

// Daylight time runs from the day after the change to daylight time up to the day of the
// change back. South of the equator it spans the new year: the change to daylight time comes
// later in the year than the change back.
bool CTimeZoneList::IsDaylight(const COleDateTime& d, const COleDateTime& daylightStart,
                               const COleDateTime& standardStart)
{
    if (daylightStart < standardStart) {
        return daylightStart < d && d <= standardStart;
    }
    if (standardStart < daylightStart) {
        return d <= standardStart || daylightStart < d;
    }
    return false;
}
