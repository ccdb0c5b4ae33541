// The simulator's socket edge under clients that misbehave: too many, silent, idle, or never
// reading. Each is ended by its limit while the others are still served.
#include "framework/tws/TwsHandshake.h"
#include "framework/tws/TwsRequestEncoder.h"
#include "neighbours/tws-simulator/SimPacing.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

bool WaitFor(const std::function<bool()>& done, int seconds = 30)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// A client on a plain blocking socket that sends what the test says and reads only when asked.
class RawClient {
public:
    explicit RawClient(unsigned short port, int receiveBuffer = 0)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (receiveBuffer > 0) {
            ::setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&receiveBuffer),
                         sizeof receiveBuffer);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = ::htons(port);
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        connected = ::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::closesocket(m_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    void Send(const Bytes& bytes)
    {
        ::send(m_socket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
    }

    // The bytes that came within `seconds`, up to `wanted` of them.
    Bytes Read(std::size_t wanted, int seconds = 10)
    {
        Bytes got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        char buffer[4096];
        while (got.size() < wanted && std::chrono::steady_clock::now() < deadline) {
            if (!Readable(100)) {
                continue;
            }
            const int received = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (received <= 0) {
                break;
            }
            got.insert(got.end(), buffer, buffer + received);
        }
        return got;
    }

    // Reads and throws away until the simulator closes the connection.
    bool WaitClosed(int seconds = 30)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        char buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            if (Readable(100) && ::recv(m_socket, buffer, sizeof buffer, 0) <= 0) {
                return true;
            }
        }
        return false;
    }

    bool connected = false;

private:
    bool Readable(int ms)
    {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(m_socket, &readable);
        timeval timeout{0, ms * 1000};
        return ::select(0, &readable, nullptr, nullptr, &timeout) > 0;
    }

    SOCKET m_socket = INVALID_SOCKET;
};

class TwsSimulatorTest : public testing::Test {
protected:
    void Start(const SimLimits& limits)
    {
        simulator.SetLimits(limits);
        simulator.SetEventListener([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_events.push_back(line);
        });
        ASSERT_TRUE(simulator.Start(0));
    }

    bool HasEvent(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::find(m_events.begin(), m_events.end(), line) != m_events.end();
    }

    static Bytes Hello() { return CTwsHandshake::ClientHello(100, 176); }

    // The handshake, START_API and `requests` requests for a day of minute bars each.
    static Bytes HistoryRun(int requests)
    {
        Bytes bytes = Hello();
        const CTwsRequestEncoder encoder(176);
        const auto append = [&bytes](const CTwsFieldWriter& request) {
            const Bytes framed = request.GetFramed();
            bytes.insert(bytes.end(), framed.begin(), framed.end());
        };
        append(encoder.StartApi(1));
        Contract contract;
        contract.symbol = "AAPL";
        contract.secType = "STK";
        contract.exchange = "SMART";
        contract.currency = "USD";
        for (int id = 1; id <= requests; ++id) {
            append(encoder.ReqHistoricalData(id, contract, "", "5 D", "1 min", "TRADES", 0, 1));
        }
        return bytes;
    }

private:
    // Before the simulator: its last events come while it is destroyed.
    std::mutex m_lock;
    std::vector<std::string> m_events;

protected:
    CTwsSimulator simulator;
};

TEST_F(TwsSimulatorTest, ClientsBeyondTheCapAreClosedAtOnce)
{
    SimLimits limits;
    limits.maxConnections = 2;
    Start(limits);
    RawClient first(simulator.GetPort());
    RawClient second(simulator.GetPort());
    ASSERT_TRUE(WaitFor([&] { return simulator.GetOpenConnections() == 2; }));
    RawClient third(simulator.GetPort());
    EXPECT_TRUE(third.WaitClosed());
    EXPECT_TRUE(HasEvent("connection refused: 2 connections are open"));
    first.Send(Hello());
    EXPECT_FALSE(first.Read(4).empty());
    EXPECT_EQ(simulator.GetOpenConnections(), 2);
}

