#include "loader/engine/ChunkPlanner.h"

#include "loader/records/LoaderSettings.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/SIBLoad.h"

#include <algorithm>

namespace {

constexpr const char* kBarSizes[] = {"",        "1 SECS",  "5 SECS", "15 SECS", "30 SECS",  "1 MIN",
                                     "2 MINS",  "5 MINS",  "15 MINS", "30 MINS", "1 HOUR",  "1 DAY",
                                     "1 WEEK",  "1 MONTH", "3 MONTHS", "1 YEAR", "3 MINS"};

constexpr std::uint32_t kBarSeconds[] = {0,      1,       5,       15,      30,       60,       120,      300,     900,
                                         1800,   3600,    86400,   604800,  2592000,  7776000,  31536000, 180};

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

const char* CChunkPlanner::BarSizeText(std::uint32_t code)
{
    return code < std::size(kBarSizes) ? kBarSizes[code] : "";
}

std::uint32_t CChunkPlanner::BarSeconds(std::uint32_t code)
{
    return code < std::size(kBarSeconds) ? kBarSeconds[code] : 0;
}

CChunkPlanner::TypeRequest CChunkPlanner::ForType(std::uint32_t typeBit, const CLoaderSettings& settings)
{
    TypeRequest t;
    switch (typeBit) {
    case SIBLoad::kTicks:
        t.barSizeCode = settings.m_fnkTickBarType;
        t.frame = static_cast<std::int32_t>(settings.m_fnkTickFrame);
        t.frameInSeconds = true;
        break;
    case SIBLoad::kOneMinute:
        t.barSizeCode = 5;
        t.frame = static_cast<std::int32_t>(settings.m_fnkBarFrame);
        break;
    case SIBLoad::kFiveMinutes:
        t.barSizeCode = 7;
        t.frame = static_cast<std::int32_t>(settings.m_fnkBarFrame);
        break;
    case SIBLoad::kDaily:
        t.barSizeCode = 11;
        t.frame = static_cast<std::int32_t>(settings.m_fnkDayFrame);
        t.formatDate = 1;
        break;
    default:
        break;
    }
    return t;
}

std::uint32_t CChunkPlanner::LongestSeconds(std::uint32_t code)
{
    // 1 sec up to 1800 S, 5 secs up to 3600 S, 15 secs up to 14400 S, 30 secs up to 28800 S;
    // a minute and longer up to a day.
    constexpr std::uint32_t kSecondBars[] = {0, 1800, 3600, 14400, 28800};
    if (code < std::size(kSecondBars)) {
        return kSecondBars[code];
    }
    return BarSeconds(code) == 0 ? 0 : static_cast<std::uint32_t>(kSecondsPerDay);
}

CChunkPlanner::Chunk CChunkPlanner::Plan(const COleDateTime& end, const TypeRequest& type, bool stretched)
{
    Chunk chunk;
    chunk.end = end;
    std::int32_t n = type.frame < 1 ? 1 : type.frame;
    if (type.frameInSeconds) {
        std::int64_t seconds = static_cast<std::int64_t>(n) * 1000;
        if (stretched) {
            seconds = std::max<std::int64_t>(seconds, LongestSeconds(type.barSizeCode));
        }
        chunk.start = end - COleDateTimeSpan(static_cast<double>(seconds) / kSecondsPerDay);
        chunk.length = n;
        chunk.duration = std::to_string(seconds) + " S";
        return chunk;
    }
    COleDateTime start = end - COleDateTimeSpan(static_cast<double>(n));
    while (n > 1 && start.IsValid() && CLoaderTime::IsWeekend(start)) {
        start += COleDateTimeSpan(1.0);
        --n;
    }
    chunk.start = start;
    chunk.length = n;
    chunk.duration = std::to_string(n) + " D";
    return chunk;
}
