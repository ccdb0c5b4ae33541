#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplies.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/tests/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace history_test;

namespace {

constexpr std::uint32_t kReplySocket = 0x1234;
constexpr std::uint32_t kWord = 0x0A0B0C0D;
constexpr std::uint32_t kFirstWord = 0x77;
const std::string kSignature = "DBCQSHdr0200";

CRuvDailyRequest DailyRequest(std::uint32_t type)
{
    CRuvDailyRequest r;
    r.m_clientSocket = kReplySocket;
    r.m_requestType = type;
    r.m_requestWord = kWord;
    r.m_secondWord = 0x5EC0;
    r.m_period = 9;
    r.m_symbol = "MSFT";
    r.m_start = COleDateTime(2024, 1, 1, 12, 0, 0);
    r.m_end = COleDateTime(2024, 3, 1, 12, 0, 0);
    return r;
}

dbcDailyHistory DayBar(int day, std::int32_t openInterest = 0)
{
    dbcDailyHistory bar;
    bar.date = COleDateTime(2024, 3, day, 0, 0, 0).m_dt;
    bar.openInterest = openInterest;
    bar.high = 12.5f;
    bar.low = 10.25f;
    bar.open = 11.0f;
    bar.close = 12.0f;
    bar.volume = 4000000000u;
    return bar;
}

CHistServerData DailyResult(const CRuvDailyRequest& request, std::vector<dbcDailyHistory> bars, std::uint32_t lastPart,
                            std::uint32_t noData = 0)
{
    CHistServerData data;
    data.m_request = request;
    data.m_bars = std::move(bars);
    data.m_lastPart = lastPart;
    data.m_noData = noData;
    return data;
}

CRuvTickRequest TickRequest(std::uint32_t barWord)
{
    CRuvTickRequest r;
    r.m_clientSocket = kReplySocket;
    r.m_requestWord = kWord;
    r.m_firstWord = kFirstWord;
    r.m_barWord = barWord;
    r.m_symbol = "IBM";
    r.m_start = COleDateTime(2024, 3, 1, 9, 30, 0);
    r.m_end = COleDateTime(2024, 3, 1, 10, 30, 0);
    return r;
}

// Bars or ticks numbered from..to: a bar's time and a tick's word 0 are its number.
std::vector<dbcBarHistory> Bars(int from, int to)
{
    std::vector<dbcBarHistory> bars;
    for (int i = from; i <= to; ++i) {
        dbcBarHistory bar;
        bar.time = i;
        bars.push_back(bar);
    }
    return bars;
}

std::vector<dbcTickHistory> Ticks(int from, int to)
{
    std::vector<dbcTickHistory> ticks;
    for (int i = from; i <= to; ++i) {
        dbcTickHistory tick;
        tick.word0 = static_cast<std::uint32_t>(i);
        tick.value = i * 0.5;
        ticks.push_back(tick);
    }
    return ticks;
}

CTickServerData TickResult(const CRuvTickRequest& request, std::vector<dbcTickHistory> ticks,
                           std::vector<dbcBarHistory> bars, std::uint32_t lastPart)
{
    CTickServerData data;
    data.m_request = request;
    data.m_ticks = std::move(ticks);
    data.m_bars = std::move(bars);
    data.m_lastPart = lastPart;
    return data;
}

// The end record that closes a reply: its first 32 bytes with type 5 and length 32.
Bytes EndRecord(std::int32_t word20)
{
    return Fixture(32).Text(0, kSignature).U32(12, 5).U32(16, 32).I32(20, word20).U32(24, 1).U32(28, kWord).bytes;
}

class HistoryRepliesTest : public ::testing::Test {
protected:
    RecordingSink sink;
    RecordingTrace trace;
    RecordingPacker packer;
    CHistoryClientState client{kReplySocket};
    CHistoryReplies replies{HistoryTraceSwitches{true, true}, &trace, &packer};
};

TEST_F(HistoryRepliesTest, DailyNoDataRepliesAndEndRecordsByteForByte)
{
    struct Case {
        std::uint32_t type;
        Bytes expected;
    };
    const Case cases[] = {
        {12, Join({Fixture(204)
                       .Text(0, kSignature).U32(12, 12).U32(16, 204).I32(20, -11).U32(24, 1).U32(28, kWord)
                       .I32(32, -11).Text(40, "MSFT").U32(192, 9).U32(196, 1).U32(200, 0x5EC0).bytes,
                   EndRecord(-11)})},
        {22, Join({Fixture(208)
                       .Text(0, kSignature).U32(12, 21).U32(16, 208).I32(20, -11).U32(24, 1).U32(28, kWord)
                       .I32(32, -11).Text(40, "MSFT").U32(192, 9).U32(196, 1).U32(204, 0x5EC0).bytes,
                   EndRecord(-11)})},
        {1, Join({Fixture(36).Text(0, kSignature).U32(12, 6).U32(16, 36).U32(24, 1).U32(28, kWord).U32(32, 204).bytes,
                  EndRecord(0)})},
    };
    for (const Case& c : cases) {
        sink.sent.clear();
        client.AddPendingDaily(DailyRequest(c.type));
        replies.SendHistServerNoData(DailyResult(DailyRequest(c.type), {}, 1, 1), &client, &sink);
        EXPECT_EQ(sink.AllSent(), c.expected) << c.type;
        EXPECT_TRUE(client.GetPendingDaily().empty()) << c.type;
    }
}

TEST_F(HistoryRepliesTest, Type18WithoutDataGetsNoReplyAndStaysListed)
{
    client.AddPendingDaily(DailyRequest(18));
    replies.SendHistServerNoData(DailyResult(DailyRequest(18), {}, 1, 1), &client, &sink);
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(client.GetPendingDaily().size(), 1u);
}

TEST_F(HistoryRepliesTest, TickNoDataReplyByteForByte)
{
    client.AddPendingTick(TickRequest(0));
    replies.SendTickServerNoData(TickResult(TickRequest(0), {}, {}, 1), &client, &sink);
    Fixture expected(396);
    expected.Text(0, kSignature).U32(12, 2).U32(16, 396).U32(24, 1).U32(28, kWord);
    expected.U32(40, 1709285400).U32(44, 1709289000);  // 2024-03-01 09:30 and 10:30 as read
    expected.U32(304, kFirstWord).Text(308, "IBM").I32(376, -11).U32(380, 1);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0], expected.bytes);
    EXPECT_TRUE(client.GetPendingTick().empty());
}

