#pragma once

#include "framework/afx/OleDateTimeSpan.h"

#include <cstdint>
#include <ctime>
#include <string>

// An OLE date: days since 30 December 1899 as a double, the fraction being the time of day,
// with a status. Days before the epoch count the fraction forwards from the start of their
// day (-1.25 is 29 December 1899, 06:00). Valid years are 100 to 9999.
class COleDateTime {
public:
    enum DateTimeStatus : std::uint32_t { valid = 0, invalid = 1, null = 2 };

    static constexpr double kMinDate = -657434.0;  // 1 January 100
    static constexpr double kMaxDate = 2958465.99999;  // 31 December 9999, 23:59:59
    static constexpr int kError = -1;

    COleDateTime() = default;
    explicit COleDateTime(double days);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    // The machine's local time now.
    static COleDateTime Now();
    // UTC seconds since 1970 as an OLE date in UTC (no zone is applied).
    static COleDateTime FromUnixSeconds(std::int64_t seconds);

    // 0 on success; otherwise the date becomes invalid and the result is 1.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    bool IsValid() const;

    // Parts rounded to the nearest second; kError when the date is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
    int GetDayOfYear() const;  // 1 = 1 January

    // Seconds since 1970, reading this date as UTC; 0 when the date is not valid.
    std::int64_t GetUnixSeconds() const;

    // strftime-style text (%Y %m %d %H %M %S %j %a %b ...); empty when the date is not valid.
    std::string Format(const char* format) const;

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

    // Comparisons order dates in time (the OLE encoding of days before 1899 is not monotonic).
    bool operator==(const COleDateTime& other) const;
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    double m_dt = 0.0;

private:
    struct Parts {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool GetParts(Parts& parts) const;
    // A continuous day count in which the time of day always adds (undoes the OLE encoding).
    double ToLinear() const;
    static double FromLinear(double linear);

    DateTimeStatus m_status = valid;
};
