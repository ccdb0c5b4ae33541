// The lookup thread's life against real sockets: a thread that never started is not waited
// for, one that runs is stopped before its object goes, and a socket in error ends it.
#include "lookup/socket/TIBAPISocket.h"

#include "framework/afx/MessageBox.h"
#include "framework/testing/WaitUntil.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using gui_driver::WaitUntil;

namespace {

std::string CacheFolder()
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + "pellicot-socket-cache";
}

// Records the boxes the thread shows instead of showing them.
class BoxLog {
public:
    BoxLog()
    {
        FPrevious = afx::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
            std::lock_guard<std::mutex> hold(FLock);
            FTexts.push_back(text);
            return static_cast<int>(afx::kIdOk);
        });
    }
    ~BoxLog() { afx::SetMessageBoxHandler(FPrevious); }
    std::vector<std::string> Texts()
    {
        std::lock_guard<std::mutex> hold(FLock);
        return FTexts;
    }

private:
    afx::MessageBoxCaptionHandler FPrevious;
    std::mutex FLock;
    std::vector<std::string> FTexts;
};

// A TWS of the test's own on 127.0.0.1 that accepts one client and answers its greeting.
class OneClientPeer {
public:
    OneClientPeer()
    {
        FListener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(FListener, 4);
        int length = sizeof address;
        getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length);
        FPort = ntohs(address.sin_port);
    }
    ~OneClientPeer()
    {
        closesocket(FClient);
        closesocket(FListener);
    }
    std::uint16_t Port() const { return FPort; }

    // Accepts the client and reads its version field, leaving it unanswered.
    bool TakeGreeting()
    {
        FClient = accept(FListener, nullptr, nullptr);
        char c = 1;
        while (FClient != INVALID_SOCKET && c != 0) {
            if (recv(FClient, &c, 1, 0) != 1) {
                return false;
            }
        }
        return FClient != INVALID_SOCKET;
    }
    // Takes the greeting and answers server version 15 (no time).
    bool Greet() { return TakeGreeting() && send(FClient, "15", 3, 0) == 3; }
    bool SendUrgent() { return send(FClient, "!", 1, MSG_OOB) == 1; }

private:
    SOCKET FListener = INVALID_SOCKET;
    SOCKET FClient = INVALID_SOCKET;
    std::uint16_t FPort = 0;
};

class TIBAPISocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WSADATA wsa;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
    }
    void TearDown() override { WSACleanup(); }
};

}  // namespace

TEST_F(TIBAPISocketTest, AThreadThatNeverStartedIsStoppedAtOnce)
{
    // A stop that hangs must fail the test, not hold it: the object is left behind then.
    auto* socket = new TIBAPISocket(true, CacheFolder());
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        socket->Stop();
        stopped = true;
    });
    const bool ended = WaitUntil([&] { return stopped.load(); });
    if (!ended) {
        stopper.detach();
        FAIL() << "Stop waited for a thread that was never resumed";
    }
    stopper.join();
    delete socket;
}

TEST_F(TIBAPISocketTest, DestroyingARunningThreadStopsItAndClosesItsConnection)
{
    CTwsSimulator tws;
    tws.SetLegacyServerVersion(15);
    ASSERT_TRUE(tws.Start(0));
    {
        TIBAPISocket socket(true, CacheFolder());
        socket.SetPeer("127.0.0.1", tws.GetPort());
        socket.Resume();
        ASSERT_TRUE(WaitUntil([&] { return tws.GetOpenConnections() == 1; }));
        ASSERT_TRUE(WaitUntil([&] { return socket.ConnectStatus() == TIBAPISocket::csConnected; }));
    }
    // The thread ended with the object: nothing keeps the connection open or tries again.
    EXPECT_TRUE(WaitUntil([&] { return tws.GetOpenConnections() == 0; }));
    tws.Stop();
}

TEST_F(TIBAPISocketTest, ASocketInErrorEndsTheThreadWithoutReconnecting)
{
    BoxLog boxes;
    OneClientPeer tws;
    TIBAPISocket socket(true, CacheFolder());
    socket.SetPeer("127.0.0.1", tws.Port());
    socket.Resume();
    ASSERT_TRUE(tws.Greet());
    ASSERT_TRUE(WaitUntil([&] { return socket.ConnectStatus() == TIBAPISocket::csConnected; }));
    // Urgent data puts the socket in the error set of the thread's wait.
    ASSERT_TRUE(tws.SendUrgent());
    EXPECT_TRUE(WaitUntil([&] { return socket.Terminated(); }));
    socket.Stop();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

TEST_F(TIBAPISocketTest, StoppingDuringAnUnansweredHandshakeTellsTheUserNothing)
{
    BoxLog boxes;
    OneClientPeer tws;
    TIBAPISocket socket(true, CacheFolder());
    socket.SetPeer("127.0.0.1", tws.Port());
    socket.Resume();
    // The thread waits for the server version that never comes; the user closes the window.
    ASSERT_TRUE(tws.TakeGreeting());
    EXPECT_TRUE(socket.Stop(gui_driver::kDefaultTimeoutMs));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}
