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

// After an empty answer a tick chunk asks the longest span its bar size allows; a frame that is
// longer already stays as it is, and chunks of days never stretch.
TEST(ChunkPlannerTest, AStretchedChunkOfSecondsAsksTheLongestSpanOfItsBarSize)
{
    const COleDateTime end(2015, 3, 8, 10, 0, 0);
    const struct {
        std::uint32_t barSizeCode;
        std::int32_t frame;
        bool inSeconds;
        const char* duration;
    } cases[] = {
        {4, 1, true, "28800 S"},  // 30 secs
        {1, 1, true, "1800 S"},   // 1 sec
        {2, 1, true, "3600 S"},   // 5 secs
        {5, 1, true, "86400 S"},  // 1 min: a day
        {4, 30, true, "30000 S"}, // the frame asks more already
        {5, 1, false, "1 D"},
    };
    for (const auto& c : cases) {
        CChunkPlanner::TypeRequest type;
        type.barSizeCode = c.barSizeCode;
        type.frame = c.frame;
        type.frameInSeconds = c.inSeconds;
        const CChunkPlanner::Chunk chunk = CChunkPlanner::Plan(end, type, true);
        EXPECT_EQ(chunk.duration, c.duration) << c.barSizeCode << " " << c.frame;
        const double seconds = (end - chunk.start).GetTotalSeconds();
        EXPECT_NEAR(seconds, std::stod(c.duration) * (c.inSeconds ? 1 : 86400), 0.5);
        EXPECT_EQ(CChunkPlanner::Plan(end, type).duration,
                  c.inSeconds ? std::to_string(c.frame * 1000) + " S" : std::string("1 D"));
    }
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
