#include "server/feed/records/TradeDataRecordDword.h"

#include "framework/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using R = CTradeDataRecordDword;

struct PriceCase {
    double value;
    bool accepted;
    std::int32_t mantissa;
    std::uint32_t divisor;
};

class PriceToDwordTable : public ::testing::TestWithParam<PriceCase> {};

TEST_P(PriceToDwordTable, CutsToFiveDecimalsAndFitsThirtyTwoBits)
{
    const PriceCase& c = GetParam();
    std::int32_t mantissa = -7;
    std::uint32_t divisor = 7;
    EXPECT_EQ(R::PriceToDword(c.value, mantissa, divisor), c.accepted);
    EXPECT_EQ(mantissa, c.mantissa);
    EXPECT_EQ(divisor, c.divisor);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PriceToDwordTable,
    ::testing::Values(PriceCase{1.25, true, 125, 100}, PriceCase{100.0, true, 100, 1}, PriceCase{0.5, true, 5, 10},
                      PriceCase{-0.5, true, -5, 10}, PriceCase{-1.5, true, -15, 10}, PriceCase{0.0, true, 0, 1},
                      PriceCase{-0.000001, true, 0, 1},
                      // A zero right after the decimal point keeps its digits.
                      PriceCase{0.05, true, 5, 100}, PriceCase{-0.00123, true, -123, 100000},
                      PriceCase{10.00001, true, 1000001, 100000},
                      // Five decimals, printed with rounding, then digits cut until it fits.
                      PriceCase{1.234567, true, 123457, 100000}, PriceCase{123456.789, true, 123456789, 1000},
                      PriceCase{2147483647.5, true, 2147483647, 1}, PriceCase{-2147483648.0, true, INT32_MIN, 1},
                      // Integer parts beyond 32 bits and non-finite values are rejected.
                      PriceCase{2147483648.0, false, 0, 0}, PriceCase{3e9, false, 0, 0},
                      PriceCase{-2147483649.0, false, 0, 0}, PriceCase{1e300, false, 0, 0},
                      PriceCase{std::numeric_limits<double>::quiet_NaN(), false, 0, 0},
                      PriceCase{std::numeric_limits<double>::infinity(), false, 0, 0}));

