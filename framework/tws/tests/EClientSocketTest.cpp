// EClientSocket against the TWS simulator, under Wine: the socket edge and everything the
// programs rely on.
#include "framework/tws/EClientSocket.h"
#include "framework/tws/tests/TwsTestSupport.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Calls = std::vector<std::string>;

// Runs this thread's message loop until done() holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000)
{
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (done()) {
            return true;
        }
        if (::GetTickCount64() >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

Contract Stock(const std::string& symbol)
{
    Contract c;
    c.symbol = symbol;
    c.secType = "STK";
    c.exchange = "SMART";
    c.currency = "USD";
    return c;
}

class EClientSocketTest : public ::testing::Test {
protected:
    CRecordingWrapper wrapper;
    EClientSocket client{&wrapper};
    std::unique_ptr<CTwsSimulator> simulator;
    const DWORD owner = ::GetCurrentThreadId();
    bool offThread = false;

    void SetUp() override
    {
        wrapper.onEveryCall = [this] { offThread = offThread || ::GetCurrentThreadId() != owner; };
    }

    void TearDown() override
    {
        client.eDisconnect();
        if (simulator) {
            simulator->Stop();
        }
        EXPECT_FALSE(offThread) << "a callback ran on another thread";
    }

    void StartSimulator(int version, const std::string& scriptText = "")
    {
        CSimScript script;
        std::string error;
        ASSERT_TRUE(CSimScript::Parse(scriptText, script, error)) << error;
        simulator = std::make_unique<CTwsSimulator>(version, script);
        ASSERT_TRUE(simulator->Start(0));
    }

    bool Connect(int clientId = 1) { return client.eConnect("127.0.0.1", simulator->GetPort(), clientId); }

    bool Has(const std::string& call) const
    {
        return std::find(wrapper.calls.begin(), wrapper.calls.end(), call) != wrapper.calls.end();
    }

    bool WaitFor(const std::string& call) { return PumpUntil([&] { return Has(call); }); }

    std::size_t IndexOf(const std::string& call) const
    {
        return static_cast<std::size_t>(std::find(wrapper.calls.begin(), wrapper.calls.end(), call) -
                                        wrapper.calls.begin());
    }

    bool StartsWith502() const
    {
        return wrapper.calls.size() == 1 && wrapper.calls[0].rfind("error -1 502 Couldn't connect to TWS: ", 0) == 0;
    }
};

// A port on which nothing listens.
unsigned short FreePort()
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET probe = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::closesocket(probe);
    return ::ntohs(address.sin_port);
}

}  // namespace

TEST_F(EClientSocketTest, ConnectsAtEachVersionWithoutCallbacksInsideTheCall)
{
    for (int version : {100, 151, 176}) {
        StartSimulator(version);
        ASSERT_TRUE(Connect(7)) << version;
        EXPECT_TRUE(wrapper.calls.empty()) << "no callback runs inside eConnect";
        EXPECT_TRUE(client.isConnected());
        EXPECT_EQ(client.serverVersion(), version);
        EXPECT_FALSE(client.TwsConnectionTime().empty());
        ASSERT_TRUE(WaitFor("nextValidId 1"));
        EXPECT_TRUE(Has("managedAccounts DU1234567"));
        const auto requests = simulator->GetLog().GetAll();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].name, "START_API");
        EXPECT_EQ(requests[0].id, 7);
        client.eDisconnect();
        EXPECT_FALSE(client.isConnected());
        EXPECT_EQ(client.serverVersion(), 0);
        simulator->Stop();
        wrapper.calls.clear();
    }
}

TEST_F(EClientSocketTest, MarketDataArrivesAsPriceAndSizeTicksOnTheOwningThread)
{
    StartSimulator(176, R"(
on mktdata AAPL
    tick bid 1.5 200
    tick ask 1.6 300
    tick last 1.55 100
    tick volume 12345
    tick high 1.7
    tick asksize 400
)");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitFor("nextValidId 1"));
    wrapper.calls.clear();
    client.reqMktData(1, Stock("AAPL"), "", false);
    ASSERT_TRUE(WaitFor("tickSize 1 3 400"));
    EXPECT_EQ(wrapper.calls, Calls({"tickPrice 1 1 1.5 1", "tickSize 1 0 200", "tickPrice 1 2 1.6 1",
                                    "tickSize 1 3 300", "tickPrice 1 4 1.55 1", "tickSize 1 5 100",
                                    "tickSize 1 8 12345", "tickPrice 1 6 1.7 1", "tickSize 1 3 400"}));

    // The random walk of another symbol, and its end.
    client.reqMktData(2, Stock("MSFT"), "", false);
    ASSERT_TRUE(PumpUntil([&] { return wrapper.calls.size() > 30; }));
    client.cancelMktData(2);
    const auto requests = simulator->GetLog().GetAll();
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const SimRequest& r) { return r.name == "REQ_MKT_DATA" && !r.malformed; }),
              2);
    ASSERT_TRUE(PumpUntil([&] { return simulator->GetLog().GetAll().back().name == "CANCEL_MKT_DATA"; }));
}

