// Local time of quote records with the zone rules in force at the record's own time.
#include "server/app/views/ZoneLocalTime.h"
#include "server/feed/timezones/tests/TimeZoneFixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoneLocalTime, EachRecordTakesTheOffsetOfItsOwnDate)
{
    const CZoneLocalTime eastern(tzfixtures::Eastern2007());
    struct Case {
        COleDateTime utc;
        const char* local;
    };
    const Case cases[] = {
        {COleDateTime(2024, 1, 15, 15, 0, 0), "2024-01-15 10:00:00"},  // standard time, UTC-5
        {COleDateTime(2024, 7, 15, 15, 0, 0), "2024-07-15 11:00:00"},  // daylight time, UTC-4
        {COleDateTime(2024, 12, 1, 3, 30, 0), "2024-11-30 22:30:00"},  // back to standard
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eastern.ToLocal(c.utc).Format("%Y-%m-%d %H:%M:%S"), c.local);
    }
}

TEST(ZoneLocalTime, SouthernDaylightSpansTheNewYear)
{
    const CZoneLocalTime sydney(tzfixtures::AusEastern());
    EXPECT_EQ(sydney.ToLocal(COleDateTime(2024, 1, 10, 0, 0, 0)).Format("%H"), "11");  // UTC+11
    EXPECT_EQ(sydney.ToLocal(COleDateTime(2024, 6, 10, 0, 0, 0)).Format("%H"), "10");  // UTC+10
}

TEST(ZoneLocalTime, InvalidTimeStaysInvalidAndZoneWithoutDaylightIsFixed)
{
    TimeZoneInfo utcPlus3;
    utcPlus3.bias = -180;
    const CZoneLocalTime zone(utcPlus3);
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(zone.ToLocal(invalid).IsValid());
    EXPECT_EQ(zone.ToLocal(COleDateTime(2024, 7, 1, 22, 0, 0)).Format("%Y-%m-%d %H"), "2024-07-02 01");
}

}  // namespace
