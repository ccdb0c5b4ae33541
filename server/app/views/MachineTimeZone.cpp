#include "server/app/views/MachineTimeZone.h"

#include <windows.h>

namespace {

TimeZoneRule RuleOf(const SYSTEMTIME& date)
{
    TimeZoneRule rule;
    rule.wYear = date.wYear;
    rule.wMonth = date.wMonth;
    rule.wDayOfWeek = date.wDayOfWeek;
    rule.wDay = date.wDay;
    rule.wHour = date.wHour;
    rule.wMinute = date.wMinute;
    rule.wSecond = date.wSecond;
    rule.wMilliseconds = date.wMilliseconds;
    return rule;
}

}  // namespace

TimeZoneInfo MachineTimeZone()
{
    TimeZoneInfo zone;
    TIME_ZONE_INFORMATION info = {};
    if (::GetTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) {
        return zone;  // UTC: a time shown unshifted beats no time at all
    }
    zone.bias = info.Bias;
    zone.standardBias = info.StandardBias;
    zone.daylightBias = info.DaylightBias;
    zone.standardDate = RuleOf(info.StandardDate);
    zone.daylightDate = RuleOf(info.DaylightDate);
    // A rule the transition arithmetic cannot follow (an absolute date) counts as none.
    if (!zone.standardDate.IsWellFormed() || !zone.daylightDate.IsWellFormed()) {
        zone.standardDate = TimeZoneRule();
        zone.daylightDate = TimeZoneRule();
    }
    return zone;
}
