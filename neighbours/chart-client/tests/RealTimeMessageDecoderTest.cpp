#include "neighbours/chart-client/ChartMessageFormat.h"
#include "neighbours/chart-client/RealTimeMessageDecoder.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/DodureTradeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/MyGeneralFloat.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeQuoteFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Type = RealTimeMessage::Type;
using R = CTradeDataRecordDword;

R Record()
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
    record.m_previousClose = 40675;
    record.m_change = -150;
    record.m_tradeVolume = 300;
    record.m_sessionVolume = 1234567;
    record.m_bidSize = 12;
    record.m_askSize = 15;
    record.m_tradeBase = 100;
    record.m_askBidBase = 1000;
    record.m_fieldMask = 0xFDB6;
    return record;
}

Bytes Message(const R& record, std::uint32_t kind)
{
    CDodureTradeMessage message;
    message.SetClock([] { return 1709647630u; });
    EXPECT_TRUE(message.BuildTradeMessage(record, 3, kind));
    return Bytes(message.GetMessage(), message.GetMessage() + message.GetLength());
}

std::vector<RealTimeMessage> DecodeAll(const Bytes& stream, std::size_t readSize)
{
    CRealTimeMessageDecoder decoder;
    std::vector<RealTimeMessage> messages;
    for (std::size_t p = 0; p < stream.size(); p += readSize) {
        const std::size_t length = std::min(readSize, stream.size() - p);
        decoder.Feed(stream.data() + p, length, [&](const RealTimeMessage& m) { messages.push_back(m); });
    }
    EXPECT_FALSE(decoder.HasFailed());
    return messages;
}

std::vector<std::string> Lines(const std::vector<RealTimeMessage>& messages)
{
    std::vector<std::string> lines;
    for (const RealTimeMessage& m : messages) {
        lines.push_back(CChartMessageFormat::Line(m));
    }
    return lines;
}

