#include "loader/engine/ChunkPlanner.h"

#include "loader/records/LoaderSettings.h"
#include "loader/records/SIBLoad.h"

#include <gtest/gtest.h>

namespace {

TEST(ChunkPlannerTest, BarSizeCodesNameTheBrokersTexts)
{
    EXPECT_STREQ(CChunkPlanner::BarSizeText(1), "1 SECS");
    EXPECT_STREQ(CChunkPlanner::BarSizeText(4), "30 SECS");
    EXPECT_STREQ(CChunkPlanner::BarSizeText(5), "1 MIN");
    EXPECT_STREQ(CChunkPlanner::BarSizeText(7), "5 MINS");
    EXPECT_STREQ(CChunkPlanner::BarSizeText(11), "1 DAY");
    EXPECT_STREQ(CChunkPlanner::BarSizeText(16), "3 MINS");
    EXPECT_STREQ(CChunkPlanner::BarSizeText(0), "");
    EXPECT_STREQ(CChunkPlanner::BarSizeText(17), "");
}

TEST(ChunkPlannerTest, WeekendEndsMoveToTheFridayBefore)
{
    // Sunday 10:00 becomes Saturday 23:59:59 and then Friday 23:59:59.
    const COleDateTime end = CChunkPlanner::SkipWeekendBack(COleDateTime(2015, 3, 8, 10, 0, 0));
    EXPECT_EQ(end.Format("%Y-%m-%d %H:%M:%S"), "2015-03-06 23:59:59");
    const COleDateTime weekday(2015, 3, 6, 10, 0, 0);
    EXPECT_EQ(CChunkPlanner::SkipWeekendBack(weekday), weekday);
}

TEST(ChunkPlannerTest, ChunksOfDaysStartOnAWeekday)
{
    CChunkPlanner::TypeRequest bars;
    bars.frame = 5;
    const struct {
        COleDateTime end;
        const char* duration;
    } cases[] = {
        {COleDateTime(2015, 3, 12, 10, 0, 0), "3 D"},  // Thursday: the start would be Saturday
        {COleDateTime(2015, 3, 13, 10, 0, 0), "4 D"},  // Friday: the start would be Sunday
        {COleDateTime(2015, 3, 11, 10, 0, 0), "5 D"},  // Wednesday: Friday
    };
    for (const auto& c : cases) {
        const CChunkPlanner::Chunk chunk = CChunkPlanner::Plan(c.end, bars);
        EXPECT_EQ(chunk.duration, c.duration);
        EXPECT_FALSE(chunk.start.GetDayOfWeek() == 1 || chunk.start.GetDayOfWeek() == 7);
    }
}

TEST(ChunkPlannerTest, TypesTakeTheirBarSizeFrameAndDateFormat)
{
    CLoaderSettings settings;
    settings.m_fnkTickFrame = 1;
    const CChunkPlanner::TypeRequest ticks = CChunkPlanner::ForType(SIBLoad::kTicks, settings);
    EXPECT_EQ(ticks.barSizeCode, 4u);
    EXPECT_EQ(CChunkPlanner::Plan(COleDateTime(2015, 3, 11, 10, 0, 0), ticks).duration, "1000 S");
    EXPECT_EQ(CChunkPlanner::ForType(SIBLoad::kOneMinute, settings).barSizeCode, 5u);
    EXPECT_EQ(CChunkPlanner::ForType(SIBLoad::kFiveMinutes, settings).barSizeCode, 7u);
    const CChunkPlanner::TypeRequest daily = CChunkPlanner::ForType(SIBLoad::kDaily, settings);
    EXPECT_EQ(daily.barSizeCode, 11u);
    EXPECT_EQ(daily.formatDate, 1);
    EXPECT_EQ(daily.frame, 30);
}

}  // namespace
