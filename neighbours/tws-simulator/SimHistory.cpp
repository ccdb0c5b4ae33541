#include "neighbours/tws-simulator/SimHistory.h"

#include "neighbours/tws-simulator/SimCalendar.h"
#include "neighbours/tws-simulator/SimRandom.h"
#include "neighbours/tws-simulator/SimRandomWalk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHistoryDay = 86400;

// "<count> <unit>" with the unit's letters lower-cased; false when the count is not a
// positive number.
bool SplitAmount(const std::string& text, long long& count, std::string& unit)
{
    char* end = nullptr;
    count = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || count <= 0) {
        return false;
    }
    unit.clear();
    for (const char* p = end; *p != '\0'; ++p) {
        if (*p != ' ') {
            unit += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        }
    }
    return true;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

double Cents(double price)
{
    return std::max(0.01, std::round(price * 100.0) / 100.0);
}

// A smooth swing over days with a little noise per minute, around the symbol's base price.
double PriceAt(const std::string& symbol, std::int64_t time)
{
    const double base = CSimRandomWalk::BasePrice(symbol);
    const double phase = static_cast<double>(CSimRandom::Hash(symbol) % 1000);
    const double swing = 0.08 * std::sin(static_cast<double>(time) / 400000.0 + phase);
    CSimRandom noise(CSimRandom::Hash(symbol) ^ static_cast<std::uint64_t>(time / kMinute));
    return base * (1.0 + swing + 0.002 * (noise.NextUnit() - 0.5));
}

}  // namespace

bool CSimHistory::ParseDuration(const std::string& text, std::int64_t& seconds)
{
    long long count = 0;
    std::string unit;
    if (!SplitAmount(text, count, unit) || count > 100000) {
        return false;
    }
    const std::int64_t length = unit.empty() || unit == "s" ? 1
                                : unit == "d"               ? kHistoryDay
                                : unit == "w"               ? 7 * kHistoryDay
                                : unit == "m"               ? 30 * kHistoryDay
                                : unit == "y"               ? 365 * kHistoryDay
                                                            : 0;
    seconds = count * length;
    return length != 0;
}

bool CSimHistory::ParseBarSize(const std::string& text, std::int64_t& seconds)
{
    long long count = 0;
    std::string unit;
    if (!SplitAmount(text, count, unit) || count > 1000) {
        return false;
    }
    const std::int64_t length = StartsWith(unit, "mo")  ? 30 * kHistoryDay
                                : StartsWith(unit, "s") ? 1
                                : StartsWith(unit, "m") ? kMinute
                                : StartsWith(unit, "h") ? 3600
                                : StartsWith(unit, "d") ? kHistoryDay
                                : StartsWith(unit, "w") ? 7 * kHistoryDay
                                : StartsWith(unit, "y") ? 365 * kHistoryDay
                                                        : 0;
    seconds = count * length;
    return length != 0;
}

SimBar CSimHistory::MakeBar(const std::string& symbol, std::int64_t time, std::int64_t length)
{
    SimBar bar;
    bar.open = Cents(PriceAt(symbol, time));
    bar.close = Cents(PriceAt(symbol, time + length - 1));
    CSimRandom random(CSimRandom::Hash(symbol) ^ CSimRandom::Mix(static_cast<std::uint64_t>(time)));
    const double reach = bar.open * 0.001 * (1.0 + random.NextUnit());
    bar.high = Cents(std::max(bar.open, bar.close) + reach);
    bar.low = Cents(std::min(bar.open, bar.close) - reach);
    bar.volume = random.NextInRange(1, 100) * std::max<std::int64_t>(1, length / kMinute);
    bar.wap = std::round((bar.high + bar.low + bar.close) / 3.0 * 10000.0) / 10000.0;
    bar.barCount = static_cast<int>(random.NextInRange(1, 50));
    return bar;
}

bool CSimHistory::Build(const SimRequest& request, std::int64_t now, Answer& answer, std::string& reason)
{
    std::int64_t end = now;
    if (!request.endDateTime.empty() && !CSimCalendar::ParseDateTime(request.endDateTime, end)) {
        reason = "invalid end date/time: " + request.endDateTime;
        return false;
    }
    std::int64_t duration = 0;
    if (!ParseDuration(request.duration, duration)) {
        reason = "invalid duration: " + request.duration;
        return false;
    }
    std::int64_t length = 0;
    if (!ParseBarSize(request.barSize, length)) {
        reason = "invalid bar size: " + request.barSize;
        return false;
    }
    const bool daily = length >= kHistoryDay;
    const std::int64_t step = daily ? kHistoryDay * (length / kHistoryDay) : length;
    const std::int64_t start = end - duration;
    answer = Answer();
    answer.start = CSimCalendar::FormatBarTime(start);
    answer.end = CSimCalendar::FormatBarTime(end);
    // Bars start on multiples of their length (days at midnight) and must end by the end time.
    std::int64_t first = start - ((start % step) + step) % step;
    if (first < start) {
        first += step;
    }
    const std::int64_t last = end - step;
    if (last >= first && static_cast<std::uint64_t>((last - first) / step) >= kMaxBars) {
        first = last - static_cast<std::int64_t>(kMaxBars - 1) * step;
    }
    for (std::int64_t time = first; time <= last; time += step) {
        const int weekday = CSimCalendar::Weekday(time);
        if (weekday == 0 || weekday == 6) {
            continue;
        }
        SimBar bar = MakeBar(request.contract.symbol, time, step);
        if (daily) {
            bar.date = CSimCalendar::FormatDate(time);
        } else if (request.formatDate == 2) {
            bar.date = std::to_string(time);
        } else {
            bar.date = CSimCalendar::FormatBarTime(time);
        }
        answer.bars.push_back(std::move(bar));
    }
    return true;
}
