#include "neighbours/chart-client/RealTimeChartSession.h"
#include "neighbours/chart-client/WinsockChartRunner.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/DodureTradeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTrace.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Message(const std::string& symbol, std::uint32_t kind)
{
    CTradeDataRecordDword record;
    record.m_symbol = symbol;
    record.m_tradePrice = 40525;
    record.m_ask = 40530;
    record.m_tradeBase = 100;
    record.m_askBidBase = 100;
    record.m_fieldMask = CTradeDataRecordDword::tradePriceBit | CTradeDataRecordDword::askBit;
    CDodureTradeMessage message;
    message.SetClock([] { return 7u; });
    message.BuildTradeMessage(record, 0, kind);
    return Bytes(message.GetMessage(), message.GetMessage() + message.GetLength());
}

void SendAll(SOCKET socket, const Bytes& bytes)
{
    ::send(socket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
}

// One client's side of a small real-time server built from the protocol core: it answers the
// authorisation, waits for the advise frames, then sends what `script` gives and closes.
class ServedClient : public IRealTimeClientSink, public IRealTimeTrace {
public:
    explicit ServedClient(SOCKET socket) : m_socket(socket), m_parser({true, true}, this) {}

    void SendToThisClient(const std::uint8_t* data, std::size_t length) override { SendAll(m_socket, Bytes(data, data + length)); }
    void SendStatusFrameToThisClient() override {}
    void Trace(const char*, const char*, const std::string& text) override { m_advised += text.rfind("RT: Advise: ", 0) == 0; }

    void Serve(int advises, const Bytes& script)
    {
        char buffer[1000];
        while (m_advised < advises) {
            const int received = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (received <= 0) {
                return;
            }
            m_parser.GlueData(m_state, reinterpret_cast<const std::uint8_t*>(buffer), static_cast<std::size_t>(received), *this);
        }
        SendAll(m_socket, script);
    }

private:
    SOCKET m_socket;
    CRealTimeClientParser m_parser;
    CRealTimeClientState m_state;
    int m_advised = 0;
};

class FakeServer {
public:
    FakeServer()
    {
        WSADATA data;
        ::WSAStartup(MAKEWORD(2, 2), &data);
        m_listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 16);
        int size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ::ntohs(address.sin_port);
    }
    ~FakeServer()
    {
        if (m_thread.joinable()) {
            m_thread.join();
        }
        ::closesocket(m_listener);
        ::WSACleanup();
    }

    // Serves `clients` connections one after the other; `close` ends each once served.
    void Start(int clients, int advises, Bytes script, bool close = true)
    {
        m_thread = std::thread([=, this] {
            std::vector<SOCKET> open;
            for (int i = 0; i < clients; ++i) {
                const SOCKET socket = ::accept(m_listener, nullptr, nullptr);
                ServedClient(socket).Serve(advises, script);
                open.push_back(socket);
                if (close) {
                    ::closesocket(socket);
                }
            }
            if (!close) {
                ::Sleep(3000);
                for (SOCKET socket : open) {
                    ::closesocket(socket);
                }
            }
        });
    }

    std::uint16_t port = 0;

private:
    SOCKET m_listener = INVALID_SOCKET;
    std::thread m_thread;
};

Bytes Script()
{
    Bytes script = Message("MSFT", 18296);
    const Bytes other = Message("ORCL", 18016);
    script.insert(script.end(), other.begin(), other.end());
    const CRealTimeStatusFrame::Bytes status = CRealTimeStatusFrame::Build();
    script.insert(script.end(), status.begin(), status.end());
    return script;
}