TEST_F(HistoryRepliesTest, ADailyAnswerInThreePartsIsOneReplyCountingEveryBar)
{
    const CRuvDailyRequest request = DailyRequest(12);
    client.AddPendingDaily(request);
    replies.ProcessCmpHistServerData(DailyResult(request, {DayBar(1), DayBar(2)}, 0), &client, &sink);
    replies.ProcessCmpHistServerData(DailyResult(request, {DayBar(3), DayBar(4), DayBar(5)}, 0), &client, &sink);
    EXPECT_TRUE(sink.sent.empty());
    replies.ProcessCmpHistServerData(DailyResult(request, {DayBar(6), DayBar(7), DayBar(8), DayBar(9)}, 1), &client,
                                     &sink);

    const std::uint32_t unpacked = 204 + 96 * 9 - 32;
    const Bytes expected = Join({
        Fixture(36).Text(0, kSignature).U32(12, 13).U32(16, 36).U32(24, 1).U32(28, kWord).U32(32, unpacked).bytes,
        EndRecord(0),
    });
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0], expected);
    EXPECT_TRUE(client.GetPendingDaily().empty());

    ASSERT_EQ(packer.blocks.size(), 1u);
    const Bytes& block = packer.blocks[0].data;
    EXPECT_TRUE(packer.blocks[0].writeSize);
    ASSERT_EQ(block.size(), unpacked);
    EXPECT_EQ(U32At(block, 36 - 32), 9u) << "bar count";
    EXPECT_EQ(U32At(block, 192 - 32), 9u) << "period";
    EXPECT_EQ(U32At(block, 200 - 32), 0x5EC0u) << "second word";
    const std::size_t last = 204 - 32 + 96 * 8;
    EXPECT_EQ(U32At(block, last), 20240309u);
    EXPECT_EQ(U32At(block, last + 4), 31u) << "no open interest";
    EXPECT_EQ(F64At(block, last + 8), 11.0);
    EXPECT_EQ(F64At(block, last + 16), 12.5);
    EXPECT_EQ(F64At(block, last + 24), 10.25);
    EXPECT_EQ(F64At(block, last + 32), 12.0);
    EXPECT_EQ(F64At(block, last + 40), 4000000000.0) << "volume unsigned";
}

