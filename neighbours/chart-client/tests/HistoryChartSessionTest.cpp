// The history session against the server's own protocol core: what it sends is parsed by the
// server's parser, and what the server's replies send is decoded by the session.
#include "neighbours/chart-client/HistoryChartSession.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryReplies.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryRequestParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/KeepAliveRecord.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Kind = CHistoryChartSession::Ask::Kind;
constexpr std::uint32_t kNow = 1709287200;  // 2024-03-01 10:00:00 UTC

// The server's side: its parser and replies, with what they send kept for the session.
class Server : public IHistoryClientSink {
public:
    int SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        toClient.insert(toClient.end(), data, data + length);
        return 0;
    }
    void PostToMainWindow(std::uint32_t code, const std::uint8_t* data, std::size_t length) override
    {
        posts.push_back({code, Bytes(data, data + length)});
    }
    void Receive(const Bytes& bytes) { parser.GlueData(state, bytes.data(), bytes.size(), *this); }

    struct Post {
        std::uint32_t code;
        Bytes raw;
    };
    CHistoryRequestParser parser;
    CHistoryClientState state{0x55};
    Bytes toClient;
    std::vector<Post> posts;
};

TEST(HistoryChartSession, AuthorisesThenAsksAndDecodesEveryReply)
{
    std::vector<std::string> lines;
    CHistoryChartSession session("MyChart", {{Kind::daily, "AAPL"}, {Kind::ticks, "MSFT"}, {Kind::bars, "IBM"}}, 10,
                                 kNow, [&](const std::string& line) { lines.push_back(line); });
    Server server;
    server.Receive(session.TakeOutgoing());
    EXPECT_TRUE(server.state.IsAuthorised());
    EXPECT_EQ("MyChart", server.state.GetName());
    EXPECT_TRUE(session.TakeOutgoing().empty());  // nothing asked before the echo

    // The echo split over two reads.
    session.OnReceived(server.toClient.data(), 100);
    EXPECT_FALSE(session.IsAuthorised());
    session.OnReceived(server.toClient.data() + 100, server.toClient.size() - 100);
    ASSERT_TRUE(session.IsAuthorised());
    server.toClient.clear();
    server.Receive(session.TakeOutgoing());
    ASSERT_EQ(3u, server.posts.size());
    EXPECT_EQ(147u, server.posts[0].code);
    EXPECT_EQ(146u, server.posts[1].code);
    EXPECT_EQ(146u, server.posts[2].code);
    ASSERT_EQ(1u, server.state.GetPendingDaily().size());
    ASSERT_EQ(2u, server.state.GetPendingTick().size());
    const CRuvDailyRequest daily = server.state.GetPendingDaily().front().m_request;
    EXPECT_EQ("AAPL", daily.m_symbol);
    EXPECT_EQ(1u, daily.m_requestWord);
    const CRuvTickRequest ticks = server.state.GetPendingTick().front().m_request;
    const CRuvTickRequest bars = server.state.GetPendingTick().back().m_request;
    EXPECT_EQ("MSFT", ticks.m_symbol);
    EXPECT_EQ(0u, ticks.m_barWord);
    EXPECT_EQ("IBM", bars.m_symbol);
    EXPECT_NE(0u, bars.m_barWord);

    CHistoryReplies replies;
    CHistServerData noDaily;
    noDaily.m_noData = 1;
    noDaily.m_request = daily;
    replies.SendHistServerNoData(noDaily, &server.state, &server);
    CTickServerData noTicks;
    noTicks.m_noData = 1;
    noTicks.m_request = ticks;
    replies.SendTickServerNoData(noTicks, &server.state, &server);
    CTickServerData barData;
    barData.m_request = bars;
    barData.m_bars.resize(3);
    barData.m_lastPart = 1;
    replies.ProcessCmpTickServerDataSv(barData, &server.state, &server);
    const auto keepAlive = CKeepAliveRecord::Build();
    server.toClient.insert(server.toClient.end(), keepAlive.begin(), keepAlive.end());
    // Byte by byte: every split point must come out the same.
    lines.clear();
    for (std::uint8_t byte : server.toClient) {
        session.OnReceived(&byte, 1);
    }
    EXPECT_FALSE(session.HasFailed());
    EXPECT_EQ((std::vector<std::string>{"no data: request 1 (daily) AAPL", "end of request 1",
                                        "no data: request 2 (ticks) MSFT", "bars: request 3, block of 3 (last)",
                                        "keep-alive"}),
              lines)
        << ::testing::PrintToString(lines);
    EXPECT_EQ(3u, session.GetFinished());
}

TEST(HistoryChartSession, TsDaysIsShownAndAnImpossibleLengthFailsTheSession)
{
    std::vector<std::string> lines;
    CHistoryChartSession session("MyChart", {{Kind::ticks, "$TSDAYS"}}, 1, kNow,
                                 [&](const std::string& line) { lines.push_back(line); });
    Server server;
    server.Receive(session.TakeOutgoing());
    session.OnReceived(server.toClient.data(), server.toClient.size());
    server.toClient.clear();
    server.Receive(session.TakeOutgoing());
    session.OnReceived(server.toClient.data(), server.toClient.size());
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("tsdays: TSDAYS=9898 TSSYSTEM=TICKSRV-H-05", lines[1]);

    Bytes bad(32, 0);
    bad[16] = 0xFF;
    bad[17] = 0xFF;
    bad[18] = 0xFF;
    bad[19] = 0x7F;
    session.OnReceived(bad.data(), bad.size());
    EXPECT_TRUE(session.HasFailed());
    EXPECT_NE(std::string::npos, session.GetFailure().find("2147483647"));
}

// Records whose own words promise fields beyond their end are described, never read past.
TEST(HistoryChartSession, RecordsTooShortForTheirTypeAreDescribedNotRead)
{
    struct Case {
        std::uint32_t type;
        std::size_t length;
    };
    const Case cases[] = {{2, 32}, {2, 200}, {2, 387}, {3, 391}, {12, 32}, {12, 35}};
    for (const Case& c : cases) {
        Bytes record(c.length, 0);
        std::copy_n("DBCQSHdr0200", 12, record.begin());
        record[12] = static_cast<std::uint8_t>(c.type);
        record[16] = static_cast<std::uint8_t>(c.length);
        record[17] = static_cast<std::uint8_t>(c.length >> 8);
        record[28] = 7;
        EXPECT_EQ("record of type " + std::to_string(c.type) + ", request 7, " + std::to_string(c.length) + " bytes",
                  CHistoryChartSession::Describe(record.data(), record.size()));
    }
}

}  // namespace
