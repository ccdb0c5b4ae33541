#include "framework/afx/OleDateTime.h"

#include <gtest/gtest.h>

TEST(OleDateTime, KnownDayNumbers)
{
    struct Case {
        int y, mo, d, h, mi, s;
        double days;
    };
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 12, 0, 0, 1.5},
        {1899, 12, 29, 6, 0, 0, -1.25},
        {1900, 1, 1, 0, 0, 0, 2.0},
        {1970, 1, 1, 0, 0, 0, 25569.0},
        {2000, 2, 29, 18, 0, 0, 36585.75},
        {100, 1, 1, 0, 0, 0, -657434.0},
    };
    for (const Case& c : cases) {
        COleDateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_DOUBLE_EQ(date.m_dt, c.days) << c.y << "-" << c.mo << "-" << c.d;
        COleDateTime back(c.days);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
    }
}

TEST(OleDateTime, PartsRoundToTheNearestSecond)
{
    COleDateTime almostMidnight(2023, 12, 31, 23, 59, 59);
    almostMidnight.m_dt += 0.9 / 86400.0;
    EXPECT_EQ(almostMidnight.GetYear(), 2024);
    EXPECT_EQ(almostMidnight.GetMonth(), 1);
    EXPECT_EQ(almostMidnight.GetDay(), 1);
    EXPECT_EQ(almostMidnight.GetHour(), 0);
    EXPECT_EQ(almostMidnight.GetSecond(), 0);
}

TEST(OleDateTime, RejectsImpossibleDates)
{
    COleDateTime date;
    EXPECT_EQ(date.SetDateTime(2023, 2, 29, 0, 0, 0), 1);
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(date.GetYear(), COleDateTime::kError);
    EXPECT_EQ(date.SetDateTime(2024, 13, 1, 0, 0, 0), 1);
    EXPECT_EQ(date.SetDateTime(2024, 1, 1, 24, 0, 0), 1);
    EXPECT_EQ(date.Format("%Y"), "");
    EXPECT_FALSE(COleDateTime(1e9).IsValid());
}

TEST(OleDateTime, WeekdayAndDayOfYear)
{
    COleDateTime date(2024, 3, 1, 0, 0, 0);  // a Friday
    EXPECT_EQ(date.GetDayOfWeek(), 6);
    EXPECT_EQ(date.GetDayOfYear(), 61);
    EXPECT_EQ(COleDateTime(1899, 12, 29, 0, 0, 0).GetDayOfWeek(), 6);
}

TEST(OleDateTime, ArithmeticCrossesTheEpochContinuously)
{
    COleDateTime start(1899, 12, 30, 3, 0, 0);
    COleDateTime earlier = start - COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_EQ(earlier.GetDay(), 29);
    EXPECT_EQ(earlier.GetHour(), 21);
    EXPECT_NEAR((start - earlier).GetTotalHours(), 6.0, 1e-9);
    EXPECT_TRUE(earlier < start);

    COleDateTime late(2024, 3, 10, 23, 30, 0);
    COleDateTime next = late + COleDateTimeSpan(0, 1, 0, 0);
    EXPECT_EQ(next.Format("%Y-%m-%d %H:%M:%S"), "2024-03-11 00:30:00");
}

TEST(OleDateTime, UnixSecondsRoundTrip)
{
    const COleDateTime date = COleDateTime::FromUnixSeconds(1700000000);
    EXPECT_EQ(date.Format("%Y-%m-%d %H:%M:%S"), "2023-11-14 22:13:20");
    EXPECT_EQ(date.GetUnixSeconds(), 1700000000);
}