// Ticks still pour in when a stop cancels every subscription and disconnects at once: closing
// with unread ticks would reset the connection and lose the last cancels on their way.
TEST_F(EClientSocketTest, CancelsSentJustBeforeDisconnectReachTwsWhileTicksFlow)
{
    StartSimulator(176, "tick-interval 0\n");
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitFor("nextValidId 1"));
    const char* symbols[] = {"AAPL", "MSFT", "IBM", "ORCL"};
    for (TickerId id = 1; id <= 4; ++id) {
        client.reqMktData(id, Stock(symbols[id - 1]), "", false);
    }
    ASSERT_TRUE(PumpUntil([&] { return wrapper.calls.size() > 1000; }));
    ::Sleep(1000);  // unread ticks fill the socket, and TWS holds back what it gets next
    for (TickerId id = 1; id <= 4; ++id) {
        client.cancelMktData(id);
    }
    client.eDisconnect();
    std::vector<int> cancelled;
    PumpUntil([&] {
        cancelled.clear();
        for (const SimRequest& request : simulator->GetLog().GetAll()) {
            if (request.name == "CANCEL_MKT_DATA") {
                cancelled.push_back(request.id);
            }
        }
        return cancelled.size() >= 4;
    }, 3000);
    EXPECT_EQ(cancelled, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(EClientSocketTest, ContractDetailsAndTheirEnd)
{
    StartSimulator(151, R"(
on contract ES
    details secType=FUT expiry=20250321 multiplier=50 exchange=CME localSymbol=ESH5
    details-end
)");
    ASSERT_TRUE(Connect());
    Contract future = Stock("ES");
    future.secType = "FUT";
    future.expiry = "202503";
    future.exchange = "CME";
    future.multiplier = "50";
    client.reqContractDetails(4, future);
    ASSERT_TRUE(WaitFor("contractDetailsEnd 4"));
    EXPECT_LT(IndexOf("contractDetails 4 ES"), IndexOf("contractDetailsEnd 4"));
    ASSERT_EQ(wrapper.details.size(), 1u);
    EXPECT_EQ(wrapper.details[0].contract.expiry, "20250321");
    EXPECT_EQ(wrapper.details[0].contract.multiplier, "50");
    EXPECT_EQ(wrapper.details[0].contract.localSymbol, "ESH5");
}

TEST_F(EClientSocketTest, HistoryEndsWithTheFinishedBar)
{
    StartSimulator(176);
    ASSERT_TRUE(Connect());
    client.reqHistoricalData(9, Stock("AAPL"), "20240105 21:00:00 GMT", "1 D", "1 hour", "TRADES", 1, 2);
    ASSERT_TRUE(PumpUntil([&] {
        return std::any_of(wrapper.calls.begin(), wrapper.calls.end(),
                           [](const std::string& c) { return c.rfind("historicalData 9 finished-", 0) == 0; });
    }));
    const auto bars = std::count_if(wrapper.calls.begin(), wrapper.calls.end(),
                                    [](const std::string& c) { return c.rfind("historicalData 9 17044", 0) == 0; });
    EXPECT_EQ(bars, 24);
    EXPECT_EQ(wrapper.calls.back(),
              "historicalData 9 finished-20240104  21:00:00-20240105  21:00:00 -1 -1 -1 -1 -1 -1 -1 0");
}

TEST_F(EClientSocketTest, NothingListeningReports502BeforeConnectReturns)
{
    EXPECT_FALSE(client.eConnect("127.0.0.1", FreePort(), 1));
    EXPECT_TRUE(StartsWith502()) << (wrapper.calls.empty() ? "" : wrapper.calls[0]);
    EXPECT_FALSE(client.isConnected());
}

TEST_F(EClientSocketTest, RefusalDuringTheHandshakeReports502)
{
    StartSimulator(176, "refuse 1\n");
    EXPECT_FALSE(Connect());
    EXPECT_TRUE(StartsWith502()) << (wrapper.calls.empty() ? "" : wrapper.calls[0]);
    wrapper.calls.clear();
    EXPECT_TRUE(Connect());  // the second connection is accepted
}

TEST_F(EClientSocketTest, VersionWeDoNotSpeakReports502)
{
    StartSimulator(99);
    EXPECT_FALSE(Connect());
    ASSERT_EQ(wrapper.calls.size(), 1u);
    EXPECT_EQ(wrapper.calls[0], "error -1 502 Couldn't connect to TWS: TWS answered version 99, we speak 100 to 176");
    EXPECT_FALSE(client.isConnected());
}

TEST_F(EClientSocketTest, SilentPeerReports502WithinTheTimeout)
{
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    client.setConnectTimeout(300);
    EXPECT_FALSE(client.eConnect("127.0.0.1", ::ntohs(address.sin_port), 1));
    EXPECT_TRUE(StartsWith502()) << (wrapper.calls.empty() ? "" : wrapper.calls[0]);
    ::closesocket(listener);
}

TEST_F(EClientSocketTest, ConnectWhileConnectedReports501)
{
    StartSimulator(151);
    ASSERT_TRUE(Connect());
    EXPECT_FALSE(Connect());
    EXPECT_EQ(wrapper.calls, Calls({"error -1 501 Already connected."}));
    EXPECT_TRUE(client.isConnected());
    ASSERT_TRUE(WaitFor("nextValidId 1"));
}

TEST_F(EClientSocketTest, CallsWhileDisconnectedReport504)
{
    client.reqMktData(1, Stock("AAPL"), "", false);
    client.reqHistoricalData(2, Stock("AAPL"), "", "1 D", "1 day", "TRADES", 1, 1);
    StartSimulator(151);
    ASSERT_TRUE(Connect());
    client.eDisconnect();
    client.cancelMktData(3);
    client.reqContractDetails(4, Stock("AAPL"));
    client.cancelHistoricalData(5);
    client.setServerLogLevel(5);
    EXPECT_EQ(wrapper.calls, Calls({"error 1 504 Not connected", "error 2 504 Not connected",
                                    "error 3 504 Not connected", "error 4 504 Not connected",
                                    "error 5 504 Not connected", "error -1 504 Not connected"}));
    EXPECT_TRUE(PumpUntil([&] { return simulator->GetOpenConnections() == 0; }));
    EXPECT_EQ(simulator->GetLog().GetCount(), 1u);  // START_API only
}

TEST_F(EClientSocketTest, RequestsBeforeTheNextValidIdAreHeldNotDropped)
{
    StartSimulator(176, "next-valid-id-delay 500\non mktdata AAPL\n  tick bid 1.5 200\n");
    ASSERT_TRUE(Connect());
    client.reqMktData(1, Stock("AAPL"), "", false);
    ASSERT_TRUE(WaitFor("tickSize 1 0 200"));
    EXPECT_LT(IndexOf("nextValidId 1"), IndexOf("tickPrice 1 1 1.5 1"));
    const auto requests = simulator->GetLog().GetAll();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].name, "REQ_MKT_DATA");
    EXPECT_FALSE(requests[1].beforeNextValidId);
}