MYGENERALFLOAT FloatQuote(std::uint32_t mask, double trade, double bid, double ask)
{
    MYGENERALFLOAT quote;
    quote.symbol = "EUR.USD";
    quote.block[0] = static_cast<std::uint8_t>(mask);
    quote.block[1] = static_cast<std::uint8_t>(mask >> 8);
    const double prices[] = {trade, bid, ask};
    for (int i = 0; i < 3; ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(prices[i]);
        for (int b = 0; b < 8; ++b) {
            quote.block[8 + 8 * i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
        }
    }
    // Second 9, minute 7, hour 14, day 5, month 3, year 2024 at 127 (87 of the integer record).
    const std::uint8_t time[] = {9, 7, 14, 5, 3, 0xE8, 0x07};
    std::copy(std::begin(time), std::end(time), quote.block.begin() + 127);
    return quote;
}

TEST(RealTimeMessageDecoder, ReadsTheBroadcastMessagesTheServerWrites)
{
    const Bytes stream = [] {
        Bytes all = Message(Record(), 18296);
        const Bytes trade = Message(Record(), 18016);
        all.insert(all.end(), trade.begin(), trade.end());
        return all;
    }();
    const std::vector<RealTimeMessage> messages = DecodeAll(stream, stream.size());
    ASSERT_EQ(messages.size(), 2u);
    const RealTimeMessage& quote = messages[0];
    EXPECT_EQ(quote.type, Type::quote);
    EXPECT_EQ(quote.symbol, "MSFT");
    EXPECT_FALSE(quote.perClient);
    EXPECT_EQ(quote.length, 173u);
    EXPECT_EQ(quote.clientWord, 3u);
    EXPECT_EQ(quote.sentTime, 1709647630u);
    EXPECT_EQ(quote.mask, 0xFDB6);
    EXPECT_EQ(quote.tradePrice, 40525);
    EXPECT_EQ(quote.bid, 405200);
    EXPECT_EQ(quote.ask, 405300);
    EXPECT_EQ(quote.high, 41000);
    EXPECT_EQ(quote.low, 40000);
    EXPECT_EQ(quote.open, 40100);
    EXPECT_EQ(quote.previousClose, 40675);
    EXPECT_EQ(quote.change, -150);
    EXPECT_EQ(quote.tradeVolume, 300u);
    EXPECT_EQ(quote.sessionVolume, 1234567u);
    EXPECT_EQ(quote.bidSize, 12u);
    EXPECT_EQ(quote.askSize, 15u);
    EXPECT_EQ(quote.tradeDivisor, 100u);
    EXPECT_EQ(quote.askBidDivisor, 1000u);
    EXPECT_EQ(messages[1].type, Type::trade);
    EXPECT_EQ(Lines(messages),
              (std::vector<std::string>{
                  "18296 quote MSFT trade=405.25 bid=405.20 ask=405.30 open=401.00 high=410.00 low=400.00 "
                  "close=406.75 change=-1.50 volume=300 sessionVolume=1234567 bidSize=12 askSize=15 "
                  "time=2024-03-05 14:07:09 sent=1709647630",
                  "18016 trade MSFT trade=405.25 bid=405.20 ask=405.30 open=401.00 high=410.00 low=400.00 "
                  "close=406.75 change=-1.50 volume=300 sessionVolume=1234567 bidSize=12 askSize=15 "
                  "time=2024-03-05 14:07:09 sent=1709647630"}));
}

TEST(RealTimeMessageDecoder, ReadsTheFieldsTheMaskHoldsAndTheChangeWorkedOut)
{
    R record = Record();
    record.m_fieldMask = R::tradePriceBit | R::previousCloseBit;
    record.m_change = 0;
    record.m_time.SetStatus(COleDateTime::invalid);
    const std::vector<RealTimeMessage> messages = DecodeAll(Message(record, 18016), 1000);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(CChartMessageFormat::Line(messages[0]),
              "18016 trade MSFT trade=405.25 close=406.75 change=-1.50 time=invalid sent=1709647630");
}

TEST(RealTimeMessageDecoder, ReadsThePerClientFrames)
{
    Bytes stream;
    const auto both = CRealTimeQuoteFrame::Build(FloatQuote(R::askBit | R::bidBit | R::tradePriceBit, 1.085, 1.08495, 1.08505), 77);
    const auto update = CRealTimeQuoteFrame::Build(FloatQuote(R::tradeVolumeBit, 0, 0, 0), 78);
    for (const auto* frames : {&both, &update}) {
        for (const CRealTimeQuoteFrame::Frame& frame : *frames) {
            stream.insert(stream.end(), frame.bytes.begin(), frame.bytes.end());
        }
    }
    const std::vector<RealTimeMessage> messages = DecodeAll(stream, stream.size());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].type, Type::quote);
    EXPECT_EQ(messages[1].type, Type::trade);
    EXPECT_EQ(messages[2].type, Type::update);
    EXPECT_TRUE(messages[0].perClient);
    EXPECT_EQ(messages[0].symbol, "EUR.USD");
    EXPECT_EQ(Lines(messages),
              (std::vector<std::string>{
                  "18296 quote EUR.USD trade=1.085 bid=1.08495 ask=1.08505 time=2024-03-05 14:07:09 sent=77 "
                  "to=this-client",
                  "18016 trade EUR.USD trade=1.085 bid=1.08495 ask=1.08505 time=2024-03-05 14:07:09 sent=77 "
                  "to=this-client",
                  "- update EUR.USD volume=0 time=2024-03-05 14:07:09 sent=78 to=this-client"}));
}

