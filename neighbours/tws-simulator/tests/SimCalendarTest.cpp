#include "neighbours/tws-simulator/SimCalendar.h"
#include "neighbours/tws-simulator/SimHistory.h"

#include <gtest/gtest.h>

TEST(SimCalendar, CivilDaysRoundTripAcrossCenturiesAndLeapDays)
{
    struct Case {
        int year, month, day;
        std::int64_t days;
    };
    const Case cases[] = {{1970, 1, 1, 0}, {2000, 2, 29, 11016}, {2024, 1, 5, 19727}, {1969, 12, 31, -1},
                          {2100, 3, 1, 47541}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSimCalendar::DaysFromCivil(c.year, c.month, c.day), c.days);
        int y = 0, m = 0, d = 0;
        CSimCalendar::CivilFromDays(c.days, y, m, d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    }
    EXPECT_EQ(CSimCalendar::Weekday(19727LL * 86400), 5);  // a Friday
    EXPECT_EQ(CSimCalendar::Weekday(19728LL * 86400 + 86399), 6);
}

TEST(SimCalendar, FormatsAndParsesTheTextsTwsUses)
{
    const std::int64_t friday = 19727LL * 86400 + 21 * 3600 + 5 * 60 + 9;
    EXPECT_EQ(CSimCalendar::FormatDate(friday), "20240105");
    EXPECT_EQ(CSimCalendar::FormatBarTime(friday), "20240105  21:05:09");
    EXPECT_EQ(CSimCalendar::FormatConnectionTime(friday), "20240105 21:05:09 GMT");

    struct Case {
        const char* text;
        bool ok;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {"20240105", true, 19727LL * 86400},
        {"20240105 21:05:09", true, friday},
        {"20240105  21:05:09", true, friday},
        {"20240105-21:05:09", true, friday},
        {"20240105 21:05:09 GMT", true, friday},
        {"20240105 21:05:09 US/Eastern", true, friday},
        {"2024010", false, 0},
        {"20241305", false, 0},
        {"20240105 25:00:00", false, 0},
        {"20240105 21:05", false, 0},
        {"20240105x", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        std::int64_t seconds = -7;
        EXPECT_EQ(CSimCalendar::ParseDateTime(c.text, seconds), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
}

TEST(SimHistory, DurationsAndBarSizes)
{
    struct Case {
        const char* text;
        bool ok;
        std::int64_t seconds;
    };
    const Case durations[] = {{"60 S", true, 60},   {"5 D", true, 432000}, {"2 W", true, 1209600},
                              {"1 M", true, 2592000}, {"1 Y", true, 31536000}, {"1000 S", true, 1000},
                              {"30", true, 30},     {"0 D", false, 0},     {"x D", false, 0},
                              {"5 Q", false, 0},    {"", false, 0}};
    for (const Case& c : durations) {
        std::int64_t seconds = 0;
        EXPECT_EQ(CSimHistory::ParseDuration(c.text, seconds), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
    const Case sizes[] = {{"1 secs", true, 1},     {"30 SECS", true, 30},    {"1 min", true, 60},
                          {"5 MINS", true, 300},   {"1 hour", true, 3600},   {"1 day", true, 86400},
                          {"1 DAY", true, 86400},  {"1 week", true, 604800}, {"1 month", true, 2592000},
                          {"3 MONTHS", true, 7776000}, {"1 YEAR", true, 31536000}, {"1", false, 0},
                          {"1 fortnight", false, 0}};
    for (const Case& c : sizes) {
        std::int64_t seconds = 0;
        EXPECT_EQ(CSimHistory::ParseBarSize(c.text, seconds), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
}

TEST(SimHistory, BarsCoverTheDurationWithoutWeekendsAndAgreeAcrossRequests)
{
    SimRequest request;
    request.contract.symbol = "AAPL";
    request.endDateTime = "20240108 02:00:00 GMT";  // Monday 02:00
    request.duration = "4 D";                       // from Thursday 02:00
    request.barSize = "1 hour";
    request.formatDate = 2;
    CSimHistory::Answer answer;
    std::string reason;
    ASSERT_TRUE(CSimHistory::Build(request, 0, answer, reason)) << reason;
    // Thursday 02:00..23:00 (22 bars), Friday (24), Monday 00:00 and 01:00 (2).
    ASSERT_EQ(answer.bars.size(), 48u);
    const std::int64_t thursday = CSimCalendar::DaysFromCivil(2024, 1, 4) * 86400;
    EXPECT_EQ(answer.bars.front().date, std::to_string(thursday + 2 * 3600));
    EXPECT_EQ(answer.bars.back().date, std::to_string(thursday + 4 * 86400 + 3600));
    EXPECT_EQ(answer.start, "20240104  02:00:00");
    EXPECT_EQ(answer.end, "20240108  02:00:00");
    for (const SimBar& bar : answer.bars) {
        EXPECT_LE(bar.low, std::min(bar.open, bar.close));
        EXPECT_GE(bar.high, std::max(bar.open, bar.close));
        EXPECT_GT(bar.volume, 0);
    }

    SimRequest earlier = request;
    earlier.endDateTime = "20240105 12:00:00";
    earlier.duration = "2 D";
    CSimHistory::Answer other;
    ASSERT_TRUE(CSimHistory::Build(earlier, 0, other, reason));
    EXPECT_EQ(other.bars.front().date, std::to_string(thursday - 86400 + 12 * 3600));
    // Thursday 02:00 is in both answers with the same prices.
    const auto same = std::find_if(other.bars.begin(), other.bars.end(),
                                   [&](const SimBar& bar) { return bar.date == answer.bars.front().date; });
    ASSERT_NE(same, other.bars.end());
    EXPECT_EQ(same->open, answer.bars.front().open);
    EXPECT_EQ(same->close, answer.bars.front().close);

    SimRequest daily = request;
    daily.barSize = "1 day";
    daily.duration = "1 W";
    daily.formatDate = 1;
    ASSERT_TRUE(CSimHistory::Build(daily, 0, answer, reason));
    std::vector<std::string> dates;
    for (const SimBar& bar : answer.bars) dates.push_back(bar.date);
    EXPECT_EQ(dates, (std::vector<std::string>{"20240102", "20240103", "20240104", "20240105"}));

    SimRequest intraday = request;
    intraday.formatDate = 1;
    intraday.duration = "7200 S";
    ASSERT_TRUE(CSimHistory::Build(intraday, 0, answer, reason));
    ASSERT_EQ(answer.bars.size(), 2u);
    EXPECT_EQ(answer.bars[0].date, "20240108  00:00:00");
}

TEST(SimHistory, UnreadableRequestsGiveAReasonAndHugeOnesAreCapped)
{
    SimRequest request;
    request.contract.symbol = "X";
    request.duration = "1 D";
    request.barSize = "1 min";
    request.endDateTime = "yesterday";
    CSimHistory::Answer answer;
    std::string reason;
    EXPECT_FALSE(CSimHistory::Build(request, 0, answer, reason));
    EXPECT_NE(reason.find("yesterday"), std::string::npos);

    request.endDateTime = "";
    request.duration = "1 Y";
    request.barSize = "1 secs";
    ASSERT_TRUE(CSimHistory::Build(request, CSimCalendar::DaysFromCivil(2024, 1, 5) * 86400, answer, reason));
    EXPECT_LE(answer.bars.size(), CSimHistory::kMaxBars);
    EXPECT_GT(answer.bars.size(), 0u);
}
