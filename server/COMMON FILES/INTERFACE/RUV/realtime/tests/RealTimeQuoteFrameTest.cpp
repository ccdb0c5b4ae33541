#include "server/COMMON FILES/INTERFACE/RUV/realtime/DodureTradeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/MyGeneralFloat.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeQuoteFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/tests/RealTimeTestSupport.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace {

using namespace rt_test;
using R = CTradeDataRecordDword;

constexpr std::uint32_t kQuoteNow = 0x65E7270E;
constexpr std::size_t kRecord = 48;  // 40 + "EUR.USD" and its NUL

void PutU32(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

void PutDouble(std::uint8_t* at, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) {
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// A float quote whose words outside the prices are a pattern, with junk where the frame
// rewrites them.
MYGENERALFLOAT Quote(std::uint32_t mask, double trade, double bid, double ask)
{
    MYGENERALFLOAT quote;
    quote.symbol = "EUR.USD";
    quote.clientSocket = 0x1C4;
    for (std::size_t i = 88; i < quote.block.size(); ++i) {
        quote.block[i] = static_cast<std::uint8_t>(i);
    }
    PutU32(&quote.block[0], 0xABCD0000 | mask);
    PutU32(&quote.block[4], 0x12345678);
    PutDouble(&quote.block[8], trade);
    PutDouble(&quote.block[16], bid);
    PutDouble(&quote.block[24], ask);
    return quote;
}

Bytes RecordOf(const Bytes& frame)
{
    return Bytes(frame.begin() + kRecord, frame.end());
}

TEST(RealTimeQuoteFrame, QuoteThenTradeWithTheirPatches)
{
    const std::uint32_t mask = R::askBit | R::bidBit | R::tradePriceBit;
    const auto frames = CRealTimeQuoteFrame::Build(Quote(mask, 1.085, 1.08495, 1.08505), kQuoteNow);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_FALSE(frames[0].forced);
    EXPECT_TRUE(frames[1].forced);

    const Bytes& quote = frames[0].bytes;
    ASSERT_EQ(quote.size(), 250u);
    EXPECT_EQ(U32At(quote, 0), 0xABCDu);
    EXPECT_EQ(U32At(quote, 4), 0u);
    EXPECT_EQ(U32At(quote, 8), 250u);
    EXPECT_EQ(U32At(quote, 16), kQuoteNow);
    EXPECT_EQ(U32At(quote, 20), 0x5555u);
    EXPECT_EQ(U32At(quote, 24), 230u);
    EXPECT_EQ(U32At(quote, 28), 1u);
    EXPECT_EQ(U16At(quote, 32), 10u);
    EXPECT_EQ(U16At(quote, 34), 218u);
    EXPECT_EQ(U16At(quote, 36), 8u);
    EXPECT_EQ(U16At(quote, 38), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&quote[40])), "EUR.USD");

    const Bytes record = RecordOf(quote);
    ASSERT_EQ(record.size(), 202u);
    EXPECT_EQ(U32At(record, 0), (mask << 16) | 0x1FFEu);
    EXPECT_EQ(U32At(record, 4), 0x3F100000u);
    EXPECT_EQ(U32At(record, 8), 108500u);
    EXPECT_EQ(U32At(record, 12), 108495u);
    EXPECT_EQ(U32At(record, 16), 108505u);
    EXPECT_EQ(record[84], 112);
    EXPECT_EQ(record[86], 0x42);
    EXPECT_EQ(Bytes(record.begin() + 96, record.begin() + 100), Bytes(4, 0x20));
    EXPECT_EQ(Bytes(record.begin() + 100, record.begin() + 106), (Bytes{0x47, 0x78, 0x44, 0x40, 0x40, 0x70}));
    for (std::size_t offset : {106u, 190u, 194u}) {
        EXPECT_EQ(U32At(record, offset), kQuoteNow) << offset;
    }

    const Bytes trade = RecordOf(frames[1].bytes);
    EXPECT_EQ(Bytes(trade.begin() + 100, trade.begin() + 106), (Bytes{0x46, 0x40, 0x44, 0x60, 0x40, 0x48}));
    EXPECT_EQ(U32At(trade, 0), (mask << 16) | 0x1FFEu | 0x1000u);
    EXPECT_EQ(U32At(trade, 106), kQuoteNow);
    EXPECT_EQ(Bytes(frames[1].bytes.begin(), frames[1].bytes.begin() + kRecord),
              Bytes(quote.begin(), quote.begin() + kRecord));
}