TEST(RealTimeMessageDecoder, ReadsEchoStatusAndOtherRecords)
{
    const Bytes request = CRealTimeAuthorisation::BuildRecord("MyChart", 468);
    Bytes stream = CRealTimeAuthorisation::BuildEcho(request.data(), request.size());
    const CRealTimeStatusFrame::Bytes status = CRealTimeStatusFrame::Build();
    stream.insert(stream.end(), status.begin(), status.end());
    const Bytes keepAlive = {'D', 'B', 'C', 'Q', 'S', 'H', 'd', 'r', '0', '2', '0', '0', 0x03, 0xE1, 0xF5, 0x05,
                             32,  0,   0,   0,   0,   0,   0,   0,   1,   0,   0,   0,   0,    0,    0,    0};
    stream.insert(stream.end(), keepAlive.begin(), keepAlive.end());
    const Bytes unknownKind = Message(Record(), 1);
    stream.insert(stream.end(), unknownKind.begin(), unknownKind.end());

    EXPECT_EQ(Lines(DecodeAll(stream, stream.size())),
              (std::vector<std::string>{"echo 468 Dodure: 4.1 (Build 79) 09/16/98",
                                        "status MESSAGE_STATUS sent=926463484", "record length=32",
                                        "frame command=0 length=173 symbol=MSFT"}));
}

TEST(RealTimeMessageDecoder, ReadsTheSameWhateverTheReads)
{
    Bytes stream = Message(Record(), 18296);
    const CRealTimeStatusFrame::Bytes status = CRealTimeStatusFrame::Build();
    stream.insert(stream.end(), status.begin(), status.end());
    const Bytes trade = Message(Record(), 18016);
    stream.insert(stream.end(), trade.begin(), trade.end());
    const std::vector<std::string> whole = Lines(DecodeAll(stream, stream.size()));
    ASSERT_EQ(whole.size(), 3u);
    for (std::size_t readSize : {1u, 7u, 20u, 172u}) {
        EXPECT_EQ(Lines(DecodeAll(stream, readSize)), whole) << readSize;
    }
}

TEST(RealTimeMessageDecoder, FramesWhoseWordsDisagreeAreShownPlain)
{
    Bytes frame = Message(Record(), 18296);
    frame[36] = 9;  // symbol length word no longer matches the frame's length
    const std::vector<RealTimeMessage> messages = DecodeAll(frame, frame.size());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, Type::frame);

    Bytes huge = Message(Record(), 18296);
    huge[9] = 0x40;  // 16 KB announced
    CRealTimeMessageDecoder decoder;
    int count = 0;
    decoder.Feed(huge.data(), huge.size(), [&](const RealTimeMessage&) { ++count; });
    EXPECT_TRUE(decoder.HasFailed());
    EXPECT_EQ(count, 0);
}

struct DecimalCase {
    std::int32_t mantissa;
    std::uint32_t divisor;
    const char* text;
};

// A price prints as the value it is: the server sends a record's prices on the finest base the
// record has held, so the same price comes on different divisors (a calculated symbol's bid of
// 215.36 on 100 at first, on 100000 once an average needed five decimals).
TEST(ChartMessageFormat, APricePrintsTheSameWhateverItsDivisor)
{
    const DecimalCase cases[] = {
        {21536, 100, "215.36"},         {2153600, 10000, "215.36"},     {21536000, 100000, "215.36"},
        {21536333, 100000, "215.36333"}, {40520, 100, "405.20"},        {405200, 1000, "405.20"},
        {-150, 100, "-1.50"},           {5, 1, "5.00"},                 {0, 100000, "0.00"},
        {108500, 100000, "1.085"},      {-5, 1000, "-0.005"},           {INT_MIN, 1, "-2147483648.00"},
        {INT_MIN, 10, "-214748364.80"}, {3, 4, "0.75"},                 {3, 2, "1.50"},
        {1, 256, "0.00390625"},         {7, 0, "7/?"},
    };
    for (const DecimalCase& c : cases) {
        EXPECT_EQ(CChartMessageFormat::Decimal(c.mantissa, c.divisor), c.text) << c.mantissa << "/" << c.divisor;
    }
}

}  // namespace