TEST_F(HistoryRepliesTest, DailyRecordsOfEachTypeAndTheirOrder)
{
    struct Case {
        std::uint32_t type;
        std::vector<dbcDailyHistory> held;
        std::vector<dbcDailyHistory> last;
        std::vector<std::uint32_t> dates;
    };
    const Case cases[] = {
        {18, {DayBar(10), DayBar(9)}, {DayBar(8), DayBar(7)}, {20240307, 20240308, 20240309, 20240310}},
        {18, {DayBar(1), DayBar(2)}, {DayBar(3)}, {20240301, 20240302, 20240303}},
        {22, {}, {DayBar(5), DayBar(4)}, {20240304, 20240305}},
        {22, {DayBar(4), DayBar(5)}, {}, {20240304, 20240305}},
    };
    for (const Case& c : cases) {
        packer.blocks.clear();
        const CRuvDailyRequest request = DailyRequest(c.type);
        client.AddPendingDaily(request);
        if (!c.held.empty()) {
            replies.ProcessCmpHistServerData(DailyResult(request, c.held, 0), &client, &sink);
        }
        replies.ProcessCmpHistServerData(DailyResult(request, c.last, 1), &client, &sink);
        ASSERT_EQ(packer.blocks.size(), 1u);
        const Bytes& block = packer.blocks[0].data;
        const std::size_t header = (c.type == 22 ? 208 : 204) - 32;
        ASSERT_EQ(block.size(), header + 116 * c.dates.size());
        for (std::size_t i = 0; i < c.dates.size(); ++i) {
            EXPECT_EQ(U32At(block, header + 116 * i), c.dates[i]) << c.type << " #" << i;
            EXPECT_EQ(U32At(block, header + 116 * i + 64), c.dates[i]) << "the date again at 64";
        }
        if (c.type == 22) {
            EXPECT_EQ(U32At(block, 184 - 32), c.dates.front()) << "earliest";
            EXPECT_EQ(U32At(block, 188 - 32), c.dates.back()) << "latest";
            EXPECT_EQ(U32At(block, 204 - 32), 0x5EC0u);
        }
    }
}

TEST_F(HistoryRepliesTest, DailyType1CarriesItsBarsWithoutOpenInterest)
{
    const CRuvDailyRequest request = DailyRequest(1);
    client.AddPendingDaily(request);
    replies.ProcessCmpHistServerData(DailyResult(request, {DayBar(1, 500), DayBar(2)}, 1), &client, &sink);

    const std::uint32_t unpacked = 236 + 32 * 2 - 32;
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0],
              Join({Fixture(36).Text(0, kSignature).U32(12, 6).U32(16, 36).U32(24, 1).U32(28, kWord)
                        .U32(32, unpacked).bytes,
                    Fixture(32).Text(0, kSignature).U32(12, 5).U32(16, 32).U32(24, 1).U32(28, kWord).bytes}));
    const Bytes& block = packer.blocks.at(0).data;
    EXPECT_EQ(U32At(block, 52 - 32), 2u);
    EXPECT_EQ(U32At(block, 60 - 32), 64u);
    EXPECT_EQ(std::string(block.begin() + 32, block.begin() + 36), "MSFT");
    EXPECT_EQ(U32At(block, 164 - 32), 0x5EC0u);
    const std::size_t first = 236 - 32;
    EXPECT_EQ(F64At(block, first), COleDateTime(2024, 3, 1, 0, 0, 0).m_dt);
    EXPECT_EQ(U32At(block, first + 8), 0u) << "open interest cleared";
    EXPECT_EQ(U32At(block, first + 28), 4000000000u);
}

