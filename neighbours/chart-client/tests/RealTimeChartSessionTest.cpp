#include "neighbours/chart-client/RealTimeChartSession.h"
#include "neighbours/tws-simulator/SimStamp.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/DodureTradeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTrace.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The server's side of the conversation, without sockets: its parser answers what the session
// sends.
class Server : public IRealTimeClientSink, public IRealTimeTrace {
public:
    Server() : parser({true, true}, this) {}

    void Receive(const Bytes& bytes) { parser.GlueData(state, bytes.data(), bytes.size(), *this); }
    void SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        toClient.insert(toClient.end(), data, data + length);
    }
    void SendStatusFrameToThisClient() override {}
    void Trace(const char*, const char*, const std::string& text) override { traces.push_back(text); }

    Bytes Take()
    {
        Bytes bytes;
        bytes.swap(toClient);
        return bytes;
    }

    CRealTimeClientParser parser;
    CRealTimeClientState state;
    Bytes toClient;
    std::vector<std::string> traces;
};

Bytes Trade(const std::string& symbol, std::int32_t price, std::uint32_t volume = 0)
{
    CTradeDataRecordDword record;
    record.m_symbol = symbol;
    record.m_tradePrice = price;
    record.m_tradeBase = 100;
    record.m_tradeVolume = volume;
    record.m_fieldMask = CTradeDataRecordDword::tradePriceBit;
    if (volume != 0) {
        record.m_fieldMask |= CTradeDataRecordDword::tradeVolumeBit;
    }
    CDodureTradeMessage message;
    message.SetClock([] { return 5u; });
    message.BuildTradeMessage(record, 0, 18016);
    return Bytes(message.GetMessage(), message.GetMessage() + message.GetLength());
}

TEST(RealTimeChartSession, AuthorisesThenAdvisesThenShowsItsSymbols)
{
    std::vector<std::string> lines;
    CRealTimeChartSession session("MyChart", {"MSFT", "IBM"}, [&](const std::string& line) { lines.push_back(line); });
    Server server;

    const Bytes first = session.TakeOutgoing();
    ASSERT_EQ(first.size(), 468u);
    EXPECT_TRUE(session.TakeOutgoing().empty());
    server.Receive(first);
    EXPECT_EQ(server.state.GetName(), "MyChart");
    EXPECT_TRUE(server.state.IsAuthorised());

    const Bytes echo = server.Take();
    session.OnReceived(echo.data(), 100);
    EXPECT_FALSE(session.IsAuthorised());
    EXPECT_TRUE(session.TakeOutgoing().empty());
    session.OnReceived(echo.data() + 100, echo.size() - 100);
    EXPECT_TRUE(session.IsAuthorised());

    server.Receive(session.TakeOutgoing());
    int advised = 0;
    for (const std::string& trace : server.traces) {
        advised += (trace == "RT: Advise: MSFT" || trace == "RT: Advise: IBM") ? 1 : 0;
    }
    EXPECT_EQ(advised, 2);

    // A second echo changes nothing.
    session.OnReceived(echo.data(), echo.size());
    EXPECT_TRUE(session.TakeOutgoing().empty());

    for (const Bytes& message : {Trade("MSFT", 40525), Trade("ORCL", 100), Trade("IBM", 12000)}) {
        session.OnReceived(message.data(), message.size());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"echo 468 Dodure: 4.1 (Build 79) 09/16/98",
                                               "echo 468 Dodure: 4.1 (Build 79) 09/16/98",
                                               "18016 trade MSFT trade=405.25 time=invalid sent=5",
                                               "18016 trade IBM trade=120.00 time=invalid sent=5"}));
    const CRealTimeChartSession::Counts& counts = session.GetCounts();
    EXPECT_EQ(counts.echo, 2u);
    EXPECT_EQ(counts.trade, 3u);
    EXPECT_EQ(counts.otherSymbols, 1u);
    EXPECT_EQ(session.Summarise(),
              "5 messages (quote 0, trade 3, update 0, status 0, echo 2, other 0), 1 of them for symbols not advised, " +
                  std::to_string(2 * 468 + 173 + 173 + 172) + " bytes");
}

// The simulator's stamped trades, of any symbol, reach the measurement with their step count
// (the price) and send time (the trade volume).
TEST(RealTimeChartSession, StampedTradesOfEverySymbolAreMeasured)
{
    CRealTimeChartSession session("Bench", {"MSFT"});
    CStampedTradeStats stats;
    session.MeasureStampedTrades(&stats);
    Server server;
    server.Receive(session.TakeOutgoing());
    const Bytes echo = server.Take();
    session.OnReceived(echo.data(), echo.size());
    const std::uint32_t sent = CSimStamp::NowMicroseconds();
    for (const Bytes& message : {Trade("MSFT", 100001, sent), Trade("ORCL", 100007, sent), Trade("MSFT", 100004, sent)}) {
        session.OnReceived(message.data(), message.size());
    }
    EXPECT_EQ(stats.GetTrades(), 3u);
    EXPECT_EQ(stats.GetSymbolCount(), 2u);
    EXPECT_EQ(stats.GetLost(), 2u);
    EXPECT_LT(stats.DelayQuantile(0.99), 10000000u);
}

TEST(RealTimeChartSession, OversizedRecordFailsTheSession)
{
    CRealTimeChartSession session("MyChart", {"MSFT"});
    Bytes frame = Trade("MSFT", 1);
    frame[10] = 1;  // 64 KB and more announced
    session.OnReceived(frame.data(), frame.size());
    EXPECT_TRUE(session.HasFailed());
    EXPECT_NE(session.GetFailure().find("65709"), std::string::npos);
}

}  // namespace
