#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryDates.h"

#include "framework/afx/Archive.h"

#include <ctime>

bool CHistoryDates::LocalFromUnixSeconds(std::int64_t seconds, COleDateTime& local)
{
    if (seconds < 0) {
        return false;
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
#ifdef _WIN32
    if (localtime_s(&parts, &time) != 0) {
        return false;
    }
#else
    if (localtime_r(&time, &parts) == nullptr) {
        return false;
    }
#endif
    local = COleDateTime(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                         parts.tm_sec);
    return local.IsValid();
}

COleDateTime CHistoryDates::FromYyyymmdd(std::uint32_t value)
{
    const int year = static_cast<int>(value / 10000);
    const int month = static_cast<int>(value / 100 % 100);
    const int day = static_cast<int>(value % 100);
    return COleDateTime(year, month, day, 12, 0, 0);
}

std::uint32_t CHistoryDates::ToYyyymmdd(const COleDateTime& date)
{
    if (!date.IsValid()) {
        return 0;
    }
    return static_cast<std::uint32_t>(date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay());
}

COleDateTime CHistoryDates::FromOleBytes(const std::uint8_t* bytes)
{
    CArchive ar(bytes, 8);
    double days = 0.0;
    ar >> days;
    COleDateTime date(days);
    if (!date.IsValid()) {
        date.SetStatus(COleDateTime::invalid);
    }
    return date;
}

COleDateTime CHistoryDates::AtEndOfSession(const COleDateTime& date)
{
    if (!date.IsValid()) {
        return date;
    }
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 19, 59, 59);
}

std::uint32_t CHistoryDates::ToHeaderSeconds(const COleDateTime& date)
{
    return static_cast<std::uint32_t>(date.GetUnixSeconds());
}
