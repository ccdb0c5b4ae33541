#include "server/COMMON FILES/INTERFACE/RUV/history/PendingListArchive.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/PendingDailyRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/PendingRealTimeRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/PendingTickRequest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t WordAt(const Bytes& bytes, std::size_t offset)
{
    return static_cast<std::uint32_t>(bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
                                      bytes.at(offset + 3) << 24);
}

template <class List>
Bytes Stored(const List& list)
{
    CArchive ar;
    pending_list_archive::Store(ar, list);
    return ar.GetBuffer();
}

template <class List>
bool Loaded(const Bytes& bytes, List& list)
{
    CArchive ar(bytes.data(), bytes.size());
    return pending_list_archive::Load(ar, list);
}

pendingTickRequest Tick(std::uint32_t word)
{
    pendingTickRequest pending;
    CRuvTickRequest& r = pending.m_request;
    r.m_spare4 = word + 1;
    r.m_word12 = word + 2;
    r.m_timeSpan = COleDateTimeSpan(0.25);
    r.m_metaStock = 1;
    r.m_trendMark = 1;
    r.m_clientSocket = word + 3;
    r.m_firstWord = word + 4;
    r.m_requestWord = word + 5;
    r.m_start = COleDateTime(2026, 3, 2, 9, 30, 0);
    r.m_end = COleDateTime(2026, 3, 2, 16, 0, 0);
    r.m_symbol = "ES";
    r.m_clientName = "MultiCharts";
    r.m_word88 = word + 6;
    r.m_barWord = 1;
    pending.m_bars.resize(3);
    pending.m_ticks.resize(2);
    return pending;
}

pendingDailyRequest Daily(std::uint32_t word)
{
    pendingDailyRequest pending;
    CRuvDailyRequest& r = pending.m_request;
    r.m_metaStock = 1;
    r.m_clientSocket = word + 1;
    r.m_requestType = 12;
    r.m_requestWord = word + 2;
    r.m_secondWord = word + 3;
    r.m_start = COleDateTime(2025, 1, 2, 0, 0, 0);
    r.m_end = COleDateTime(2026, 1, 2, 0, 0, 0);
    r.m_symbol = "IBM";
    r.m_word68 = word + 4;
    r.m_period = 5;
    pending.m_noData = word + 5;
    pending.m_bars.resize(4);
    return pending;
}

// What the raw form carries of a tick request: everything but the two strings.
void ExpectSameRawFields(const CRuvTickRequest& a, const CRuvTickRequest& b)
{
    EXPECT_EQ(a.GetRawForm(), b.GetRawForm());
    EXPECT_TRUE(b.m_symbol.empty());
    EXPECT_TRUE(b.m_clientName.empty());
}

}  // namespace

TEST(PendingListArchiveTest, TickAndDailyListsKeepTheirRequestsButNotTheirElements)
{
    const std::list<pendingTickRequest> ticks = {Tick(10), Tick(20)};
    const Bytes tickBytes = Stored(ticks);
    ASSERT_EQ(2u + 2 * pendingTickRequest::kRawSize, tickBytes.size());
    EXPECT_EQ(2, tickBytes[0] | tickBytes[1] << 8);
    // Element: header, request, then the bar array's header (size twice) and the tick array's.
    EXPECT_EQ(3u, WordAt(tickBytes, 2 + 4 + 96 + 8));
    EXPECT_EQ(3u, WordAt(tickBytes, 2 + 4 + 96 + 12));
    EXPECT_EQ(pendingTickRequest::kGrowBy, WordAt(tickBytes, 2 + 4 + 96 + 16));
    EXPECT_EQ(2u, WordAt(tickBytes, 2 + 4 + 96 + 20 + 8));
    // No address of this process leaves in the raw form.
    EXPECT_EQ(0u, WordAt(tickBytes, 2 + 4 + 96 + 4));

    std::list<pendingTickRequest> tickBack;
    ASSERT_TRUE(Loaded(tickBytes, tickBack));
    ASSERT_EQ(2u, tickBack.size());
    auto original = ticks.begin();
    for (const pendingTickRequest& back : tickBack) {
        ExpectSameRawFields(original->m_request, back.m_request);
        EXPECT_TRUE(back.m_bars.empty());
        EXPECT_TRUE(back.m_ticks.empty());
        ++original;
    }

    const std::vector<pendingDailyRequest> days = {Daily(7)};
    const Bytes dayBytes = Stored(days);
    ASSERT_EQ(2u + pendingDailyRequest::kRawSize, dayBytes.size());
    EXPECT_EQ(12u, WordAt(dayBytes, 2 + 76));
    EXPECT_EQ(4u, WordAt(dayBytes, 2 + 80 + 8));
    std::vector<pendingDailyRequest> dayBack;
    ASSERT_TRUE(Loaded(dayBytes, dayBack));
    ASSERT_EQ(1u, dayBack.size());
    EXPECT_EQ(days[0].m_request.GetRawForm(), dayBack[0].m_request.GetRawForm());
    EXPECT_EQ(12u, dayBack[0].m_noData);
    EXPECT_TRUE(dayBack[0].m_bars.empty());
    EXPECT_TRUE(dayBack[0].m_request.m_symbol.empty());
}

TEST(PendingListArchiveTest, RealTimeElementsTravelAsTheirBytesAndALongListUsesTheLongCount)
{
    std::vector<pendingRealTimeRequest> list(pending_list_archive::kLongCount);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i].m_bytes[0] = static_cast<std::uint8_t>(i);
        list[i].m_bytes[pendingRealTimeRequest::kRawSize - 1] = static_cast<std::uint8_t>(i >> 8);
    }
    const Bytes bytes = Stored(list);
    ASSERT_EQ(6u + list.size() * pendingRealTimeRequest::kRawSize, bytes.size());
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFF, bytes[1]);
    EXPECT_EQ(0xFFFFu, WordAt(bytes, 2));

    std::vector<pendingRealTimeRequest> back;
    ASSERT_TRUE(Loaded(bytes, back));
    ASSERT_EQ(list.size(), back.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        ASSERT_EQ(list[i].m_bytes, back[i].m_bytes) << i;
    }

    const std::vector<pendingRealTimeRequest> none;
    EXPECT_EQ((Bytes{0, 0}), Stored(none));
}

TEST(PendingListArchiveTest, ADamagedListIsRefusedAndLeavesTheListAsItWas)
{
    const Bytes good = Stored(std::vector<pendingDailyRequest>{Daily(1), Daily(2)});
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"half a count", {2}},
        {"last element cut short", Bytes(good.begin(), good.end() - 1)},
        {"count above what is there", [&] {
             Bytes b = good;
             b[0] = 3;
             return b;
         }()},
        {"long count of 4 billion", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<pendingDailyRequest> list = {Daily(9)};
        EXPECT_FALSE(Loaded(c.bytes, list)) << c.what;
        ASSERT_EQ(1u, list.size()) << c.what;
        EXPECT_EQ(10u, list[0].m_request.m_clientSocket) << c.what;
    }
}
