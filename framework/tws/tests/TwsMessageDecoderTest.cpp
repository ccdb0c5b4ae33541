// Incoming messages written by hand from the wire reference, decoded at server versions 100, 151
// and 176.
#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsMessageDecoder.h"
#include "framework/tws/tests/TwsTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Calls = std::vector<std::string>;

Calls Decode(int version, const std::vector<std::uint8_t>& body, bool* known = nullptr)
{
    CRecordingWrapper wrapper;
    CTwsMessageDecoder decoder(version, wrapper);
    const bool read = decoder.Decode(body.data(), body.size());
    if (known != nullptr) {
        *known = read;
    }
    return wrapper.calls;
}

ContractDetails DecodeDetails(int version, const std::vector<std::uint8_t>& body)
{
    CRecordingWrapper wrapper;
    CTwsMessageDecoder decoder(version, wrapper);
    decoder.Decode(body.data(), body.size());
    EXPECT_EQ(wrapper.details.size(), 1u);
    return wrapper.details.empty() ? ContractDetails() : wrapper.details.front();
}

}  // namespace

TEST(TwsMessageDecoder, TickPriceWithSizeIsFollowedByItsSizeTick)
{
    struct Case {
        int version;
        std::vector<std::uint8_t> body;
        Calls expected;
    };
    const Case cases[] = {
        {100, Bytes("1\0" "6\0" "7\0" "1\0" "1.5\0" "200\0" "1\0"), {"tickPrice 7 1 1.5 1", "tickSize 7 0 200"}},
        {151, Bytes("1\0" "6\0" "7\0" "2\0" "1.75\0" "300\0" "2\0"), {"tickPrice 7 2 1.75 0", "tickSize 7 3 300"}},
        {176, Bytes("1\0" "6\0" "7\0" "4\0" "1.6\0" "1.5E2\0" "3\0"), {"tickPrice 7 4 1.6 1", "tickSize 7 5 150"}},
        // High, low, close and the rest carry a size field too but have no size kind.
        {151, Bytes("1\0" "6\0" "7\0" "6\0" "2.5\0" "0\0" "0\0"), {"tickPrice 7 6 2.5 0"}},
        {176, Bytes("1\0" "6\0" "7\0" "9\0" "2.25\0" "0\0" "0\0"), {"tickPrice 7 9 2.25 0"}},
        // A version-1 tick has no size; an unset size (empty) is no size either.
        {100, Bytes("1\0" "1\0" "7\0" "1\0" "1.5\0"), {"tickPrice 7 1 1.5 0"}},
        {176, Bytes("1\0" "6\0" "7\0" "2\0" "-1\0" "\0" "0\0"), {"tickPrice 7 2 -1 0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.version, c.body), c.expected) << c.version;
    }
}

TEST(TwsMessageDecoder, TickSizeIntegerUntil163ThenDecimal)
{
    EXPECT_EQ(Decode(100, Bytes("2\0" "6\0" "7\0" "8\0" "12345\0")), Calls({"tickSize 7 8 12345"}));
    EXPECT_EQ(Decode(151, Bytes("2\0" "6\0" "7\0" "0\0" "300\0")), Calls({"tickSize 7 0 300"}));
    EXPECT_EQ(Decode(176, Bytes("2\0" "6\0" "7\0" "8\0" "12345.0\0")), Calls({"tickSize 7 8 12345"}));
    EXPECT_EQ(Decode(176, Bytes("2\0" "6\0" "7\0" "8\0" "1E12\0")), Calls({"tickSize 7 8 2147483647"}));
    EXPECT_THROW(Decode(151, Bytes("2\0" "6\0" "7\0" "8\0" "12345.0\0")), CTwsDecodeError);
}

TEST(TwsMessageDecoder, ErrorMessages)
{
    EXPECT_EQ(Decode(100, Bytes("4\0" "2\0" "12\0" "354\0" "Requested market data is not subscribed.\0")),
              Calls({"error 12 354 Requested market data is not subscribed."}));
    EXPECT_EQ(Decode(151, Bytes("4\0" "2\0" "-1\0" "2104\0" "Market data farm connection is OK:usfarm\0")),
              Calls({"error -1 2104 Market data farm connection is OK:usfarm"}));
    // From 153 texts are escaped; from 166 a JSON field follows.
    EXPECT_EQ(Decode(176, Bytes("4\0" "2\0" "5\0" "200\0" "No security definition: caf\\u00e9\0" "\0")),
              Calls({"error 5 200 No security definition: caf\xE9"}));
    EXPECT_EQ(Decode(151, Bytes("4\0" "2\0" "5\0" "200\0" "caf\\u00e9\0")), Calls({"error 5 200 caf\\u00e9"}));
    EXPECT_EQ(Decode(100, Bytes("4\0" "1\0" "old form\0")), Calls({"error -1 0 old form"}));
}

TEST(TwsMessageDecoder, ConnectMessages)
{
    for (int version : {100, 151, 176}) {
        EXPECT_EQ(Decode(version, Bytes("9\0" "1\0" "1\0")), Calls({"nextValidId 1"}));
        EXPECT_EQ(Decode(version, Bytes("15\0" "1\0" "DU123,DU456\0")), Calls({"managedAccounts DU123,DU456"}));
        EXPECT_EQ(Decode(version, Bytes("52\0" "1\0" "3\0")), Calls({"contractDetailsEnd 3"}));
    }
}

TEST(TwsMessageDecoder, ContractDataAt100)
{
    // Version 8; no mdSizeMultiplier (110), no aggGroup and later fields (121+).
    const ContractDetails d = DecodeDetails(
        100, Bytes("10\0" "8\0" "3\0" "ES\0" "FUT\0" "20250321\0" "0\0" "\0" "CME\0" "USD\0" "ESH5\0" "ES\0" "ES\0"
                   "495512563\0" "0.25\0" "50\0" "LMT,MKT\0" "CME,QBALGO\0" "1\0" "11004968\0"
                   "E-mini S&P 500\0" "\0" "202503\0" "\0" "\0" "\0" "US/Central\0" "20250101:1700-20250102:1600\0"
                   "20250102:0830-20250102:1600\0" "\0" "0\0" "1\0" "CUSIP\0" "X1\0"));
    EXPECT_EQ(d.contract.symbol, "ES");
    EXPECT_EQ(d.contract.secType, "FUT");
    EXPECT_EQ(d.contract.expiry, "20250321");
    EXPECT_EQ(d.contract.exchange, "CME");
    EXPECT_EQ(d.contract.currency, "USD");
    EXPECT_EQ(d.contract.localSymbol, "ESH5");
    EXPECT_EQ(d.marketName, "ES");
    EXPECT_EQ(d.contract.tradingClass, "ES");
    EXPECT_EQ(d.contract.conId, 495512563);
    EXPECT_EQ(d.minTick, 0.25);
    EXPECT_EQ(d.mdSizeMultiplier, 1);
    EXPECT_EQ(d.contract.multiplier, "50");
    EXPECT_EQ(d.orderTypes, "LMT,MKT");
    EXPECT_EQ(d.validExchanges, "CME,QBALGO");
    EXPECT_EQ(d.priceMagnifier, 1);
    EXPECT_EQ(d.underConId, 11004968);
    EXPECT_EQ(d.longName, "E-mini S&P 500");
    EXPECT_EQ(d.contractMonth, "202503");
    EXPECT_EQ(d.timeZoneId, "US/Central");
    EXPECT_EQ(d.tradingHours, "20250101:1700-20250102:1600");
    EXPECT_EQ(d.liquidHours, "20250102:0830-20250102:1600");
    ASSERT_EQ(d.secIdList.size(), 1u);
    EXPECT_EQ(d.secIdList[0].first, "CUSIP");
    EXPECT_EQ(d.secIdList[0].second, "X1");
}

TEST(TwsMessageDecoder, ContractDataAt151)
{
    // mdSizeMultiplier after minTick; aggGroup, underSymbol, underSecType, marketRuleIds and
    // realExpirationDate at the end.
    const ContractDetails d = DecodeDetails(
        151, Bytes("10\0" "8\0" "4\0" "AAPL\0" "STK\0" "\0" "0\0" "\0" "SMART\0" "USD\0" "AAPL\0" "NMS\0" "NMS\0"
                   "265598\0" "0.01\0" "100\0" "\0" "ACTIVETIM\0" "SMART,NASDAQ\0" "1\0" "0\0" "APPLE INC\0"
                   "NASDAQ\0" "\0" "Technology\0" "Computers\0" "Computers\0" "US/Eastern\0" "t\0" "l\0" "\0" "0\0"
                   "0\0" "1\0" "\0" "\0" "26,26\0" "\0"));
    EXPECT_EQ(d.contract.symbol, "AAPL");
    EXPECT_EQ(d.contract.expiry, "");
    EXPECT_EQ(d.contract.conId, 265598);
    EXPECT_EQ(d.mdSizeMultiplier, 100);
    EXPECT_EQ(d.contract.multiplier, "");
    EXPECT_EQ(d.orderTypes, "ACTIVETIM");
    EXPECT_EQ(d.validExchanges, "SMART,NASDAQ");
    EXPECT_EQ(d.longName, "APPLE INC");
    EXPECT_EQ(d.contract.primaryExchange, "NASDAQ");
    EXPECT_EQ(d.industry, "Technology");
    EXPECT_EQ(d.aggGroup, 1);
    EXPECT_EQ(d.marketRuleIds, "26,26");
}

TEST(TwsMessageDecoder, ContractDataAt176)
{
    // No version and no mdSizeMultiplier; expiry with time and zone; texts escaped; the fields
    // added after 151 (stockType, minSize, sizeIncrement, suggestedSizeIncrement) are not read.
    const ContractDetails d = DecodeDetails(
        176, Bytes("10\0" "5\0" "ES\0" "FUT\0" "20250321 08:30:00 US/Central\0" "0\0" "\0" "CME\0" "USD\0" "ESH5\0"
                   "ES\0" "ES\0" "495512563\0" "0.25\0" "50\0" "LMT\0" "CME\0" "1\0" "11004968\0"
                   "E-mini S&P 500 caf\\u00e9\0" "\0" "202503\0" "\0" "\0" "\0" "US/Central\0" "t\0" "l\0" "\0"
                   "0\0" "0\0" "2\0" "ES\0" "IND\0" "67\0" "20250321\0" "\0" "1\0" "1\0" "1\0"));
    EXPECT_EQ(d.contract.expiry, "20250321");
    EXPECT_EQ(d.lastTradeTime, "08:30:00");
    EXPECT_EQ(d.contract.conId, 495512563);
    EXPECT_EQ(d.contract.multiplier, "50");
    EXPECT_EQ(d.mdSizeMultiplier, 1);
    EXPECT_EQ(d.longName, "E-mini S&P 500 caf\xE9");
    EXPECT_EQ(d.aggGroup, 2);
    EXPECT_EQ(d.underSymbol, "ES");
    EXPECT_EQ(d.underSecType, "IND");
    EXPECT_EQ(d.marketRuleIds, "67");
    EXPECT_EQ(d.realExpirationDate, "20250321");
}

TEST(TwsMessageDecoder, ContractDataGivesItsRequestId)
{
    CRecordingWrapper wrapper;
    CTwsMessageDecoder decoder(100, wrapper);
    const auto body = Bytes("10\0" "8\0" "42\0" "X\0" "STK\0" "\0" "0\0" "\0" "SMART\0" "USD\0" "X\0" "X\0" "X\0"
                            "1\0" "0.01\0" "\0" "\0" "\0" "1\0" "0\0" "X\0" "\0" "\0" "\0" "\0" "\0" "\0" "\0"
                            "\0" "\0" "0\0" "0\0");
    decoder.Decode(body.data(), body.size());
    EXPECT_EQ(wrapper.calls, Calls({"contractDetails 42 X"}));
}

TEST(TwsMessageDecoder, HistoricalDataEndsWithTheFinishedMarker)
{
    const Calls expected100 = {
        "historicalData 12 1704200400 1.5 2 1 1.75 1000 12 1.6 0",
        "historicalData 12 1704200460 1.75 2.5 1.5 2 2000 20 1.9 1",
        "historicalData 12 finished-20240101 00:00:00-20240105 00:00:00 -1 -1 -1 -1 -1 -1 -1 0",
    };
    EXPECT_EQ(Decode(100, Bytes("17\0" "3\0" "12\0" "20240101 00:00:00\0" "20240105 00:00:00\0" "2\0"
                                "1704200400\0" "1.5\0" "2\0" "1\0" "1.75\0" "1000\0" "1.6\0" "false\0" "12\0"
                                "1704200460\0" "1.75\0" "2.5\0" "1.5\0" "2\0" "2000\0" "1.9\0" "true\0" "20\0")),
              expected100);
    // From 124 no version, no hasGaps, and a long volume (kept within int).
    EXPECT_EQ(Decode(151, Bytes("17\0" "12\0" "20240101\0" "20240105\0" "1\0"
                                "20240102\0" "1.5\0" "2\0" "1\0" "1.75\0" "3000000000\0" "1.6\0" "9\0")),
              Calls({"historicalData 12 20240102 1.5 2 1 1.75 2147483647 9 1.6 0",
                     "historicalData 12 finished-20240101-20240105 -1 -1 -1 -1 -1 -1 -1 0"}));
    // From 163 volume and WAP are decimal text.
    EXPECT_EQ(Decode(176, Bytes("17\0" "12\0" "20240101\0" "20240105\0" "1\0"
                                "20240102\0" "1.5\0" "2\0" "1\0" "1.75\0" "1000.0\0" "1.6000\0" "9\0")),
              Calls({"historicalData 12 20240102 1.5 2 1 1.75 1000 9 1.6 0",
                     "historicalData 12 finished-20240101-20240105 -1 -1 -1 -1 -1 -1 -1 0"}));
    // An empty answer still ends.
    EXPECT_EQ(Decode(176, Bytes("17\0" "12\0" "a\0" "b\0" "0\0")),
              Calls({"historicalData 12 finished-a-b -1 -1 -1 -1 -1 -1 -1 0"}));
}

TEST(TwsMessageDecoder, UnknownMessagesAreNotRead)
{
    bool known = true;
    EXPECT_TRUE(Decode(176, Bytes("81\0" "7\0" "0.01\0" "9c0001\0" "3\0"), &known).empty());
    EXPECT_FALSE(known);
    EXPECT_TRUE(Decode(151, Bytes("46\0" "6\0" "7\0" "45\0" "1704200400\0"), &known).empty());
    EXPECT_FALSE(known);
}

TEST(TwsMessageDecoder, TruncatedOrMalformedMessageMakesNoCallbackAtAll)
{
    const std::vector<std::uint8_t> bodies[] = {
        Bytes("1\0" "6\0" "7\0"),
        Bytes("1\0" "6\0" "7\0" "1\0" "1.5\0" "200"),
        Bytes("1\0" "6\0" "x\0" "1\0" "1.5\0" "200\0" "0\0"),
        Bytes("4\0" "2\0" "12\0"),
        // Three bars announced, one sent: not even the first is delivered.
        Bytes("17\0" "12\0" "a\0" "b\0" "3\0" "20240102\0" "1.5\0" "2\0" "1\0" "1.75\0" "10\0" "1.6\0" "9\0"),
        Bytes("17\0" "12\0" "a\0" "b\0" "-1\0"),
        Bytes("17\0" "12\0" "a\0" "b\0" "2147483647\0"),
        Bytes("10\0" "8\0" "3\0" "ES\0" "FUT\0"),
        Bytes(""),
        Bytes("abc\0"),
    };
    for (const auto& body : bodies) {
        CRecordingWrapper wrapper;
        CTwsMessageDecoder decoder(151, wrapper);
        EXPECT_THROW(decoder.Decode(body.data(), body.size()), CTwsDecodeError)
            << std::string(body.begin(), body.end());
        EXPECT_TRUE(wrapper.calls.empty());
    }
}
