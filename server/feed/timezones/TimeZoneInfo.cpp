#include "server/feed/timezones/TimeZoneInfo.h"

#include "framework/afx/Archive.h"

namespace {

TimeZoneRule ReadRule(CArchive& ar)
{
    TimeZoneRule rule;
    ar >> rule.wYear >> rule.wMonth >> rule.wDayOfWeek >> rule.wDay >> rule.wHour >> rule.wMinute >> rule.wSecond >>
        rule.wMilliseconds;
    return rule;
}

}  // namespace

bool TimeZoneInfo::ReadTzi(const std::uint8_t* bytes, std::size_t size)
{
    if (bytes == nullptr || size != kTziSize) {
        return false;
    }
    CArchive ar(bytes, size);
    std::int32_t readBias = 0;
    std::int32_t readStandardBias = 0;
    std::int32_t readDaylightBias = 0;
    ar >> readBias >> readStandardBias >> readDaylightBias;
    const TimeZoneRule readStandardDate = ReadRule(ar);
    const TimeZoneRule readDaylightDate = ReadRule(ar);
    if (!readStandardDate.IsWellFormed() || !readDaylightDate.IsWellFormed()) {
        return false;
    }
    bias = readBias;
    standardBias = readStandardBias;
    daylightBias = readDaylightBias;
    standardDate = readStandardDate;
    daylightDate = readDaylightDate;
    return true;
}
