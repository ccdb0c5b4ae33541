#include "neighbours/tws-simulator/SimCalendar.h"

#include <cstdio>

namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

bool Digits(const std::string& text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

// Howard Hinnant's days-from-civil algorithm (proleptic Gregorian calendar).
std::int64_t CSimCalendar::DaysFromCivil(int year, int month, int day)
{
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CSimCalendar::CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

int CSimCalendar::Weekday(std::int64_t seconds)
{
    const std::int64_t days = FloorDiv(seconds, kDay);
    return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1 January 1970 was a Thursday
}

std::string CSimCalendar::FormatDate(std::int64_t seconds)
{
    int year = 0, month = 0, day = 0;
    CivilFromDays(FloorDiv(seconds, kDay), year, month, day);
    char text[16];
    std::snprintf(text, sizeof(text), "%04d%02d%02d", year, month, day);
    return text;
}

std::string CSimCalendar::FormatBarTime(std::int64_t seconds)
{
    const std::int64_t inDay = seconds - FloorDiv(seconds, kDay) * kDay;
    char text[16];
    std::snprintf(text, sizeof(text), "  %02d:%02d:%02d", static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
    return FormatDate(seconds) + text;
}

std::string CSimCalendar::FormatConnectionTime(std::int64_t seconds)
{
    std::string text = FormatBarTime(seconds);
    return text.erase(8, 1) + " GMT";
}

bool CSimCalendar::ParseDateTime(const std::string& text, std::int64_t& seconds)
{
    int year = 0, month = 0, day = 0;
    if (!Digits(text, 0, 4, year) || !Digits(text, 4, 2, month) || !Digits(text, 6, 2, day) || month < 1 ||
        month > 12 || day < 1 || day > 31) {
        return false;
    }
    std::int64_t result = DaysFromCivil(year, month, day) * kDay;
    std::size_t at = 8;
    if (at < text.size() && (text[at] == ' ' || text[at] == '-')) {
        ++at;
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        int hour = 0, minute = 0, second = 0;
        if (!Digits(text, at, 2, hour) || text.size() < at + 8 || text[at + 2] != ':' ||
            !Digits(text, at + 3, 2, minute) || text[at + 5] != ':' || !Digits(text, at + 6, 2, second) ||
            hour > 23 || minute > 59 || second > 59) {
            return false;
        }
        result += hour * 3600 + minute * 60 + second;
        at += 8;
    }
    if (at < text.size() && text[at] != ' ') {
        return false;
    }
    seconds = result;
    return true;
}
