// Golden byte strings, written field by field from the wire reference for server versions 100,
// 151 and 176, each with its 4-byte length.
#include "framework/tws/TwsRequestEncoder.h"
#include "framework/tws/tests/TwsTestSupport.h"

#include <gtest/gtest.h>

namespace {

Contract Stock()
{
    Contract c;
    c.symbol = "AAPL";
    c.secType = "STK";
    c.exchange = "SMART";
    c.currency = "USD";
    return c;
}

Contract Future()
{
    Contract c;
    c.symbol = "ES";
    c.secType = "FUT";
    c.expiry = "202503";
    c.multiplier = "50";
    c.exchange = "CME";
    c.currency = "USD";
    c.localSymbol = "ESH5";
    c.includeExpired = true;
    return c;
}

std::vector<std::uint8_t> MktData(int version)
{
    return CTwsRequestEncoder(version).ReqMktData(7, Stock(), "", false).GetFramed();
}

std::vector<std::uint8_t> ContractData(int version)
{
    return CTwsRequestEncoder(version).ReqContractDetails(3, Future()).GetFramed();
}

std::vector<std::uint8_t> History(int version)
{
    Contract c = Stock();
    c.primaryExchange = "NASDAQ";
    return CTwsRequestEncoder(version)
        .ReqHistoricalData(12, c, "20240105 21:00:00 GMT", "5 D", "1 min", "TRADES", 1, 2)
        .GetFramed();
}

}  // namespace

TEST(TwsRequestEncoder, StartApi)
{
    for (int version : {100, 151, 176}) {
        EXPECT_EQ(CTwsRequestEncoder(version).StartApi(1).GetFramed(),
                  Bytes("\x00\x00\x00\x08" "\x37\x31\x00" "\x32\x00" "\x31\x00" "\x00"));
    }
}

TEST(TwsRequestEncoder, ReqMktData)
{
    // id 1, version 11, ticker 7, conId, symbol, secType, expiry, strike, right, multiplier, exchange,
    // primaryExchange, currency, localSymbol, tradingClass, deltaNeutral, genericTicks, snapshot,
    // [114+ regulatorySnapshot], mktDataOptions.
    EXPECT_EQ(MktData(100), Bytes("\x00\x00\x00\x2A"
                                  "1\0" "11\0" "7\0" "0\0" "AAPL\0" "STK\0" "\0" "0\0" "\0" "\0" "SMART\0" "\0" "USD\0"
                                  "\0" "\0" "0\0" "\0" "0\0" "\0"));
    const auto modern = Bytes("\x00\x00\x00\x2C"
                              "1\0" "11\0" "7\0" "0\0" "AAPL\0" "STK\0" "\0" "0\0" "\0" "\0" "SMART\0" "\0" "USD\0"
                              "\0" "\0" "0\0" "\0" "0\0" "0\0" "\0");
    EXPECT_EQ(MktData(151), modern);
    EXPECT_EQ(MktData(176), modern);
}

TEST(TwsRequestEncoder, ReqContractData)
{
    // id 9, version 8, reqId, conId, symbol, secType, expiry, strike, right, multiplier, exchange,
    // primaryExchange, currency, localSymbol, tradingClass, includeExpired, secIdType, secId, [176 issuerId].
    const auto older = Bytes("\x00\x00\x00\x2F"
                             "9\0" "8\0" "3\0" "0\0" "ES\0" "FUT\0" "202503\0" "0\0" "\0" "50\0" "CME\0" "\0" "USD\0"
                             "ESH5\0" "\0" "1\0" "\0" "\0");
    EXPECT_EQ(ContractData(100), older);
    EXPECT_EQ(ContractData(151), older);
    EXPECT_EQ(ContractData(176), Bytes("\x00\x00\x00\x30"
                                       "9\0" "8\0" "3\0" "0\0" "ES\0" "FUT\0" "202503\0" "0\0" "\0" "50\0" "CME\0"
                                       "\0" "USD\0" "ESH5\0" "\0" "1\0" "\0" "\0" "\0"));
}

TEST(TwsRequestEncoder, ReqHistoricalData)
{
    // id 20, [below 124: version 6], ticker, contract .. tradingClass, includeExpired, endDateTime,
    // barSize, duration, useRTH, whatToShow, formatDate, [124+ keepUpToDate], chartOptions.
    EXPECT_EQ(History(100), Bytes("\x00\x00\x00\x59"
                                  "20\0" "6\0" "12\0" "0\0" "AAPL\0" "STK\0" "\0" "0\0" "\0" "\0" "SMART\0" "NASDAQ\0"
                                  "USD\0" "\0" "\0" "0\0" "20240105 21:00:00 GMT\0" "1 min\0" "5 D\0" "1\0"
                                  "TRADES\0" "2\0" "\0"));
    const auto modern = Bytes("\x00\x00\x00\x59"
                              "20\0" "12\0" "0\0" "AAPL\0" "STK\0" "\0" "0\0" "\0" "\0" "SMART\0" "NASDAQ\0" "USD\0"
                              "\0" "\0" "0\0" "20240105 21:00:00 GMT\0" "1 min\0" "5 D\0" "1\0" "TRADES\0" "2\0"
                              "0\0" "\0");
    EXPECT_EQ(History(151), modern);
    EXPECT_EQ(History(176), modern);
}

TEST(TwsRequestEncoder, Cancels)
{
    for (int version : {100, 151, 176}) {
        const CTwsRequestEncoder encoder(version);
        EXPECT_EQ(encoder.CancelMktData(7).GetFramed(), Bytes("\x00\x00\x00\x06" "2\0" "2\0" "7\0"));
        EXPECT_EQ(encoder.CancelHistoricalData(12).GetFramed(), Bytes("\x00\x00\x00\x08" "25\0" "1\0" "12\0"));
    }
}

TEST(TwsRequestEncoder, OptionStrikeAndComboWithoutLegs)
{
    Contract option = Stock();
    option.secType = "OPT";
    option.expiry = "20240119";
    option.strike = 152.5;
    option.right.assign(1, 'C');  // not = "C": GCC 12 warns falsely (-Wrestrict) on that
    option.multiplier = "100";
    EXPECT_EQ(CTwsRequestEncoder(151).ReqMktData(8, option, "", true).GetBody(),
              Bytes("1\0" "11\0" "8\0" "0\0" "AAPL\0" "OPT\0" "20240119\0" "152.5\0" "C\0" "100\0" "SMART\0" "\0"
                    "USD\0" "\0" "\0" "0\0" "\0" "1\0" "0\0" "\0"));

    Contract combo = Stock();
    combo.secType = "BAG";
    EXPECT_EQ(CTwsRequestEncoder(151).ReqMktData(9, combo, "", false).GetBody(),
              Bytes("1\0" "11\0" "9\0" "0\0" "AAPL\0" "BAG\0" "\0" "0\0" "\0" "\0" "SMART\0" "\0" "USD\0" "\0"
                    "\0" "0\0" "0\0" "\0" "0\0" "0\0" "\0"));
}

TEST(TwsRequestEncoder, TextTwsDoesNotTakeIsFlagged)
{
    Contract c = Stock();
    c.symbol = std::string("AA\0PL", 5);
    EXPECT_FALSE(CTwsRequestEncoder(176).ReqContractDetails(1, c).IsClean());
    EXPECT_TRUE(CTwsRequestEncoder(176).ReqContractDetails(1, Stock()).IsClean());
}
