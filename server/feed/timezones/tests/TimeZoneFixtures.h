#pragma once

#include "framework/afx/Archive.h"
#include "server/feed/timezones/TimeZoneInfo.h"
#include "server/feed/timezones/TimeZoneRule.h"

#include <cstdint>
#include <vector>

namespace tzfixtures {

// A rule: weekday (0 = Sunday) of the week (1 to 5) of the month, at the hour.
inline TimeZoneRule Rule(std::uint16_t month, std::uint16_t dayOfWeek, std::uint16_t week, std::uint16_t hour = 2)
{
    TimeZoneRule rule;
    rule.wMonth = month;
    rule.wDayOfWeek = dayOfWeek;
    rule.wDay = week;
    rule.wHour = hour;
    return rule;
}

inline TimeZoneInfo Zone(std::int32_t bias, std::int32_t daylightBias, TimeZoneRule daylightDate, TimeZoneRule standardDate)
{
    TimeZoneInfo zone;
    zone.bias = bias;
    zone.daylightBias = daylightBias;
    zone.daylightDate = daylightDate;
    zone.standardDate = standardDate;
    return zone;
}

// US Eastern from 2007 on: daylight time from the 2nd Sunday of March to the 1st of November.
inline TimeZoneInfo Eastern2007()
{
    return Zone(300, -60, Rule(3, 0, 2), Rule(11, 0, 1));
}

// US Eastern up to 2006: from the 1st Sunday of April to the last of October.
inline TimeZoneInfo Eastern2006()
{
    return Zone(300, -60, Rule(4, 0, 1), Rule(10, 0, 5));
}

// Sydney: daylight time from the 1st Sunday of October to the 1st Sunday of April.
inline TimeZoneInfo AusEastern()
{
    return Zone(-600, -60, Rule(10, 0, 1), Rule(4, 0, 1, 3));
}

inline void WriteRule(CArchive& ar, const TimeZoneRule& rule)
{
    ar << rule.wYear << rule.wMonth << rule.wDayOfWeek << rule.wDay << rule.wHour << rule.wMinute << rule.wSecond
       << rule.wMilliseconds;
}

// The zone's "TZI" value as the registry holds it.
inline std::vector<std::uint8_t> Tzi(const TimeZoneInfo& zone)
{
    CArchive ar;
    ar << zone.bias << zone.standardBias << zone.daylightBias;
    WriteRule(ar, zone.standardDate);
    WriteRule(ar, zone.daylightDate);
    return ar.GetBuffer();
}

}  // namespace tzfixtures
