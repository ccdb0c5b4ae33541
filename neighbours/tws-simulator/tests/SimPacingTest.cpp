// The broker's history pacing as the simulator holds clients to it, and its command-line switches.
#include "neighbours/tws-simulator/SimPacing.h"

#include <gtest/gtest.h>

namespace {

SimRequest History(const std::string& symbol, const std::string& end = "20240105 21:00:00",
                   const std::string& whatToShow = "TRADES")
{
    SimRequest request;
    request.messageId = 20;
    request.contract.symbol = symbol;
    request.contract.secType = "STK";
    request.contract.exchange = "SMART";
    request.contract.currency = "USD";
    request.endDateTime = end;
    request.duration = "1 D";
    request.barSize = "1 min";
    request.whatToShow = whatToShow;
    return request;
}

SimPacingOptions Enforced(double scale = 1.0)
{
    SimPacingOptions options;
    options.enforce = true;
    options.scale = scale;
    return options;
}

// A distinct request per step, each for its own contract, so only the overall window counts.
std::string Nth(int i)
{
    return "S" + std::to_string(i);
}

TEST(SimPacing, IdenticalRequestWithinFifteenSecondsIsRefused)
{
    struct Case {
        const char* what;
        SimRequest second;
        std::int64_t afterMs;
        bool served;
    };
    const Case cases[] = {
        {"same request at once", History("IBM"), 0, false},
        {"same request just inside 15 s", History("IBM"), 14999, false},
        {"same request at 15 s", History("IBM"), 15000, true},
        {"another end date", History("IBM", "20240104 21:00:00"), 10, true},
        {"another data kind", History("IBM", "20240105 21:00:00", "MIDPOINT"), 10, true},
        {"another contract", History("MSFT"), 10, true},
    };
    for (const Case& c : cases) {
        CSimPacing pacing(Enforced());
        ASSERT_TRUE(pacing.Admit(History("IBM"), 1000)) << c.what;
        EXPECT_EQ(pacing.Admit(c.second, 1000 + c.afterMs), c.served) << c.what;
        EXPECT_EQ(pacing.GetViolations(), c.served ? 0 : 1) << c.what;
    }
}

TEST(SimPacing, SixthRequestForOneContractWithinTwoSecondsIsRefused)
{
    CSimPacing pacing(Enforced());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(pacing.Admit(History("IBM", "2024010" + std::to_string(i + 1) + " 21:00:00"), 100 * i)) << i;
    }
    // Another contract or data kind is its own series; the sixth of IBM's TRADES is not.
    EXPECT_TRUE(pacing.Admit(History("MSFT"), 600));
    EXPECT_TRUE(pacing.Admit(History("IBM", "20240109 21:00:00", "BID"), 700));
    EXPECT_FALSE(pacing.Admit(History("IBM", "20240108 21:00:00"), 800));
    // Once the first of the five is 2 s old there is room again.
    EXPECT_TRUE(pacing.Admit(History("IBM", "20240108 21:00:00"), 2000));
    EXPECT_EQ(pacing.GetViolations(), 1);
    EXPECT_EQ(pacing.GetServed(), 8);
}

TEST(SimPacing, SixtyFirstRequestWithinTenMinutesIsRefusedUntilTheFirstAgesOut)
{
    CSimPacing pacing(Enforced());
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(pacing.Admit(History(Nth(i)), 3000LL * i)) << i;
    }
    EXPECT_FALSE(pacing.Admit(History(Nth(60)), 3000LL * 60));
    // Refused requests do not count: the next is served as soon as the first is 10 minutes old.
    EXPECT_FALSE(pacing.Admit(History(Nth(61)), CSimPacing::kWindowMs - 1));
    EXPECT_TRUE(pacing.Admit(History(Nth(61)), CSimPacing::kWindowMs));
    EXPECT_EQ(pacing.GetViolations(), 2);
}

TEST(SimPacing, BidAskCountsAsTwoRequests)
{
    CSimPacing burst(Enforced());
    EXPECT_TRUE(burst.Admit(History("IBM", "20240101 21:00:00", "BID_ASK"), 0));
    EXPECT_TRUE(burst.Admit(History("IBM", "20240102 21:00:00", "BID_ASK"), 10));
    EXPECT_FALSE(burst.Admit(History("IBM", "20240103 21:00:00", "BID_ASK"), 20));  // 6 within 2 s

    CSimPacing window(Enforced());
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(window.Admit(History(Nth(i), "20240105 21:00:00", "BID_ASK"), 3000LL * i)) << i;
    }
    EXPECT_FALSE(window.Admit(History(Nth(30)), 3000LL * 30));
}

TEST(SimPacing, ScaleShortensEveryInterval)
{
    CSimPacing pacing(Enforced(0.01));  // 150 ms, 20 ms, 6 s
    EXPECT_TRUE(pacing.Admit(History("IBM"), 0));
    EXPECT_FALSE(pacing.Admit(History("IBM"), 149));
    EXPECT_TRUE(pacing.Admit(History("IBM"), 150));
    for (int i = 0; i < 58; ++i) {
        ASSERT_TRUE(pacing.Admit(History(Nth(i)), 200 + 50LL * i)) << i;
    }
    EXPECT_FALSE(pacing.Admit(History("late"), 5999));
    EXPECT_TRUE(pacing.Admit(History("late"), 6000));
    EXPECT_EQ(pacing.GetViolations(), 2);
}

TEST(SimPacing, WithoutEnforcingEverythingIsServed)
{
    CSimPacing pacing;
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(pacing.Admit(History("IBM"), 0));
    }
    EXPECT_EQ(pacing.GetViolations(), 0);
    EXPECT_EQ(pacing.GetServed(), 100);
}

TEST(SimPacingOptions, TakesItsArgumentsAndLeavesTheRest)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool enforce;
        double scale;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{"--port", "7496"}, true, false, 1.0, {"--port", "7496"}},
        {{"--pacing", "--port", "7496"}, true, true, 1.0, {"--port", "7496"}},
        {{"--port", "1", "--pacing-scale", "0.01", "--pacing"}, true, true, 0.01, {"--port", "1"}},
        {{"--pacing-scale", "0.0001"}, true, false, 0.0001, {}},
        {{"--pacing-scale"}, false, false, 1.0, {}},
        {{"--pacing-scale", "0"}, false, false, 1.0, {}},
        {{"--pacing-scale", "2"}, false, false, 1.0, {}},
        {{"--pacing-scale", "nan"}, false, false, 1.0, {}},
        {{"--pacing-scale", "0.5x"}, false, false, 1.0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        SimPacingOptions options;
        std::string error;
        ASSERT_EQ(SimPacingOptions::TakeArguments(args, options, error), c.ok) << c.args.back();
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options.enforce, c.enforce);
        EXPECT_DOUBLE_EQ(options.scale, c.scale);
        EXPECT_EQ(args, c.rest);
    }
}

}  // namespace