TEST_F(EClientSocketTest, PeerClosingGivesConnectionClosedAfterWhatItSent)
{
    StartSimulator(151, "on mktdata AAPL\n  tick bid 1.5 200\n  drop\n");
    ASSERT_TRUE(Connect());
    client.reqMktData(1, Stock("AAPL"), "", false);
    ASSERT_TRUE(WaitFor("connectionClosed"));
    EXPECT_LT(IndexOf("tickSize 1 0 200"), IndexOf("connectionClosed"));
    EXPECT_EQ(wrapper.calls.back(), "connectionClosed");
    EXPECT_FALSE(client.isConnected());

    wrapper.calls.clear();
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(WaitFor("nextValidId 1"));
    simulator->DropAll();
    ASSERT_TRUE(WaitFor("connectionClosed"));
    EXPECT_EQ(std::count(wrapper.calls.begin(), wrapper.calls.end(), "connectionClosed"), 1);
    EXPECT_FALSE(client.isConnected());
}

TEST_F(EClientSocketTest, ConnectionClosedHandlerMayConnectAgainAtOnce)
{
    StartSimulator(151, "on connect once\n  drop\n");
    class CReconnecting : public CRecordingWrapper {
    public:
        std::function<void()> reconnect;
        void connectionClosed() override
        {
            CRecordingWrapper::connectionClosed();
            reconnect();
        }
    } reconnecting;
    EClientSocket second(&reconnecting);
    bool reconnected = false;
    reconnecting.reconnect = [&] { reconnected = second.eConnect("127.0.0.1", simulator->GetPort(), 2); };
    ASSERT_TRUE(second.eConnect("127.0.0.1", simulator->GetPort(), 1));
    ASSERT_TRUE(PumpUntil([&] { return reconnected; }));
    // The new connection's greeting comes after the old one's end.
    ASSERT_TRUE(PumpUntil([&] {
        const auto& calls = reconnecting.calls;
        const auto closed = std::find(calls.begin(), calls.end(), "connectionClosed");
        return second.isConnected() && std::find(closed, calls.end(), "nextValidId 1") != calls.end();
    }));
    second.reqContractDetails(3, Stock("IBM"));
    ASSERT_TRUE(PumpUntil([&] { return reconnecting.calls.back() == "contractDetailsEnd 3"; }));
    second.eDisconnect();
}