TEST(TradeDataRecordDword, ConstructionLeavesEverythingZeroAndTheTimeInvalid)
{
    R record;
    EXPECT_EQ(record.m_fieldMask, 0u);
    EXPECT_EQ(record.m_tradeBase, 0u);
    EXPECT_EQ(record.m_askBidBase, 0u);
    EXPECT_EQ(record.m_time.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(record.m_time.m_dt, 0.0);
    EXPECT_TRUE(record.m_symbol.empty());
    EXPECT_EQ(record.GetArchiveSize(), 241u);
}

TEST(TradeDataRecordDword, AskAndBidMeetOnTheFinerBaseInEitherOrder)
{
    R bidFirst;
    bidFirst.SetFieldByMask(R::bidBit, 0, 1.25);
    bidFirst.SetFieldByMask(R::askBit, 0, 1.5);
    EXPECT_EQ(bidFirst.m_bid, 125);
    EXPECT_EQ(bidFirst.m_ask, 150);
    EXPECT_EQ(bidFirst.m_askBidBase, 100u);
    EXPECT_EQ(bidFirst.m_fieldMask, static_cast<std::uint32_t>(R::askBit | R::bidBit));

    R askFirst;
    askFirst.SetFieldByMask(R::askBit, 0, 1.5);
    EXPECT_EQ(askFirst.m_ask, 15);
    EXPECT_EQ(askFirst.m_askBidBase, 10u);
    askFirst.SetFieldByMask(R::bidBit, 0, 1.25);
    EXPECT_EQ(askFirst.m_ask, 150);
    EXPECT_EQ(askFirst.m_bid, 125);
    EXPECT_EQ(askFirst.m_askBidBase, 100u);
    // The trade base is another base.
    EXPECT_EQ(askFirst.m_tradeBase, 0u);
}

TEST(TradeDataRecordDword, TradeBasePricesMoveTogether)
{
    R record;
    record.SetFieldByMask(R::tradePriceBit, 0, 10.5);
    record.SetFieldByMask(R::openBit, 0, 10.0);
    record.SetFieldByMask(R::highBit, 0, 11.25);
    record.SetFieldByMask(R::changeBit, 0, -0.125);
    EXPECT_EQ(record.m_tradeBase, 1000u);
    EXPECT_EQ(record.m_tradePrice, 10500);
    EXPECT_EQ(record.m_open, 10000);
    EXPECT_EQ(record.m_high, 11250);
    EXPECT_EQ(record.m_change, -125);
    // A coarser value is brought onto the record's base.
    record.SetFieldByMask(R::lowBit, 0, 9.5);
    EXPECT_EQ(record.m_low, 9500);
    EXPECT_EQ(record.m_tradeBase, 1000u);
}

TEST(TradeDataRecordDword, OpenSetsAnUnsetTradeBaseButChangeDoesNot)
{
    R withChange;
    withChange.SetFieldByMask(R::changeBit, 0, 0.25);
    EXPECT_EQ(withChange.m_change, 25);
    EXPECT_EQ(withChange.m_tradeBase, 0u);
    EXPECT_TRUE(withChange.m_fieldMask & R::changeBit);

    R withOpen;
    withOpen.SetFieldByMask(R::openBit, 0, 0.25);
    EXPECT_EQ(withOpen.m_open, 25);
    EXPECT_EQ(withOpen.m_tradeBase, 100u);
}

TEST(TradeDataRecordDword, SizesTakeTheIntegerValue)
{
    R record;
    record.SetFieldByMask(R::askSizeBit, 300, 300.0);
    record.SetFieldByMask(R::bidSizeBit, 7, 7.9);
    record.SetFieldByMask(R::sessionVolumeBit, 3000000000u, 3e9);
    record.SetFieldByMask(R::tradeVolumeBit, 100, 100.0);
    EXPECT_EQ(record.m_askSize, 300u);
    EXPECT_EQ(record.m_bidSize, 7u);
    EXPECT_EQ(record.m_sessionVolume, 3000000000u);
    EXPECT_EQ(record.m_tradeVolume, 100u);
    EXPECT_EQ(record.m_fieldMask, static_cast<std::uint32_t>(R::askSizeBit | R::bidSizeBit | R::sessionVolumeBit |
                                                              R::tradeVolumeBit));
}

TEST(TradeDataRecordDword, ZeroClearsABitAlreadySetAndKeepsTheValue)
{
    R record;
    record.SetFieldByMask(R::tradePriceBit, 0, 0.0);
    EXPECT_EQ(record.m_fieldMask, 0u);
    EXPECT_EQ(record.m_tradeBase, 0u);

    record.SetFieldByMask(R::tradePriceBit, 0, 12.5);
    record.SetFieldByMask(R::askSizeBit, 5, 5.0);
    record.SetFieldByMask(R::tradePriceBit, 0, 0.0);
    record.SetFieldByMask(R::askSizeBit, 0, 0.0);
    EXPECT_EQ(record.m_fieldMask, 0u);
    EXPECT_EQ(record.m_tradePrice, 125);
    EXPECT_EQ(record.m_askSize, 5u);

    // With the bit clear, a zero ask or bid is still not stored.
    record.SetFieldByMask(R::askBit, 0, 0.0);
    EXPECT_EQ(record.m_fieldMask, 0u);
}

TEST(TradeDataRecordDword, BitsWithoutAFieldChangeNothing)
{
    R record;
    record.SetFieldByMask(R::openInterestBit, 5, 5.0);
    record.SetFieldByMask(64, 5, 5.0);
    record.SetFieldByMask(1, 5, 5.0);
    EXPECT_EQ(record.m_fieldMask, 0u);
    EXPECT_STREQ(R::GetFieldName(R::openInterestBit), "Open interest");
    EXPECT_STREQ(R::GetFieldName(R::tradePriceBit), "Trade price");
    EXPECT_STREQ(R::GetFieldName(R::sessionVolumeBit), "Trade session volume");
    EXPECT_STREQ(R::GetFieldName(64), "");
}

TEST(TradeDataRecordDword, UnrepresentableValuesLeaveTheFieldUnset)
{
    const double rejected[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), 3e9, -3e9};
    for (std::uint32_t bit : R::kSettableBits) {
        for (double value : rejected) {
            R record;
            record.SetFieldByMask(R::tradePriceBit, 0, 1.5);
            record.SetFieldByMask(R::bidBit, 0, 1.5);
            const R before = record;
            record.SetFieldByMask(bit, 0, value);
            const bool isSize = bit == R::askSizeBit || bit == R::bidSizeBit || bit == R::sessionVolumeBit ||
                                bit == R::tradeVolumeBit;
            if (isSize && (value == 3e9)) {
                continue;  // a size of 3e9 fits its unsigned field
            }
            EXPECT_EQ(record.m_fieldMask, before.m_fieldMask) << bit << " " << value;
            EXPECT_EQ(record.m_tradePrice, 15) << bit << " " << value;
            EXPECT_EQ(record.m_tradeBase, 10u) << bit << " " << value;
            EXPECT_EQ(record.m_bid, 15) << bit << " " << value;
            EXPECT_EQ(record.m_askBidBase, 10u) << bit << " " << value;
        }
    }
    R record;
    record.SetFieldByMask(R::sessionVolumeBit, 0, 5e9);
    EXPECT_EQ(record.m_fieldMask, 0u);
}

