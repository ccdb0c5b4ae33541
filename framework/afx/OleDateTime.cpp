#include "framework/afx/OleDateTime.h"

#include <chrono>
#include <cmath>

namespace {

constexpr std::int64_t kEpochDaysFrom1970 = -25569;  // 30 December 1899

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

COleDateTime::COleDateTime(double days) : m_dt(days)
{
    m_status = IsValid() ? valid : invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

COleDateTime COleDateTime::FromUnixSeconds(std::int64_t seconds)
{
    return COleDateTime(FromLinear(static_cast<double>(seconds) / 86400.0 - kEpochDaysFrom1970));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    const double dayNumber = static_cast<double>(DaysFromCivil(year, month, day) - kEpochDaysFrom1970);
    const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    m_dt = dayNumber >= 0 ? dayNumber + time : dayNumber - time;
    m_status = valid;
    return 0;
}

bool COleDateTime::IsValid() const
{
    return m_status == valid && std::isfinite(m_dt) && m_dt >= kMinDate && m_dt <= kMaxDate;
}

bool COleDateTime::GetParts(Parts& parts) const
{
    if (!IsValid()) {
        return false;
    }
    const double whole = std::trunc(m_dt);
    std::int64_t dayNumber = static_cast<std::int64_t>(whole);
    long long seconds = std::llround(std::fabs(m_dt - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++dayNumber;  // the rounding reached midnight of the next calendar day
    }
    const std::int64_t unixDay = dayNumber + kEpochDaysFrom1970;
    CivilFromDays(unixDay, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(seconds / 3600);
    parts.minute = static_cast<int>(seconds / 60 % 60);
    parts.second = static_cast<int>(seconds % 60);
    parts.dayOfWeek = static_cast<int>(((unixDay % 7) + 11) % 7) + 1;  // 1 January 1970 was a Thursday
    parts.dayOfYear = static_cast<int>(unixDay - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

int COleDateTime::GetYear() const
{
    Parts p{};
    return GetParts(p) ? p.year : kError;
}

int COleDateTime::GetMonth() const
{
    Parts p{};
    return GetParts(p) ? p.month : kError;
}

int COleDateTime::GetDay() const
{
    Parts p{};
    return GetParts(p) ? p.day : kError;
}

int COleDateTime::GetHour() const
{
    Parts p{};
    return GetParts(p) ? p.hour : kError;
}

int COleDateTime::GetMinute() const
{
    Parts p{};
    return GetParts(p) ? p.minute : kError;
}

int COleDateTime::GetSecond() const
{
    Parts p{};
    return GetParts(p) ? p.second : kError;
}

int COleDateTime::GetDayOfWeek() const
{
    Parts p{};
    return GetParts(p) ? p.dayOfWeek : kError;
}

int COleDateTime::GetDayOfYear() const
{
    Parts p{};
    return GetParts(p) ? p.dayOfYear : kError;
}

std::int64_t COleDateTime::GetUnixSeconds() const
{
    if (!IsValid()) {
        return 0;
    }
    return std::llround((ToLinear() + kEpochDaysFrom1970) * 86400.0);
}

std::string COleDateTime::Format(const char* format) const
{
    Parts p{};
    if (format == nullptr || !GetParts(p)) {
        return std::string();
    }
    std::tm tm{};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_wday = p.dayOfWeek - 1;
    tm.tm_yday = p.dayOfYear - 1;
    tm.tm_isdst = -1;
    char buffer[512];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &tm);
    return std::string(buffer, length);
}

double COleDateTime::ToLinear() const
{
    const double whole = std::trunc(m_dt);
    const double fraction = std::fabs(m_dt - whole);
    return whole + fraction;
}

double COleDateTime::FromLinear(double linear)
{
    const double whole = std::floor(linear);
    const double fraction = linear - whole;
    return whole >= 0 ? whole + fraction : whole - fraction;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    if (m_status != valid) {
        return *this;
    }
    return COleDateTime(FromLinear(ToLinear() + span.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    return COleDateTimeSpan(ToLinear() - other.ToLinear());
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    return m_status == other.m_status && ToLinear() == other.ToLinear();
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return ToLinear() < other.ToLinear();
}
