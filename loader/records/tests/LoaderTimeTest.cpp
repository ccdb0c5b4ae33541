#include "loader/records/LoaderTime.h"

#include "server/feed/timezones/TimeZoneList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Eastern time with the rules of 2007: daylight from the second Sunday of March to the first
// Sunday of November.
TimeZoneInfo Eastern()
{
    TimeZoneInfo zone;
    zone.keyName = "Eastern Standard Time";
    zone.bias = 300;
    zone.daylightBias = -60;
    zone.standardDate.wMonth = 11;
    zone.standardDate.wDay = 1;
    zone.daylightDate.wMonth = 3;
    zone.daylightDate.wDay = 2;
    return zone;
}

double SecondsBetween(const COleDateTime& a, const COleDateTime& b) { return std::fabs((a - b).GetTotalSeconds()); }

TEST(LoaderTimeTest, UtcToZoneUndoesTheZoneBiasInBothSeasons)
{
    const struct {
        COleDateTime utc;
        COleDateTime local;
    } cases[] = {
        {COleDateTime(2026, 1, 15, 14, 30, 0), COleDateTime(2026, 1, 15, 9, 30, 0)},
        {COleDateTime(2026, 7, 15, 13, 30, 0), COleDateTime(2026, 7, 15, 9, 30, 0)},
    };
    for (const auto& c : cases) {
        const COleDateTime local = CLoaderTime::UtcToZone(c.utc, Eastern());
        EXPECT_LT(SecondsBetween(local, c.local), 0.5) << local.Format("%Y-%m-%d %H:%M:%S");
    }
}

TEST(LoaderTimeTest, DaylightShiftReadsTheRegistryRecord)
{
    // Bias 300, standard bias 0, daylight bias -60, standard rule first Sunday of November,
    // daylight rule second Sunday of March.
    std::uint8_t tzi[44] = {};
    tzi[0] = 0x2C;
    tzi[1] = 0x01;
    tzi[8] = 0xC4;
    tzi[9] = tzi[10] = tzi[11] = 0xFF;
    tzi[14] = 11;
    tzi[18] = 1;
    tzi[30] = 3;
    tzi[34] = 2;
    COleDateTime summer(2026, 7, 1, 12, 0, 0);
    CLoaderTime::GetDaylightShiftTzi(summer, tzi, sizeof tzi);
    EXPECT_LT(SecondsBetween(summer, COleDateTime(2026, 7, 1, 16, 0, 0)), 0.5);
    COleDateTime unchanged(2026, 7, 1, 12, 0, 0);
    CLoaderTime::GetDaylightShiftTzi(unchanged, tzi, 40);
    EXPECT_EQ(unchanged, COleDateTime(2026, 7, 1, 12, 0, 0));
}

TEST(LoaderTimeTest, WeekendsAreSaturdayAndSunday)
{
    EXPECT_FALSE(CLoaderTime::IsWeekend(COleDateTime(2015, 3, 6, 12, 0, 0)));  // Friday
    EXPECT_TRUE(CLoaderTime::IsWeekend(COleDateTime(2015, 3, 7, 12, 0, 0)));
    EXPECT_TRUE(CLoaderTime::IsWeekend(COleDateTime(2015, 3, 8, 0, 0, 0)));
    EXPECT_FALSE(CLoaderTime::IsWeekend(COleDateTime(2015, 3, 9, 0, 0, 0)));
}

}  // namespace