TEST(TradeDataRecordDword, RescaleDropsDigitsInsteadOfWrapping)
{
    // The record holds 2e9 on base 1: moving it to base 10 would wrap, so the new value
    // loses its decimal instead.
    R record;
    record.SetFieldByMask(R::tradePriceBit, 0, 2e9);
    ASSERT_EQ(record.m_tradeBase, 1u);
    record.SetFieldByMask(R::openBit, 0, 1.5);
    EXPECT_EQ(record.m_tradePrice, 2000000000);
    EXPECT_EQ(record.m_open, 1);
    EXPECT_EQ(record.m_tradeBase, 1u);

    // The ask sits on base 100000; a bid that fits on base 100 at most pulls the ask down to it.
    R askBid;
    askBid.SetFieldByMask(R::askBit, 0, 1.12345);
    askBid.SetFieldByMask(R::bidBit, 0, 20000000.5);
    EXPECT_EQ(askBid.m_bid, 2000000050);
    EXPECT_EQ(askBid.m_ask, 112);
    EXPECT_EQ(askBid.m_askBidBase, 100u);
}

TEST(TradeDataRecordDword, RescaleKeepsTheFinerBase)
{
    R record;
    record.m_tradeBase = 100;
    record.m_tradePrice = 1234;
    record.m_open = -1200;
    record.m_change = 34;
    std::int32_t value = 5;
    std::uint32_t base = 1000;
    record.RescaleBase(value, base, false);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(base, 1000u);
    EXPECT_EQ(record.m_tradePrice, 12340);
    EXPECT_EQ(record.m_open, -12000);
    EXPECT_EQ(record.m_change, 340);
    EXPECT_EQ(record.m_tradeBase, 1000u);

    value = 7;
    base = 10;
    record.RescaleBase(value, base, false);
    EXPECT_EQ(value, 700);
    EXPECT_EQ(base, 1000u);

    // A base of 0 on either side changes nothing.
    value = 7;
    base = 0;
    record.RescaleBase(value, base, false);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(base, 0u);
    EXPECT_EQ(record.m_tradePrice, 12340);
}

R FilledRecord()
{
    R record;
    record.m_symbol = "ES 20061215 GLOBEX";
    record.m_tradePrice = -1;
    record.m_ask = 2;
    record.m_bid = 3;
    record.m_open = 4;
    record.m_high = 5;
    record.m_low = 6;
    record.m_sparePrice = 7;
    record.m_previousClose = 8;
    record.m_change = -9;
    record.m_tradeVolume = 10;
    record.m_sessionVolume = 11;
    record.m_spareSize = 12;
    record.m_askSize = 13;
    record.m_bidSize = 14;
    record.m_tradeBase = 100;
    record.m_askBidBase = 1000;
    record.m_symbolKind = 0xA5;
    record.m_fieldMask = 0xE1F6;
    record.m_secondMask = 0x12345678;
    record.m_time = COleDateTime(2006, 11, 3, 14, 30, 15);
    record.m_orderId = 77;
    record.m_spareWord = 78;
    record.m_reserved[0] = 91;
    record.m_reserved[1] = 92;
    record.m_reserved[2] = 93;
    record.m_reserved[3] = 94;
    return record;
}

void ExpectSameQuote(const R& a, const R& b)
{
    EXPECT_EQ(a.m_symbol, b.m_symbol);
    const std::int32_t pa[] = {a.m_tradePrice, a.m_ask,        a.m_bid,           a.m_open,  a.m_high,
                               a.m_low,        a.m_sparePrice, a.m_previousClose, a.m_change};
    const std::int32_t pb[] = {b.m_tradePrice, b.m_ask,        b.m_bid,           b.m_open,  b.m_high,
                               b.m_low,        b.m_sparePrice, b.m_previousClose, b.m_change};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(pa[i], pb[i]) << "price " << i;
    }
    const std::uint32_t wa[] = {a.m_tradeVolume, a.m_sessionVolume, a.m_spareSize,  a.m_askSize,   a.m_bidSize,
                                a.m_tradeBase,   a.m_askBidBase,    a.m_fieldMask,  a.m_secondMask, a.m_orderId,
                                a.m_spareWord,   a.m_reserved[0],   a.m_reserved[1], a.m_reserved[2], a.m_reserved[3]};
    const std::uint32_t wb[] = {b.m_tradeVolume, b.m_sessionVolume, b.m_spareSize,  b.m_askSize,   b.m_bidSize,
                                b.m_tradeBase,   b.m_askBidBase,    b.m_fieldMask,  b.m_secondMask, b.m_orderId,
                                b.m_spareWord,   b.m_reserved[0],   b.m_reserved[1], b.m_reserved[2], b.m_reserved[3]};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(wa[i], wb[i]) << "word " << i;
    }
    EXPECT_EQ(a.m_symbolKind, b.m_symbolKind);
    EXPECT_EQ(a.m_time, b.m_time);
}

