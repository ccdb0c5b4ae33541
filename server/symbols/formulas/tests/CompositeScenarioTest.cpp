// Composite symbols computed end to end: quotes in, formulas through the formula library,
// composite quotes out. Runs against the fake library natively and against ZorvCalc.dll
// under Wine.
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using formulatest::CCompositeBench;
using formulatest::SFields;
using R = CTradeDataRecordDword;

double Price(std::int32_t mantissa, std::uint32_t base)
{
    return static_cast<double>(mantissa) / base;
}

TEST(CompositeScenario, SameFormulaForAllTypesUpdatesOncePerChange)
{
    CCompositeBench bench;
    CFormulaSymbol& sum = bench.AddCommon("SUM", "AAA + BBB", 0);

    EXPECT_FALSE(bench.Receive("AAA", {.ask = 1.25, .bid = 1.2}));  // BBB has no values yet
    EXPECT_TRUE(bench.engine.GetRecords().empty());

    EXPECT_TRUE(bench.Receive("BBB", {.ask = 2.5, .bid = 2.25}));
    ASSERT_EQ(bench.engine.GetRecords().size(), 1u);
    const R& first = bench.engine.GetRecords()[0];
    EXPECT_EQ(first.m_symbol, "SUM");
    EXPECT_EQ(first.m_fieldMask, R::askBit | R::bidBit);
    EXPECT_DOUBLE_EQ(Price(first.m_ask, first.m_askBidBase), 3.75);
    EXPECT_DOUBLE_EQ(Price(first.m_bid, first.m_askBidBase), 3.45);
    EXPECT_TRUE(first.m_time == bench.now);
    EXPECT_EQ(sum.updateCount, 1u);

    bench.now = COleDateTime(2024, 3, 5, 14, 30, 5);
    EXPECT_TRUE(bench.Receive("AAA", {.ask = 1.3}));
    ASSERT_EQ(bench.engine.GetRecords().size(), 2u);
    const R& second = bench.engine.GetRecords()[1];
    EXPECT_DOUBLE_EQ(Price(second.m_ask, second.m_askBidBase), 3.8);
    EXPECT_TRUE(second.m_time == bench.now);
    EXPECT_EQ(sum.updateCount, 2u);
    EXPECT_TRUE(bench.boxes.empty());
}

TEST(CompositeScenario, OneFormulaPerPriceType)
{
    CCompositeBench bench;
    CFormulaSymbol& spread =
        bench.AddPerType("SPREAD", {{R::tradePriceBit, "AAA.trade - BBB.trade"}, {R::askBit, "AAA.ask * 2"}}, 0);

    EXPECT_FALSE(bench.Receive("AAA", {.trade = 10.5}));
    EXPECT_TRUE(bench.Receive("BBB", {.trade = 4.25}));
    ASSERT_EQ(bench.engine.GetRecords().size(), 1u);
    EXPECT_EQ(bench.engine.GetRecords()[0].m_fieldMask, R::tradePriceBit);
    EXPECT_DOUBLE_EQ(Price(spread.quote.m_tradePrice, spread.quote.m_tradeBase), 6.25);

    // An ask of AAA concerns only the ask formula.
    EXPECT_TRUE(bench.Receive("AAA", {.ask = 1.5}));
    ASSERT_EQ(bench.engine.GetRecords().size(), 2u);
    EXPECT_EQ(bench.engine.GetRecords()[1].m_fieldMask, R::askBit);
    EXPECT_DOUBLE_EQ(Price(spread.quote.m_ask, spread.quote.m_askBidBase), 3.0);
    EXPECT_EQ(spread.updateCount, 2u);
}

TEST(CompositeScenario, TimedCompositeWaitsForItsPeriod)
{
    CCompositeBench bench;
    CFormulaSymbol& doubled = bench.AddCommon("TWICE", "AAA * 2", 1);
    doubled.periodMs = 1000;

    EXPECT_FALSE(bench.Receive("AAA", {.ask = 1.5}));  // only stores the value
    for (int call = 1; call < 100; ++call) {
        ASSERT_FALSE(bench.Recalculate()) << call;
    }
    bench.now = COleDateTime(2024, 3, 5, 14, 31, 0);
    EXPECT_TRUE(bench.Recalculate());
    ASSERT_EQ(bench.engine.GetRecords().size(), 1u);
    EXPECT_DOUBLE_EQ(Price(doubled.quote.m_ask, doubled.quote.m_askBidBase), 3.0);
    EXPECT_TRUE(doubled.quote.m_time == bench.now);

    for (int call = 1; call < 100; ++call) {
        ASSERT_FALSE(bench.Recalculate()) << call;
    }
    EXPECT_TRUE(bench.Recalculate());
    EXPECT_EQ(doubled.updateCount, 2u);
}

