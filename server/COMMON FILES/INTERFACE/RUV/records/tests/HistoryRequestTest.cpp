#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"

#include "framework/afx/Archive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

template <class Bytes>
std::uint32_t WordAt(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
                                      bytes.at(offset + 3) << 24);
}

template <class Bytes>
double DoubleAt(const Bytes& bytes, std::size_t offset)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(WordAt(bytes, offset)) |
                                 static_cast<std::uint64_t>(WordAt(bytes, offset + 4)) << 32);
}

CRuvDailyRequest FilledDaily()
{
    CRuvDailyRequest r;
    r.m_spare4 = 4;
    r.m_metaStock = 1;
    r.m_spare12 = 12;
    r.m_spare16 = 16;
    r.m_clientSocket = 0x200;
    r.m_requestType = 18;
    r.m_requestWord = 0x1234;
    r.m_secondWord = 32;
    r.m_start = COleDateTime(2006, 1, 2, 0, 0, 0);
    r.m_end = COleDateTime(2006, 12, 29, 0, 0, 0);
    r.m_end.SetStatus(COleDateTime::null);
    r.m_symbol = "MSFT";
    r.m_clientName = "EQUIS client";
    r.m_word68 = 68;
    r.m_period = 72;
    return r;
}

CRuvTickRequest FilledTick()
{
    CRuvTickRequest r;
    r.m_spare4 = 4;
    r.m_spare8 = 8;
    r.m_word12 = 12;
    r.m_timeSpan = COleDateTimeSpan(1.5);
    r.m_timeSpanStatus = COleDateTime::invalid;
    r.m_metaStock = 1;
    r.m_trendMark = 1;
    r.m_spare36 = 36;
    r.m_spare40 = 40;
    r.m_clientSocket = 0x300;
    r.m_firstWord = 48;
    r.m_requestWord = 52;
    r.m_start = COleDateTime(2006, 11, 3, 9, 30, 0);
    r.m_end = COleDateTime(2006, 11, 3, 16, 0, 0);
    r.m_symbol = "ES";
    r.m_clientName = "ASCTrend";
    r.m_word88 = 88;
    r.m_barWord = 5;
    return r;
}

TEST(RuvDailyRequest, RawFormOffsets)
{
    const CRuvDailyRequest r = FilledDaily();
    const auto raw = r.GetRawForm();
    static_assert(std::tuple_size_v<decltype(raw)> == 76);
    EXPECT_EQ(WordAt(raw, 0), 0u);
    EXPECT_EQ(WordAt(raw, 4), 4u);
    EXPECT_EQ(WordAt(raw, 8), 1u);
    EXPECT_EQ(WordAt(raw, 12), 12u);
    EXPECT_EQ(WordAt(raw, 16), 16u);
    EXPECT_EQ(WordAt(raw, 20), 0x200u);
    EXPECT_EQ(WordAt(raw, 24), 18u);
    EXPECT_EQ(WordAt(raw, 28), 0x1234u);
    EXPECT_EQ(WordAt(raw, 32), 32u);
    EXPECT_EQ(DoubleAt(raw, 36), r.m_start.m_dt);
    EXPECT_EQ(WordAt(raw, 44), 0u);
    EXPECT_EQ(DoubleAt(raw, 48), r.m_end.m_dt);
    EXPECT_EQ(WordAt(raw, 56), 2u);
    // No address travels: the string references are 0.
    EXPECT_EQ(WordAt(raw, 60), 0u);
    EXPECT_EQ(WordAt(raw, 64), 0u);
    EXPECT_EQ(WordAt(raw, 68), 68u);
    EXPECT_EQ(WordAt(raw, 72), 72u);
}

TEST(RuvDailyRequest, DefaultsWriteZeroWords)
{
    const auto raw = CRuvDailyRequest().GetRawForm();
    for (std::size_t offset = 0; offset < raw.size(); ++offset) {
        EXPECT_EQ(raw[offset], 0) << offset;
    }
}

TEST(RuvDailyRequest, ArchiveOrderAndRoundTrip)
{
    CRuvDailyRequest source = FilledDaily();
    CArchive out;
    ASSERT_TRUE(source.Serialize(out));
    const std::vector<std::uint8_t>& bytes = out.GetBuffer();
    ASSERT_EQ(bytes.size(), source.GetArchiveSize());
    EXPECT_EQ(bytes.size(), 64u + 5u + 13u);
    EXPECT_EQ(WordAt(bytes, 0), 18u);
    EXPECT_EQ(WordAt(bytes, 4), 0x1234u);
    EXPECT_EQ(WordAt(bytes, 8), 0u);  // start status, then its date
    EXPECT_EQ(DoubleAt(bytes, 12), source.m_start.m_dt);
    EXPECT_EQ(WordAt(bytes, 20), 2u);
    EXPECT_EQ(bytes[32], 4);
    EXPECT_EQ(bytes[37], 12);
    const std::size_t tail = 32 + 5 + 13;
    const std::uint32_t tailWords[] = {68, 72, 0x200, 12, 16, 32, 1, 4};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(WordAt(bytes, tail + 4 * i), tailWords[i]) << i;
    }

    CRuvDailyRequest target;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(target.GetRawForm(), source.GetRawForm());
    EXPECT_EQ(target.m_symbol, "MSFT");
    EXPECT_EQ(target.m_clientName, "EQUIS client");
    EXPECT_EQ(target.m_end.GetStatus(), COleDateTime::null);
}