TEST(WinsockChartRunner, OneClientPrintsItsSymbolsUntilTheServerCloses)
{
    FakeServer server;
    server.Start(1, 2, Script());
    std::vector<std::string> lines;
    CRealTimeChartSession session("MyChart", {"MSFT", "IBM"}, [&](const std::string& line) { lines.push_back(line); });
    CWinsockChartRunner runner;
    const auto outcomes = runner.Run(server.port, {&session}, 20);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].connected);
    EXPECT_TRUE(outcomes[0].closedByServer);
    EXPECT_EQ(outcomes[0].error, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"echo 468 Dodure: 4.1 (Build 79) 09/16/98",
                                               "18296 quote MSFT trade=405.25 ask=405.30 time=invalid sent=7",
                                               "status MESSAGE_STATUS sent=926463484"}));
}

TEST(WinsockChartRunner, ManyClientsAreCountedApart)
{
    FakeServer server;
    server.Start(3, 1, Script());
    std::vector<std::unique_ptr<CRealTimeChartSession>> sessions;
    std::vector<IChartSession*> running;
    for (int i = 0; i < 3; ++i) {
        sessions.push_back(std::make_unique<CRealTimeChartSession>("Load", std::vector<std::string>{"MSFT"}));
        running.push_back(sessions.back().get());
    }
    CWinsockChartRunner runner;
    const auto outcomes = runner.Run(server.port, running, 20);
    ASSERT_EQ(outcomes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(outcomes[i].closedByServer) << i;
        const CRealTimeChartSession::Counts& counts = sessions[i]->GetCounts();
        EXPECT_EQ(counts.echo, 1u);
        EXPECT_EQ(counts.quote, 1u);
        EXPECT_EQ(counts.trade, 1u);
        EXPECT_EQ(counts.status, 1u);
        EXPECT_EQ(counts.otherSymbols, 1u);
    }
}

TEST(WinsockChartRunner, StopsAtTheTimeLimitWithTheConnectionOpen)
{
    FakeServer server;
    server.Start(1, 1, Bytes(), false);
    CRealTimeChartSession session("MyChart", {"MSFT"});
    CWinsockChartRunner runner;
    const auto outcomes = runner.Run(server.port, {&session}, 1);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].connected);
    EXPECT_FALSE(outcomes[0].closedByServer);
    EXPECT_TRUE(session.IsAuthorised());
}

TEST(WinsockChartRunner, OversizedRecordDropsTheConnection)
{
    FakeServer server;
    Bytes huge = Message("MSFT", 18296);
    huge[10] = 1;
    server.Start(1, 1, huge);
    CRealTimeChartSession session("MyChart", {"MSFT"});
    CWinsockChartRunner runner;
    const auto outcomes = runner.Run(server.port, {&session}, 20);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_NE(outcomes[0].failure.find("announced a record"), std::string::npos);
}

// A connection the server ends, or leaves silent, before it answers the authorisation never
// reached the real-time protocol: the run failed, even though nothing on the wire was wrong.
TEST(WinsockChartRunner, NoAnswerToTheAuthorisationIsAFailure)
{
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "closed by the server" : "time limit");
        FakeServer server;
        server.Start(1, 0, Bytes(), close);
        CRealTimeChartSession session("MyChart", {"MSFT"});
        CWinsockChartRunner runner;
        const auto outcomes = runner.Run(server.port, {&session}, 1);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_TRUE(outcomes[0].connected);
        EXPECT_EQ(outcomes[0].closedByServer, close);
        EXPECT_EQ(outcomes[0].error, 0);
        EXPECT_FALSE(session.IsAuthorised());
        EXPECT_EQ(outcomes[0].failure, close ? "the server closed the connection without answering the authorisation"
                                             : "the server did not answer the authorisation");
    }
}

TEST(WinsockChartRunner, RefusedConnectionIsReported)
{
    std::uint16_t port = 0;
    {
        FakeServer closed;  // its port is free again once it is gone
        port = closed.port;
    }
    CRealTimeChartSession session("MyChart", {"MSFT"});
    CWinsockChartRunner runner;
    const auto outcomes = runner.Run(port, {&session}, 5);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].connected);
    EXPECT_NE(outcomes[0].error, 0);
}

}  // namespace