TEST(CompositeScenario, TickCompositeIsNeverComputedByTheTimer)
{
    CCompositeBench bench;
    bench.AddCommon("TWICE", "AAA * 2", 0);
    EXPECT_TRUE(bench.Receive("AAA", {.ask = 1.5}));
    for (int call = 0; call < 250; ++call) {
        ASSERT_FALSE(bench.Recalculate()) << call;
    }
}

TEST(CompositeScenario, InactiveCompositeIsNotComputed)
{
    CCompositeBench bench;
    bench.AddCommon("TWICE", "AAA * 2", 0).formulaActive = 0;
    EXPECT_FALSE(bench.Receive("AAA", {.ask = 1.5}));
}

TEST(CompositeScenario, NonFiniteResultsAreNotPublished)
{
    CCompositeBench bench;
    const char* text = "AAA.trade / (BBB.trade - CCC.trade)";
    CFormulaSymbol& ratio = bench.AddPerType("RATIO", {{R::tradePriceBit, text}, {R::askSizeBit, text}}, 0);
    bench.Receive("AAA", {.trade = 10.5});
    bench.Receive("BBB", {.trade = 5.0});
    EXPECT_FALSE(bench.Receive("CCC", {.trade = 5.0}));  // a division by zero
    EXPECT_EQ(ratio.updateCount, 0u);
    EXPECT_TRUE(bench.engine.GetRecords().empty());

    EXPECT_TRUE(bench.Receive("CCC", {.trade = 4.0}));
    EXPECT_EQ(ratio.quote.m_fieldMask, R::tradePriceBit | R::askSizeBit);
    EXPECT_DOUBLE_EQ(Price(ratio.quote.m_tradePrice, ratio.quote.m_tradeBase), 10.5);
    EXPECT_EQ(ratio.quote.m_askSize, 10u);
}

TEST(CompositeScenario, NegativePricesAreReadAsSigned)
{
    CCompositeBench bench;
    CFormulaSymbol& plusOne = bench.AddCommon("PLUSONE", "AAA + 1", 0);
    CFormulaSymbol& doubled = bench.AddPerType("DOUBLED", {{R::tradePriceBit, "AAA.trade * 2"}}, 0);
    EXPECT_TRUE(bench.Receive("AAA", {.trade = -2.5}));
    EXPECT_DOUBLE_EQ(Price(plusOne.quote.m_tradePrice, plusOne.quote.m_tradeBase), -1.5);
    EXPECT_DOUBLE_EQ(Price(doubled.quote.m_tradePrice, doubled.quote.m_tradeBase), -5.0);
}

TEST(CompositeScenario, BareReferencesComputePreviousCloseAndOpenInterest)
{
    CCompositeBench bench;
    CFormulaSymbol& doubled = bench.AddCommon("TWICE", "AAA * 2", 0);
    EXPECT_TRUE(bench.Receive("AAA", {.previousClose = 3.5}));
    EXPECT_EQ(doubled.quote.m_fieldMask & R::previousCloseBit, R::previousCloseBit);
    EXPECT_DOUBLE_EQ(Price(doubled.quote.m_previousClose, doubled.quote.m_tradeBase), 7.0);

    // Open interest travels in the record's spare size.
    R& aaa = bench.collected["AAA"];
    aaa.m_fieldMask = R::openInterestBit;
    aaa.m_spareSize = 150;
    EXPECT_TRUE(bench.engine.ProcessQuotes(std::vector<R>{aaa}, bench.Lookup()));
    EXPECT_EQ(doubled.quote.m_fieldMask & R::openInterestBit, R::openInterestBit);
    EXPECT_EQ(doubled.quote.m_spareSize, 300u);
    EXPECT_EQ(doubled.updateCount, 2u);
}

TEST(CompositeScenario, SizesAreTruncatedAndNegativeSizesRefused)
{
    CCompositeBench bench;
    CFormulaSymbol& sizes =
        bench.AddPerType("SIZES", {{R::askSizeBit, "AAA.asksize / 4"}, {R::bidSizeBit, "0 - AAA.bidsize"}}, 0);
    EXPECT_TRUE(bench.Receive("AAA", {.askSize = 10, .bidSize = 7}));
    EXPECT_EQ(sizes.quote.m_fieldMask, R::askSizeBit);
    EXPECT_EQ(sizes.quote.m_askSize, 2u);
}

}  // namespace