TEST_F(HistoryRepliesTest, TwoThousandFiveHundredBarsGoInBlocksOfAThousandEndingOnTheLast)
{
    struct Case {
        const char* client;
        std::vector<std::int32_t> firstBars;
    };
    const Case cases[] = {
        {"AmiBroker", {1, 1001, 2001}},
        {"QCollector", {1501, 501, 1}},  // Neuroshell: blocks from the end
    };
    for (const Case& c : cases) {
        CHistoryClientState state(kReplySocket);
        state.Authorise(c.client);
        RecordingSink out;
        packer.blocks.clear();
        const CRuvTickRequest request = TickRequest(5);
        state.AddPendingTick(request);
        replies.ProcessCmpTickServerDataSv(TickResult(request, {}, Bars(1, 1500), 0), &state, &out);
        EXPECT_TRUE(out.sent.empty());
        replies.ProcessCmpTickServerDataSv(TickResult(request, {}, Bars(1501, 2500), 1), &state, &out);

        ASSERT_EQ(out.sent.size(), 3u) << c.client;
        const std::uint32_t counts[] = {1000, 1000, 500};
        for (std::size_t k = 0; k < 3; ++k) {
            const bool last = k == 2;
            Fixture header(400);
            header.Text(0, kSignature).U32(12, 3).U32(16, 400).U32(24, 1).U32(28, kWord);
            header.U32(40, 1709285400).U32(44, 1709289000).U32(48, 5).U32(308, kFirstWord).U32(380, 1);
            header.U32(384, last ? 1 : 0).U32(388, counts[k]);
            EXPECT_EQ(out.sent[k], header.bytes) << c.client << " block " << k;
            const Bytes& block = packer.blocks.at(k).data;
            EXPECT_FALSE(packer.blocks[k].writeSize);
            EXPECT_EQ(block.size(), 56u * counts[k]);
            EXPECT_EQ(static_cast<std::int32_t>(U32At(block, 0)), c.firstBars[k]) << c.client << " block " << k;
        }
        EXPECT_TRUE(state.GetPendingTick().empty());
    }
}

TEST_F(HistoryRepliesTest, BarsWithNegativeTimesAreRemovedAndAnEmptyAnswerStillEnds)
{
    const CRuvTickRequest request = TickRequest(5);
    client.AddPendingTick(request);
    std::vector<dbcBarHistory> bars = Bars(1, 3);
    bars[1].time = -1;
    replies.ProcessCmpTickServerDataSv(TickResult(request, {}, bars, 1), &client, &sink);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(U32At(sink.sent[0], 388), 2u);
    EXPECT_TRUE(trace.HasLine("Removed bar with wrong time at index 1"));

    client.AddPendingTick(request);
    replies.ProcessCmpTickServerDataSv(TickResult(request, {}, {}, 1), &client, &sink);
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(U32At(sink.sent[1], 384), 1u) << "the end";
    EXPECT_EQ(U32At(sink.sent[1], 388), 0u);
    EXPECT_TRUE(client.GetPendingTick().empty());
}

TEST_F(HistoryRepliesTest, TicksAreHeldBelowAHundredAndReversedForTheNamedClients)
{
    struct Case {
        const char* client;
        bool reversed;
    };
    const Case cases[] = {{"TS7UTI", true}, {"AmiBroker", true}, {"NinjaTrader", true}, {"QCollector", false}};
    for (const Case& c : cases) {
        CHistoryClientState state(kReplySocket);
        state.Authorise(c.client);
        RecordingSink out;
        packer.blocks.clear();
        const CRuvTickRequest request = TickRequest(0);
        state.AddPendingTick(request);
        replies.ProcessCmpTickServerDataSv(TickResult(request, Ticks(1, 40), {}, 0), &state, &out);
        replies.ProcessCmpTickServerDataSv(TickResult(request, Ticks(41, 80), {}, 0), &state, &out);
        EXPECT_TRUE(out.sent.empty()) << c.client;
        replies.ProcessCmpTickServerDataSv(TickResult(request, Ticks(81, 100), {}, 1), &state, &out);

        Fixture header(396);
        header.Text(0, kSignature).U32(12, 2).U32(16, 396).U32(24, 1).U32(28, kWord);
        header.U32(40, 1709285400).U32(44, 1709289000).U32(304, kFirstWord).U32(376, 1).U32(380, 1).U32(384, 100);
        ASSERT_EQ(out.sent.size(), 1u) << c.client;
        EXPECT_EQ(out.sent[0], header.bytes) << c.client;
        const Bytes& block = packer.blocks.at(0).data;
        ASSERT_EQ(block.size(), 4000u);
        EXPECT_EQ(U32At(block, 0), c.reversed ? 100u : 1u) << c.client;
        EXPECT_EQ(U32At(block, 3960), c.reversed ? 1u : 100u) << c.client;
        EXPECT_EQ(F64At(block, 8), c.reversed ? 50.0 : 0.5) << "the tick's double follows its two words";
        EXPECT_TRUE(state.GetPendingTick().empty());
    }
}

