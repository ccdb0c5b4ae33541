#include "server/symbols/formulas/ExecutingRealTimeRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(ExecutingRealTimeRequest, ACopyOwnsCopiesOfTheQuotesAndSymbols)
{
    CExecutingRealTimeRequest source;
    source.key = "AAA/\\STK";
    source.state = 3;
    CSymbolConfig config;
    config.tsSymbol = "AAA";
    source.symbols.Add(config);
    source.nameIndex["AAA"].m_symbol = "AAA";

    CExecutingRealTimeRequest copy;
    copy.nameIndex["OLD"].m_symbol = "OLD";
    copy = source;
    EXPECT_EQ(copy.key, source.key);
    EXPECT_EQ(copy.state, 3u);
    ASSERT_EQ(copy.symbols.size(), 1u);
    EXPECT_EQ(copy.symbols[0].tsSymbol, "AAA");
    EXPECT_EQ(copy.FindQuote("OLD"), nullptr);
    ASSERT_NE(copy.FindQuote("AAA"), nullptr);
    EXPECT_NE(copy.FindQuote("AAA"), source.FindQuote("AAA"));

    copy.FindQuote("AAA")->m_ask = 5;
    EXPECT_EQ(source.FindQuote("AAA")->m_ask, 0);
    const CExecutingRealTimeRequest constructed(source);
    EXPECT_NE(constructed.FindQuote("AAA"), nullptr);
}

}  // namespace