TEST(RuvTickRequest, RawFormOffsets)
{
    const CRuvTickRequest r = FilledTick();
    const auto raw = r.GetRawForm();
    static_assert(std::tuple_size_v<decltype(raw)> == 96);
    EXPECT_EQ(WordAt(raw, 0), 0u);
    EXPECT_EQ(WordAt(raw, 4), 4u);
    EXPECT_EQ(WordAt(raw, 8), 8u);
    EXPECT_EQ(WordAt(raw, 12), 12u);
    EXPECT_EQ(DoubleAt(raw, 16), 1.5);
    EXPECT_EQ(WordAt(raw, 24), 1u);
    EXPECT_EQ(WordAt(raw, 28), 1u);
    EXPECT_EQ(WordAt(raw, 32), 1u);
    EXPECT_EQ(WordAt(raw, 36), 36u);
    EXPECT_EQ(WordAt(raw, 40), 40u);
    EXPECT_EQ(WordAt(raw, 44), 0x300u);
    EXPECT_EQ(WordAt(raw, 48), 48u);
    EXPECT_EQ(WordAt(raw, 52), 52u);
    EXPECT_EQ(DoubleAt(raw, 56), r.m_start.m_dt);
    EXPECT_EQ(WordAt(raw, 64), 0u);
    EXPECT_EQ(DoubleAt(raw, 68), r.m_end.m_dt);
    EXPECT_EQ(WordAt(raw, 76), 0u);
    EXPECT_EQ(WordAt(raw, 80), 0u);
    EXPECT_EQ(WordAt(raw, 84), 0u);
    EXPECT_EQ(WordAt(raw, 88), 88u);
    EXPECT_EQ(WordAt(raw, 92), 5u);
}

TEST(RuvTickRequest, DefaultsWriteZeroWords)
{
    const auto raw = CRuvTickRequest().GetRawForm();
    for (std::size_t offset = 0; offset < raw.size(); ++offset) {
        EXPECT_EQ(raw[offset], 0) << offset;
    }
}

TEST(RuvTickRequest, ArchiveOrderAndRoundTrip)
{
    CRuvTickRequest source = FilledTick();
    CArchive out;
    ASSERT_TRUE(source.Serialize(out));
    const std::vector<std::uint8_t>& bytes = out.GetBuffer();
    ASSERT_EQ(bytes.size(), source.GetArchiveSize());
    EXPECT_EQ(bytes.size(), 84u + 3u + 9u);
    EXPECT_EQ(WordAt(bytes, 0), 48u);
    EXPECT_EQ(WordAt(bytes, 4), 52u);
    EXPECT_EQ(DoubleAt(bytes, 12), source.m_start.m_dt);
    EXPECT_EQ(DoubleAt(bytes, 24), source.m_end.m_dt);
    const std::size_t tail = 32 + 3 + 9;
    const std::uint32_t tailWords[] = {88, 5, 0x300, 40, 36, 1, 1, 1};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(WordAt(bytes, tail + 4 * i), tailWords[i]) << i;
    }
    EXPECT_EQ(DoubleAt(bytes, tail + 32), 1.5);
    EXPECT_EQ(WordAt(bytes, tail + 40), 12u);
    EXPECT_EQ(WordAt(bytes, tail + 44), 8u);
    EXPECT_EQ(WordAt(bytes, tail + 48), 4u);

    CRuvTickRequest target;
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(target.GetRawForm(), source.GetRawForm());
    EXPECT_EQ(target.m_symbol, "ES");
    EXPECT_EQ(target.m_clientName, "ASCTrend");
}

TEST(HistoryRequests, TruncatedArchivesFailWithoutRaising)
{
    CArchive dailyOut;
    CRuvDailyRequest daily = FilledDaily();
    ASSERT_TRUE(daily.Serialize(dailyOut));
    CArchive tickOut;
    CRuvTickRequest tick = FilledTick();
    ASSERT_TRUE(tick.Serialize(tickOut));
    for (std::size_t length = 0; length < dailyOut.GetBuffer().size(); ++length) {
        CRuvDailyRequest target;
        CArchive in(dailyOut.GetBuffer().data(), length);
        EXPECT_FALSE(target.Serialize(in)) << length;
    }
    for (std::size_t length = 0; length < tickOut.GetBuffer().size(); ++length) {
        CRuvTickRequest target;
        CArchive in(tickOut.GetBuffer().data(), length);
        EXPECT_FALSE(target.Serialize(in)) << length;
    }
}

}  // namespace
