#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"

#include "framework/afx/Archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

template <class Record>
std::vector<std::uint8_t> Store(Record record)
{
    CArchive ar;
    EXPECT_TRUE(record.Serialize(ar));
    EXPECT_EQ(ar.GetBuffer().size(), record.GetArchiveSize());
    return ar.GetBuffer();
}

dbcDailyHistory DailyBar(int day)
{
    dbcDailyHistory bar;
    bar.date = 38718.0 + day;
    bar.openInterest = day * 10;
    bar.high = 12.5f + static_cast<float>(day);
    bar.low = 11.0f;
    bar.open = 11.5f;
    bar.close = 12.0f;
    bar.volume = 1000u + static_cast<std::uint32_t>(day);
    return bar;
}

dbcTickHistory Tick(std::uint32_t n)
{
    dbcTickHistory tick;
    tick.word0 = n;
    tick.word1 = n + 1;
    tick.value = n + 0.5;
    tick.word4 = n + 4;
    tick.word5 = n + 5;
    tick.word6 = n + 6;
    tick.word7 = n + 7;
    tick.word8 = n + 8;
    tick.word9 = n + 9;
    return tick;
}

dbcBarHistory Bar(std::int32_t time)
{
    dbcBarHistory bar;
    bar.time = time;
    bar.word1 = 1;
    bar.word2 = 2;
    bar.word3 = 3;
    bar.values[0] = 1.25;
    bar.values[1] = 2.5;
    bar.values[2] = 0.75;
    bar.values[3] = 1.0;
    bar.word12 = 12;
    bar.word13 = 13;
    return bar;
}

CHistServerData FilledDailyAnswer()
{
    CHistServerData data;
    data.m_request.m_clientSocket = 7;
    data.m_request.m_requestType = 12;
    data.m_request.m_symbol = "IBM";
    data.m_bars = {DailyBar(1), DailyBar(2), DailyBar(3)};
    data.m_lastPart = 1;
    data.m_noData = 0;
    return data;
}

CTickServerData FilledTicks()
{
    CTickServerData data;
    data.m_request.m_clientSocket = 9;
    data.m_request.m_firstWord = 3;
    data.m_request.m_symbol = "ES";
    data.m_ticks = {Tick(10), Tick(20)};
    data.m_bars = {Bar(1162540800), Bar(-1)};
    data.m_lastPart = 1;
    data.m_noData = 1;
    return data;
}

TEST(HistServerData, EmptyAnswerHoldsRequestCountAndTheTwoWords)
{
    CHistServerData data;
    data.m_lastPart = 1;
    data.m_noData = 1;
    const std::vector<std::uint8_t> bytes = Store(data);
    ASSERT_EQ(bytes.size(), data.m_request.GetArchiveSize() + 12u);
    const std::vector<std::uint8_t> tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ(tail, (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));

    CHistServerData target = FilledDailyAnswer();
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_TRUE(target.m_bars.empty());
    EXPECT_EQ(target.m_noData, 1u);
}

TEST(HistServerData, BarIsThirtyTwoBytesInStructureOrder)
{
    CHistServerData data;
    data.m_bars = {DailyBar(1)};
    const std::vector<std::uint8_t> bytes = Store(data);
    const std::size_t bar = data.m_request.GetArchiveSize() + 4;
    ASSERT_EQ(bytes.size(), bar + 32 + 8);
    CArchive in(bytes.data() + bar, 32);
    double date = 0;
    std::int32_t openInterest = 0;
    float high = 0, low = 0, open = 0, close = 0;
    std::uint32_t volume = 0;
    in >> date >> openInterest >> high >> low >> open >> close >> volume;
    EXPECT_EQ(date, 38719.0);
    EXPECT_EQ(openInterest, 10);
    EXPECT_EQ(high, 13.5f);
    EXPECT_EQ(low, 11.0f);
    EXPECT_EQ(open, 11.5f);
    EXPECT_EQ(close, 12.0f);
    EXPECT_EQ(volume, 1001u);
}

TEST(HistServerData, RoundTripReplacesTheBars)
{
    const CHistServerData source = FilledDailyAnswer();
    const std::vector<std::uint8_t> bytes = Store(source);
    CHistServerData target;
    target.m_bars = {DailyBar(9), DailyBar(9), DailyBar(9), DailyBar(9), DailyBar(9)};
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(target.m_bars, source.m_bars);
    EXPECT_EQ(target.m_lastPart, 1u);
    EXPECT_EQ(target.m_request.m_symbol, "IBM");
    EXPECT_EQ(target.m_request.m_clientSocket, 7u);

    const CHistServerData copy(source);
    EXPECT_EQ(copy.m_bars, source.m_bars);
    EXPECT_EQ(copy.m_request.m_requestType, 12u);
}

