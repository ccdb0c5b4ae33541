#include "server/COMMON FILES/INTERFACE/RUV/realtime/DodureTradeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/tests/RealTimeTestSupport.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace rt_test;
using R = CTradeDataRecordDword;

constexpr std::uint32_t kTradeNow = 1709647630;  // 2024-03-05 14:07:10 UTC

R FullRecord()
{
    R record;
    record.m_symbol = "MSFT";
    record.m_time = COleDateTime(2024, 3, 5, 14, 7, 9);
    record.m_tradePrice = 40525;
    record.m_bid = 405200;
    record.m_ask = 405300;
    record.m_high = 41000;
    record.m_low = 40000;
    record.m_open = 40100;
    record.m_sparePrice = 77;
    record.m_previousClose = 40675;
    record.m_change = -150;
    record.m_tradeVolume = 300;
    record.m_sessionVolume = 1234567;
    record.m_spareSize = 9;
    record.m_bidSize = 12;
    record.m_askSize = 15;
    record.m_tradeBase = 100;
    record.m_askBidBase = 1000;
    record.m_fieldMask = 0xFDB6;
    return record;
}

Bytes Build(CDodureTradeMessage& message, const R& record, std::uint32_t kind, std::uint32_t sequence = 0x11223344)
{
    message.SetClock([] { return kTradeNow; });
    EXPECT_TRUE(message.BuildTradeMessage(record, sequence, kind));
    return Bytes(message.GetMessage(), message.GetMessage() + message.GetLength());
}

// The quote message of FullRecord, field by field.
const Bytes kQuoteMessageMsft = {
    0xCD, 0xAB, 0x00, 0x00,  // marker
    0x00, 0x00, 0x00, 0x00,  // command
    0xAD, 0x00, 0x00, 0x00,  // 173 = 4 + 169
    0x44, 0x33, 0x22, 0x11,  // sequence
    0x0E, 0x27, 0xE7, 0x65,  // time now
    0x55, 0x55, 0x00, 0x00,  // 0x5555
    0x99, 0x00, 0x00, 0x00,  // 153 = 4 + 149
    0x01, 0x00, 0x00, 0x00,  // 1
    0x01, 0x00,              // 1
    0x92, 0x00,              // 146
    0x05, 0x00,              // 5 = 4 + 1
    0x01, 0x00,              // 1
    'M',  'S',  'F',  'T',  0x00,
    // quote block, from 45
    0xFE, 0x1F,              // 0x1FFE
    0xB6, 0xFD,              // mask
    0x00, 0x00, 0x10, 0x3F,  // 0x3F100000
    0x4D, 0x9E, 0x00, 0x00,  // trade 40525
    0xD0, 0x2E, 0x06, 0x00,  // bid 405200
    0x34, 0x2F, 0x06, 0x00,  // ask 405300
    0x28, 0xA0, 0x00, 0x00,  // high 41000
    0x40, 0x9C, 0x00, 0x00,  // low 40000
    0xA4, 0x9C, 0x00, 0x00,  // open 40100
    0xA4, 0x9C, 0x00, 0x00,  // open again
    0xE3, 0x9E, 0x00, 0x00,  // previous close 40675
    0x6A, 0xFF, 0xFF, 0xFF,  // change -150
    0x00, 0x00, 0x00, 0x00,  // 0
    0x2C, 0x01, 0x00, 0x00,  // trade volume 300
    0x87, 0xD6, 0x12, 0x00,  // session volume 1234567
    0x09, 0x00, 0x00, 0x00,  // spare size 9
    0x0C, 0x00, 0x00, 0x00,  // bid size 12
    0x0F, 0x00, 0x00, 0x00,  // ask size 15
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x6D,                    // code 109: trade base 100
    0x6E,                    // code 110: ask/bid base 1000
    0x42,
    0x09, 0x07, 0x0E, 0x05, 0x03,  // 09 s, 07 min, 14 h, day 5, month 3
    0xE8, 0x07,              // 2024
    0x00, 0x00,
    0x20, 0x20, 0x20, 0x20,
    0x47, 0x78, 0x44, 0x40, 0x40, 0x70,  // kind 18296
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x09, 0x07, 0x0E, 0x05, 0x03,
    0xE8, 0x07,
};

TEST(DodureTradeMessage, QuoteMessageOfAFourCharacterSymbolByteForByte)
{
    ASSERT_EQ(kQuoteMessageMsft.size(), 173u);
    CDodureTradeMessage message;
    EXPECT_EQ(Build(message, FullRecord(), 18296), kQuoteMessageMsft);
}