// Each client meets only the limit under test: the other one is far beyond any delay of a busy
// machine, so the reason a client is dropped never depends on how soon it was served.
TEST_F(TwsSimulatorTest, AClientThatNeverGreetsIsDroppedAtTheHandshakeLimit)
{
    SimLimits limits;
    limits.handshakeTimeoutMs = 200;
    Start(limits);
    RawClient silent(simulator.GetPort());
    EXPECT_TRUE(silent.WaitClosed());
    EXPECT_TRUE(HasEvent("connection 1 dropped: no handshake in time"));
    EXPECT_TRUE(WaitFor([&] { return simulator.GetOpenConnections() == 0; }));
}

TEST_F(TwsSimulatorTest, AClientThatGreetsAndThenSaysNothingIsDroppedAtTheIdleLimit)
{
    SimLimits limits;
    limits.handshakeTimeoutMs = 10 * 60 * 1000;
    limits.idleTimeoutMs = 300;
    Start(limits);
    RawClient idle(simulator.GetPort());
    idle.Send(HistoryRun(0));
    // The workstation's greeting came: the client was served, then left alone.
    EXPECT_FALSE(idle.Read(4).empty());
    EXPECT_TRUE(idle.WaitClosed());
    EXPECT_TRUE(HasEvent("connection 1 dropped: idle"));
    EXPECT_TRUE(WaitFor([&] { return simulator.GetOpenConnections() == 0; }));
}

// A client that asks for much and reads nothing is dropped once it has taken nothing for the
// stall time; meanwhile another client is answered as usual.
TEST_F(TwsSimulatorTest, AClientThatStopsReadingIsDroppedWhileOthersAreServed)
{
    SimLimits limits;
    limits.stallTimeoutMs = 500;
    Start(limits);
    RawClient stalled(simulator.GetPort(), 4096);
    stalled.Send(HistoryRun(200));
    RawClient other(simulator.GetPort());
    other.Send(Hello());
    EXPECT_FALSE(other.Read(4).empty());
    EXPECT_TRUE(WaitFor([&] { return HasEvent("connection 1 dropped: it stopped reading"); }));
    EXPECT_EQ(simulator.GetOpenConnections(), 1);
    EXPECT_LT(simulator.GetLog().GetCount(), 200u);
}

TEST_F(TwsSimulatorTest, DropAllReturnsOnceEveryConnectionIsClosed)
{
    Start(SimLimits());
    RawClient first(simulator.GetPort());
    RawClient second(simulator.GetPort());
    first.Send(HistoryRun(0));
    ASSERT_TRUE(WaitFor([&] { return simulator.GetOpenConnections() == 2; }));
    simulator.DropAll();
    EXPECT_EQ(simulator.GetOpenConnections(), 0);
    EXPECT_TRUE(first.WaitClosed());
    EXPECT_TRUE(second.WaitClosed());
    simulator.Stop();
    simulator.DropAll();  // nothing left to drop, and nothing waits for a thread that is gone
}

TEST_F(TwsSimulatorTest, PacingRefusesRepeatsAcrossConnectionsWithTheBrokersError)
{
    SimPacingOptions pacing;
    pacing.enforce = true;
    simulator.SetPacing(pacing);
    Start(SimLimits());
    RawClient first(simulator.GetPort());
    first.Send(HistoryRun(2));
    ASSERT_TRUE(WaitFor([&] { return simulator.GetPacingViolations() == 1; }));
    // Another client asking the same within 15 s is refused too: the workstation counts for all.
    RawClient second(simulator.GetPort());
    second.Send(HistoryRun(1));
    ASSERT_TRUE(WaitFor([&] { return simulator.GetPacingViolations() == 2; }));
    const Bytes answer = second.Read(64 * 1024, 2);
    const std::string text(answer.begin(), answer.end());
    EXPECT_NE(text.find(std::string("162") + '\0' + CSimPacing::kViolationText), std::string::npos);
    EXPECT_EQ(simulator.GetHistoryServed(), 1);
}

}  // namespace