TEST(TradeDataRecordDword, AssignmentCopiesTheQuoteButNotTheAttachedRequests)
{
    R source = FilledRecord();
    source.m_attachedRequests.resize(2);
    R target;
    target.m_attachedRequests.resize(1);
    target.m_attachedRequests[0].m_vendorSymbol = "KEEP";
    target = source;
    ExpectSameQuote(target, source);
    ASSERT_EQ(target.m_attachedRequests.size(), 1u);
    EXPECT_EQ(target.m_attachedRequests[0].m_vendorSymbol, "KEEP");

    const R copy(source);
    ExpectSameQuote(copy, source);
    EXPECT_TRUE(copy.m_attachedRequests.empty());
}

TEST(TradeDataRecordDword, ArchiveFormIsLaidOutFieldByField)
{
    R record = FilledRecord();
    record.m_symbol = "AB";
    CArchive ar;
    record.Serialize(ar);
    const std::vector<std::uint8_t>& bytes = ar.GetBuffer();
    ASSERT_EQ(bytes.size(), 3u + R::kFixedArchiveSize);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[1], 'A');
    auto word = [&](std::size_t offset) {
        return static_cast<std::uint32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                          bytes[offset + 3] << 24);
    };
    EXPECT_EQ(word(3), 0xFFFFFFFFu);  // trade price -1
    EXPECT_EQ(word(3 + 4 * 14), 100u);  // trade base
    EXPECT_EQ(word(3 + 4 * 15), 1000u);  // ask/bid base
    EXPECT_EQ(bytes[67], 0xA5);  // symbol kind
    EXPECT_EQ(word(68), 0xE1F6u);  // field mask
    EXPECT_EQ(word(72), 0x12345678u);  // second mask
    EXPECT_EQ(word(76), 0u);  // time status: valid
    EXPECT_EQ(word(88), 77u);  // order id
    EXPECT_EQ(word(92), 78u);  // spare word
    EXPECT_EQ(word(96), 91u);  // reserved words
    EXPECT_EQ(word(108), 94u);
}

TEST(TradeDataRecordDword, RoundTripRestoresEveryArchivedField)
{
    const R source = FilledRecord();
    CArchive out;
    R(source).Serialize(out);

    R target;
    target.m_attachedRequests.resize(3);
    CArchive in(out.GetBuffer().data(), out.GetBuffer().size());
    target.Serialize(in);
    EXPECT_EQ(in.GetRemaining(), 0u);
    ExpectSameQuote(target, source);
    EXPECT_EQ(target.m_attachedRequests.size(), 3u);
}

TEST(TradeDataRecordDword, SymbolOf131CharactersFillsTheReservedSize)
{
    R record = FilledRecord();
    record.m_symbol.assign(131, 'S');
    std::uint8_t buffer[R::kReservedArchiveSize];
    CArchive ar(CArchive::store, buffer, sizeof buffer);
    record.Serialize(ar);
    EXPECT_EQ(ar.GetPosition(), 241u);
    EXPECT_EQ(record.GetArchiveSize(), 241u);
}

TEST(TradeDataRecordDword, ArchiveSizeCountsAttachedRequests)
{
    R record;
    record.m_attachedRequests.resize(2);
    EXPECT_EQ(record.GetArchiveSize(), 241u + 2 * (4 + 457));
}

TEST(TradeDataRecordDword, TruncatedArchiveRaisesTheArchiveException)
{
    CArchive out;
    R source = FilledRecord();
    source.Serialize(out);
    const std::vector<std::uint8_t>& bytes = out.GetBuffer();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        R target;
        CArchive in(bytes.data(), length);
        EXPECT_THROW(target.Serialize(in), CArchiveException) << length;
    }
}

}  // namespace