TEST(DodureTradeMessage, KindCodeIsAllThatSetsTheKindsApart)
{
    CDodureTradeMessage message;
    Bytes expected = kQuoteMessageMsft;
    const Bytes trade = {0x46, 0x40, 0x44, 0x60, 0x40, 0x48};
    std::copy(trade.begin(), trade.end(), expected.begin() + 145);
    EXPECT_EQ(Build(message, FullRecord(), 18016), expected);

    std::fill(expected.begin() + 145, expected.begin() + 151, 0);
    EXPECT_EQ(Build(message, FullRecord(), 12345), expected);
}

TEST(DodureTradeMessage, LengthsFollowTheSymbol)
{
    CDodureTradeMessage message;
    R record = FullRecord();
    record.m_symbol = "IBM";
    const Bytes bytes = Build(message, record, 18016);
    ASSERT_EQ(bytes.size(), 172u);
    EXPECT_EQ(U32At(bytes, 8), 172u);
    EXPECT_EQ(U32At(bytes, 24), 152u);
    EXPECT_EQ(U16At(bytes, 34), 146u);
    EXPECT_EQ(U16At(bytes, 36), 4u);
    EXPECT_EQ(bytes[43], 0);

    record.m_symbol = "";
    EXPECT_EQ(Build(message, record, 18016).size(), 169u);
    record.m_symbol = std::string(831, 'S');
    EXPECT_EQ(Build(message, record, 18016).size(), 1000u);
}

TEST(DodureTradeMessage, SymbolBeyondTheBufferIsNotSent)
{
    CDodureTradeMessage message;
    R record = FullRecord();
    record.m_symbol = std::string(832, 'S');
    EXPECT_FALSE(message.BuildTradeMessage(record, 0, 18016));
    EXPECT_EQ(message.GetLength(), 0u);
}

struct ChangeCase {
    std::int32_t change;
    std::int32_t previousClose;
    std::int32_t tradePrice;
    std::int32_t sent;
    bool bitAdded;
};

class ChangeRule : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeRule, ChangeIsTakenOrWorkedOut)
{
    const ChangeCase& c = GetParam();
    R record = FullRecord();
    record.m_fieldMask = R::tradePriceBit | R::previousCloseBit;
    record.m_change = c.change;
    record.m_previousClose = c.previousClose;
    record.m_tradePrice = c.tradePrice;
    CDodureTradeMessage message;
    const Bytes bytes = Build(message, record, 18016);
    constexpr std::size_t block = 45;
    EXPECT_EQ(static_cast<std::int32_t>(U32At(bytes, block + 40)), c.sent);
    EXPECT_EQ((U16At(bytes, block + 2) & R::changeBit) != 0, c.bitAdded);
    EXPECT_EQ(record.m_fieldMask & R::changeBit, 0u);  // the record itself is left alone
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeRule,
    ::testing::Values(ChangeCase{0, 100, 105, 5, true}, ChangeCase{0, 105, 100, -5, true},
                      ChangeCase{7, 100, 105, 7, false}, ChangeCase{0, 0, 105, 0, false},
                      ChangeCase{0, 100, 0, 0, false},
                      ChangeCase{0, 1, INT_MIN, INT_MAX, true}));  // wraps like the 32-bit word it is

TEST(DodureTradeMessage, TimePartsThatCannotBeTakenAreAllOnes)
{
    CDodureTradeMessage message;
    R record = FullRecord();
    record.m_time.SetStatus(COleDateTime::invalid);
    const Bytes bytes = Build(message, record, 18296);
    for (std::size_t start : {45u + 87u, 45u + 121u}) {
        EXPECT_EQ(Bytes(bytes.begin() + start, bytes.begin() + start + 7), Bytes(7, 0xFF)) << start;
    }
}

TEST(DodureTradeMessage, DetailedTraceListsTheFieldsPresent)
{
    RecordingTrace trace;
    CDodureTradeMessage message({true, true}, &trace);
    R record = FullRecord();
    record.m_symbol = "%s%n";
    Build(message, record, 18296);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0].className, "CDodureTradeMessage");
    EXPECT_EQ(trace.lines[0].functionName, "");
    EXPECT_EQ(trace.lines[0].text,
              "%s%n;05/03/2024;14:07:09;2:15;4:12;10:1234567;20:300;80:-150;100:40675;400:40100;800:40000;"
              "1000:41000;2000:405300;4000:405200;8000:40525;100|1000|");

    trace.lines.clear();
    record.m_time.SetStatus(COleDateTime::invalid);
    record.m_fieldMask = R::tradePriceBit;
    record.m_change = 0;
    Build(message, record, 18016);
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_EQ(trace.lines[0].text, "%s%n;Invalid date;80:-150;8000:40525;100|1000|");

    RecordingTrace none;
    CDodureTradeMessage plain({true, false}, &none);
    Build(plain, record, 18016);
    EXPECT_TRUE(none.lines.empty());
}

}  // namespace