TEST_F(HistoryRepliesTest, TickBlocksHoldAtMost9999AndOnlyTheLastOfTheLastPartEnds)
{
    const CRuvTickRequest request = TickRequest(0);
    client.AddPendingTick(request);
    replies.ProcessCmpTickServerDataSv(TickResult(request, Ticks(1, 150), {}, 0), &client, &sink);
    ASSERT_EQ(sink.sent.size(), 1u) << "a hundred or more are sent at once";
    EXPECT_EQ(U32At(sink.sent[0], 380), 0u);
    EXPECT_EQ(U32At(sink.sent[0], 384), 150u);
    ASSERT_EQ(client.GetPendingTick().size(), 1u);
    EXPECT_TRUE(client.GetPendingTick().front().m_ticks.empty());

    replies.ProcessCmpTickServerDataSv(TickResult(request, Ticks(1, 10000), {}, 1), &client, &sink);
    ASSERT_EQ(sink.sent.size(), 3u);
    EXPECT_EQ(U32At(sink.sent[1], 384), 9999u);
    EXPECT_EQ(U32At(sink.sent[1], 380), 0u);
    EXPECT_EQ(U32At(sink.sent[2], 384), 1u);
    EXPECT_EQ(U32At(sink.sent[2], 380), 1u);
    EXPECT_TRUE(client.GetPendingTick().empty());
}

TEST_F(HistoryRepliesTest, AFailedSendEndsTheReplyAndTheRequest)
{
    const CRuvTickRequest request = TickRequest(0);
    client.AddPendingTick(request);
    sink.failFrom = 1;
    replies.ProcessCmpTickServerDataSv(TickResult(request, Ticks(1, 25000), {}, 1), &client, &sink);
    EXPECT_EQ(sink.attempts, 2u) << "the third block is not tried";
    EXPECT_EQ(sink.sent.size(), 1u);
    EXPECT_TRUE(trace.HasLine("Unable to send data. Error code: 10054"));
    EXPECT_TRUE(client.GetPendingTick().empty());
}

TEST_F(HistoryRepliesTest, UnmatchedResultsAreNoDataAndGoneClientsGetNothing)
{
    replies.ProcessCmpHistServerData(DailyResult(DailyRequest(12), {DayBar(1)}, 1), &client, &sink);
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(sink.sent[0].size(), 204u) << "no pending request: answered as no data";
    EXPECT_EQ(sink.sent[1], EndRecord(-11));

    sink.sent.clear();
    replies.ProcessCmpHistServerData(DailyResult(DailyRequest(12), {DayBar(1)}, 1), nullptr, nullptr);
    replies.ProcessCmpTickServerDataSv(TickResult(TickRequest(5), {}, Bars(1, 2), 1), nullptr, nullptr);
    replies.SendTickServerNoData(TickResult(TickRequest(0), {}, {}, 1), nullptr, nullptr);
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(trace.HasLine("Unable to get data socket"));
}

// The answer comes back with the request as its raw form carried it: without symbol or client
// name. The reply names the symbol the client asked for, kept with its pending request.
TEST_F(HistoryRepliesTest, RepliesNameThePendingRequestsSymbolWhenTheAnswerHasNone)
{
    struct Case {
        const char* reply;
        std::function<Bytes()> answer;  // the bytes that hold the symbol
        std::size_t symbolAt;
        std::string symbol;
    };
    const auto blank = [](auto request) {
        request.m_symbol.clear();
        request.m_clientName.clear();
        return request;
    };
    const Case cases[] = {
        {"tick no data",
         [&] {
             client.AddPendingTick(TickRequest(0));
             replies.SendTickServerNoData(TickResult(blank(TickRequest(0)), {}, {}, 1), &client, &sink);
             return sink.sent.at(0);
         },
         308, "IBM"},
        {"daily no data",
         [&] {
             client.AddPendingDaily(DailyRequest(12));
             replies.SendHistServerNoData(DailyResult(blank(DailyRequest(12)), {}, 1, 1), &client, &sink);
             return sink.sent.at(0);
         },
         40, "MSFT"},
        {"daily bars",
         [&] {
             client.AddPendingDaily(DailyRequest(12));
             replies.ProcessCmpHistServerData(DailyResult(blank(DailyRequest(12)), {DayBar(1)}, 1), &client, &sink);
             return packer.blocks.at(0).data;
         },
         40 - 32, "MSFT"},
    };
    for (const Case& c : cases) {
        sink.sent.clear();
        packer.blocks.clear();
        const Bytes bytes = c.answer();
        ASSERT_GE(bytes.size(), c.symbolAt + c.symbol.size() + 1) << c.reply;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + c.symbolAt)), c.symbol) << c.reply;
        EXPECT_TRUE(client.GetPendingTick().empty() && client.GetPendingDaily().empty()) << c.reply;
    }
}

}  // namespace