TEST(RealTimeQuoteFrame, UpdateFrameWhenNeitherQuoteNorTrade)
{
    // Ask and bid present but zero, trade price present but zero: only the update frame.
    const std::uint32_t mask = R::askBit | R::bidBit | R::tradePriceBit | R::tradeVolumeBit;
    const auto frames = CRealTimeQuoteFrame::Build(Quote(mask, 0.0, 0.0, 0.0), kQuoteNow);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].forced);
    const Bytes record = RecordOf(frames[0].bytes);
    // 46 60, then the tail word 0x01407000 written into the float block before the conversion.
    EXPECT_EQ(Bytes(record.begin() + 100, record.begin() + 106), (Bytes{0x46, 0x60, 0x00, 0x70, 0x40, 0x01}));
    EXPECT_EQ(U32At(record, 0), (mask << 16) | 0x1FFEu | 0x1000u);
    // The time goes in only with a quote.
    EXPECT_EQ(Bytes(record.begin() + 106, record.begin() + 110), (Bytes{146, 147, 148, 149}));
}

TEST(RealTimeQuoteFrame, SingleFramesByWhatIsPresent)
{
    const auto tradeOnly = CRealTimeQuoteFrame::Build(Quote(R::tradePriceBit | R::askBit, 1.5, 0.0, 0.0), kQuoteNow);
    ASSERT_EQ(tradeOnly.size(), 1u);
    EXPECT_TRUE(tradeOnly[0].forced);
    EXPECT_EQ(RecordOf(tradeOnly[0].bytes)[100], 0x46);

    const auto bidOnly = CRealTimeQuoteFrame::Build(Quote(R::bidBit | R::tradePriceBit, -1.0, 1.25, 0.0), kQuoteNow);
    ASSERT_EQ(bidOnly.size(), 1u);
    EXPECT_FALSE(bidOnly[0].forced);
    EXPECT_EQ(RecordOf(bidOnly[0].bytes)[100], 0x47);

    // Prices without their mask bits do not count.
    const auto unmasked = CRealTimeQuoteFrame::Build(Quote(0, 1.5, 1.25, 1.75), kQuoteNow);
    ASSERT_EQ(unmasked.size(), 1u);
    EXPECT_EQ(RecordOf(unmasked[0].bytes)[101], 0x60);
}

TEST(RealTimeQuoteFrame, OverlongSymbolSendsNothing)
{
    MYGENERALFLOAT quote = Quote(R::askBit, 0, 0, 1.0);
    quote.symbol = std::string(832, 'S');
    EXPECT_TRUE(CRealTimeQuoteFrame::Build(quote, kQuoteNow).empty());
}

TEST(RealTimeGetBits, SetForEachNonZeroPriceAndSizeOfAQuoteFrame)
{
    MYGENERALFLOAT quote = Quote(R::askBit | R::bidBit | R::tradePriceBit, 1.5, 0.0, 1.75);
    std::fill(quote.block.begin() + 88, quote.block.begin() + 124, 0);
    quote.block[92] = 1;   // record 52: 0x00100000
    quote.block[104] = 1;  // record 64: 0x00020000
    Bytes frame = CRealTimeQuoteFrame::Build(quote, kQuoteNow)[0].bytes;
    const std::uint32_t before = U32At(RecordOf(frame), 0);
    ASSERT_TRUE(CRealTimeFrame::CarriesGeneralDword(frame.data(), frame.size()));
    EXPECT_TRUE(CRealTimeFrame::ApplyGetBits(frame.data(), frame.size()));
    EXPECT_EQ(U32At(RecordOf(frame), 0), before | 0x80000000u | 0x20000000u | 0x00100000u | 0x00020000u);

    quote.block[88] = 1;   // record 48: 0x00200000
    quote.block[100] = 1;  // record 60: 0x00040000
    PutDouble(&quote.block[16], 2.0);
    frame = CRealTimeQuoteFrame::Build(quote, kQuoteNow)[0].bytes;
    EXPECT_TRUE(CRealTimeFrame::ApplyGetBits(frame.data(), frame.size()));
    EXPECT_EQ(U32At(RecordOf(frame), 0), before | 0xE0000000u | 0x00360000u);
}

TEST(RealTimeGetBits, OtherFramesAreLeftAlone)
{
    CDodureTradeMessage message;
    R record;
    record.m_symbol = std::string(100, 'L');  // long enough to hold 202 bytes before its end
    record.m_tradePrice = 5;
    record.m_fieldMask = R::tradePriceBit;
    ASSERT_TRUE(message.BuildTradeMessage(record, 0, 18016));
    const Bytes trade(message.GetMessage(), message.GetMessage() + message.GetLength());
    Bytes patched = trade;
    EXPECT_FALSE(CRealTimeFrame::ApplyGetBits(patched.data(), patched.size()));
    EXPECT_EQ(patched, trade);

    CRealTimeStatusFrame::Bytes status = CRealTimeStatusFrame::Build();
    EXPECT_FALSE(CRealTimeFrame::ApplyGetBits(status.data(), status.size()));
    Bytes tiny = {0xCD, 0xAB};
    EXPECT_FALSE(CRealTimeFrame::ApplyGetBits(tiny.data(), tiny.size()));
}

}  // namespace