TEST(TickServerData, TickIsFortyBytesInArchiveOrder)
{
    CTickServerData data;
    data.m_ticks = {Tick(100)};
    const std::vector<std::uint8_t> bytes = Store(data);
    const std::size_t tick = data.m_request.GetArchiveSize() + 4;
    ASSERT_EQ(bytes.size(), tick + 40 + 4 + 8);
    CArchive in(bytes.data() + tick, 40);
    std::uint32_t w[6] = {};
    double value = 0;
    std::uint32_t w0 = 0, w4 = 0;
    in >> w[0] >> w[1] >> w[2] >> w[3] >> w[4] >> w[5] >> value >> w0 >> w4;
    const std::uint32_t expected[] = {101, 105, 106, 107, 108, 109};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w[i], expected[i]) << i;
    }
    EXPECT_EQ(value, 100.5);
    EXPECT_EQ(w0, 100u);
    EXPECT_EQ(w4, 104u);
}

TEST(TickServerData, RoundTripKeepsOnlyWhatWasRead)
{
    const CTickServerData source = FilledTicks();
    const std::vector<std::uint8_t> bytes = Store(source);
    EXPECT_EQ(bytes.size(), source.m_request.GetArchiveSize() + 4 + 80 + 4 + 112 + 8);
    CTickServerData target;
    target.m_ticks = {Tick(1), Tick(2), Tick(3)};
    target.m_bars = {Bar(5), Bar(6), Bar(7)};
    CArchive in(bytes.data(), bytes.size());
    ASSERT_TRUE(target.Serialize(in));
    EXPECT_EQ(in.GetRemaining(), 0u);
    EXPECT_EQ(target.m_ticks, source.m_ticks);
    EXPECT_EQ(target.m_bars, source.m_bars);
    EXPECT_EQ(target.m_lastPart, 1u);
    EXPECT_EQ(target.m_noData, 1u);
    EXPECT_EQ(target.m_request.m_firstWord, 3u);

    const CTickServerData copy(source);
    EXPECT_EQ(copy.m_bars, source.m_bars);
    EXPECT_EQ(copy.m_ticks, source.m_ticks);
}

template <class Record>
void ExpectEveryTruncationFails(const Record& source)
{
    const std::vector<std::uint8_t> bytes = Store(source);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Record target;
        CArchive in(bytes.data(), length);
        EXPECT_FALSE(target.Serialize(in)) << length;
    }
}

TEST(HistoryAnswers, TruncatedArchivesFailWithoutRaising)
{
    ExpectEveryTruncationFails(FilledDailyAnswer());
    ExpectEveryTruncationFails(FilledTicks());
}

TEST(HistoryAnswers, CountsBeyondTheDataFail)
{
    // A daily answer without bars whose count claims a million.
    CHistServerData daily;
    std::vector<std::uint8_t> bytes = Store(daily);
    const std::size_t count = daily.m_request.GetArchiveSize();
    bytes[count + 2] = 0x0F;
    CArchive in(bytes.data(), bytes.size());
    EXPECT_FALSE(daily.Serialize(in));

    CTickServerData ticks;
    bytes = Store(ticks);
    const std::size_t barCount = ticks.m_request.GetArchiveSize() + 4;
    bytes[barCount + 3] = 0x80;
    CArchive tickIn(bytes.data(), bytes.size());
    EXPECT_FALSE(ticks.Serialize(tickIn));
}

TEST(HistoryAnswers, FailWhenTheEmbeddedRequestFails)
{
    // Cut inside the request: the answer must not report success.
    CHistServerData daily = FilledDailyAnswer();
    std::vector<std::uint8_t> bytes = Store(daily);
    CHistServerData dailyTarget;
    CArchive dailyIn(bytes.data(), 10);
    EXPECT_FALSE(dailyTarget.Serialize(dailyIn));

    // No room for the request in a fixed buffer.
    std::uint8_t small[8];
    CArchive out(CArchive::store, small, sizeof small);
    CTickServerData ticks = FilledTicks();
    EXPECT_FALSE(ticks.Serialize(out));
}

}  // namespace
