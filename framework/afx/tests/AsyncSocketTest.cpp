#include "framework/afx/AsyncSocket.h"

#include "framework/afx/SocketWindow.h"
#include "framework/afx/tests/MessageLoopThread.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Generous bound that only keeps a broken build from hanging; never a timing assertion.
constexpr auto kBound = std::chrono::seconds(20);

struct SocketEvent {
    std::string name;  // "<socket>.<handler>"
    int error;
    DWORD thread;
};

// What the sockets of one test saw, written on their threads and read by the test.
class EventLog {
public:
    void Add(const std::string& name, int error)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_events.push_back({name, error, ::GetCurrentThreadId()});
        m_changed.notify_all();
    }

    void AddBytes(const std::string& socket, const char* data, int length)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bytes[socket].append(data, length);
        m_changed.notify_all();
    }

    // Waits until `name` has happened `count` times; false when the bound ran out.
    bool WaitFor(const std::string& name, size_t count = 1)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kBound, [&] { return CountLocked(name) >= count; });
    }

    bool WaitForBytes(const std::string& socket, size_t length)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kBound, [&] { return m_bytes[socket].size() >= length; });
    }

    size_t Count(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return CountLocked(name);
    }

    std::string Bytes(const std::string& socket)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_bytes[socket];
    }

    std::vector<SocketEvent> Events()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_events;
    }

    SocketEvent First(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const SocketEvent& event : m_events) {
            if (event.name == name) {
                return event;
            }
        }
        return {"", -1, 0};
    }

private:
    size_t CountLocked(const std::string& name) const
    {
        size_t count = 0;
        for (const SocketEvent& event : m_events) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<SocketEvent> m_events;
    std::map<std::string, std::string> m_bytes;
};

// Records every notification; reads whatever arrives (unless told to hold back) and accepts
// connections into sockets of its own kind named "<name>.accepted".
class RecordingSocket : public CAsyncSocket {
public:
    RecordingSocket(EventLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    bool m_reading = true;
    std::vector<std::unique_ptr<RecordingSocket>> m_accepted;

    void Drain()
    {
        char buffer[16384];
        int received;
        while ((received = Receive(buffer, sizeof buffer)) > 0) {
            m_log.AddBytes(m_name, buffer, received);
        }
    }

protected:
    void OnReceive(int error) override
    {
        m_log.Add(m_name + ".OnReceive", error);
        if (m_reading) {
            Drain();
        }
    }
    void OnSend(int error) override { m_log.Add(m_name + ".OnSend", error); }
    void OnConnect(int error) override { m_log.Add(m_name + ".OnConnect", error); }
    void OnClose(int error) override
    {
        m_log.Add(m_name + ".OnClose", error);
        if (m_reading) {
            Drain();  // what the peer sent before closing is still there
        }
    }
    void OnAccept(int error) override
    {
        m_log.Add(m_name + ".OnAccept", error);
        auto accepted = std::make_unique<RecordingSocket>(m_log, m_name + ".accepted");
        if (Accept(*accepted)) {
            m_accepted.push_back(std::move(accepted));
        }
    }

private:
    EventLog& m_log;
    std::string m_name;
};

// A listener on one thread and a client on another, both on 127.0.0.1.
class AsyncSocketTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Sockets end on their own threads, where their notifications run.
        m_server.Run([this] { m_listener.reset(); });
        m_client.Run([this] { m_socket.reset(); });
    }

    UINT StartListener()
    {
        UINT port = 0;
        EXPECT_TRUE(m_server.Run([&] {
            m_listener = std::make_unique<RecordingSocket>(m_log, "listener");
            ASSERT_TRUE(m_listener->Create(0, SOCK_STREAM, FD_ACCEPT | FD_CLOSE, "127.0.0.1"));
            ASSERT_TRUE(m_listener->Listen());
            std::string address;
            ASSERT_TRUE(m_listener->GetSockName(address, port));
            EXPECT_EQ("127.0.0.1", address);
        }));
        return port;
    }

    void StartClient(UINT port, bool reading = true)
    {
        ASSERT_TRUE(m_client.Run([&] {
            m_socket = std::make_unique<RecordingSocket>(m_log, "client");
            m_socket->m_reading = reading;
            ASSERT_TRUE(m_socket->Create());
            if (!m_socket->Connect("127.0.0.1", port)) {
                EXPECT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
            }
        }));
    }

    // Listener and client, connected, with the accepted socket's first OnSend seen.
    void Connect(bool clientReading = true)
    {
        StartClient(StartListener(), clientReading);
        ASSERT_TRUE(m_log.WaitFor("client.OnConnect"));
        ASSERT_EQ(0, m_log.First("client.OnConnect").error);
        ASSERT_TRUE(m_log.WaitFor("listener.accepted.OnSend"));
    }

    RecordingSocket& Accepted() { return *m_listener->m_accepted.at(0); }

    EventLog m_log;
    MessageLoopThread m_server;
    MessageLoopThread m_client;
    std::unique_ptr<RecordingSocket> m_listener;
    std::unique_ptr<RecordingSocket> m_socket;
};

TEST_F(AsyncSocketTest, ConversationNotificationsArriveOnEachSocketsOwnThread)
{
    Connect();
    ASSERT_TRUE(m_client.Run([&] { EXPECT_EQ(5, m_socket->Send("hello", 5)); }));
    ASSERT_TRUE(m_log.WaitForBytes("listener.accepted", 5));
    EXPECT_EQ("hello", m_log.Bytes("listener.accepted"));

    ASSERT_TRUE(m_server.Run([&] { EXPECT_EQ(6, Accepted().Send("world!", 6)); }));
    ASSERT_TRUE(m_log.WaitForBytes("client", 6));
    EXPECT_EQ("world!", m_log.Bytes("client"));

    ASSERT_TRUE(m_server.Run([&] {
        std::string address;
        UINT port = 0;
        ASSERT_TRUE(Accepted().GetPeerName(address, port));
        EXPECT_EQ("127.0.0.1", address);
        EXPECT_NE(0u, port);
    }));

    ASSERT_TRUE(m_client.Run([&] { m_socket->Close(); }));
    ASSERT_TRUE(m_log.WaitFor("listener.accepted.OnClose"));
    EXPECT_EQ(0, m_log.First("listener.accepted.OnClose").error);

    for (const SocketEvent& event : m_log.Events()) {
        const DWORD owner = event.name.rfind("client", 0) == 0 ? m_client.Id() : m_server.Id();
        EXPECT_EQ(owner, event.thread) << event.name;
    }
    EXPECT_EQ(1u, m_log.Count("listener.OnAccept"));
    EXPECT_EQ(m_server.Id(), m_log.First("listener.OnAccept").thread);
}

TEST_F(AsyncSocketTest, WhatThePeerSentBeforeClosingIsAllReceived)
{
    Connect();
    const std::string message(100000, 'q');
    ASSERT_TRUE(m_server.Run([&] {
        size_t sent = 0;
        while (sent < message.size()) {
            const int result = Accepted().Send(message.data() + sent, static_cast<int>(message.size() - sent));
            ASSERT_GT(result, 0) << CAsyncSocket::GetLastError();  // loopback buffers hold this much
            sent += static_cast<size_t>(result);
        }
        Accepted().Close();
    }));
    ASSERT_TRUE(m_log.WaitFor("client.OnClose"));
    ASSERT_TRUE(m_log.WaitForBytes("client", message.size()));
    EXPECT_EQ(message, m_log.Bytes("client"));
}

TEST_F(AsyncSocketTest, ConnectWithoutListenerReportsTheErrorThroughOnConnect)
{
    // A port bound but not listening refuses connections, and nothing else can take it meanwhile.
    std::unique_ptr<CAsyncSocket> probe;
    UINT freePort = 0;
    ASSERT_TRUE(m_client.Run([&] {
        probe = std::make_unique<CAsyncSocket>();
        ASSERT_TRUE(probe->Create(0, SOCK_STREAM, FD_CLOSE, "127.0.0.1"));
        std::string address;
        ASSERT_TRUE(probe->GetSockName(address, freePort));
    }));
    StartClient(freePort);
    ASSERT_TRUE(m_log.WaitFor("client.OnConnect"));
    const SocketEvent connect = m_log.First("client.OnConnect");
    EXPECT_EQ(WSAECONNREFUSED, connect.error);
    EXPECT_EQ(m_client.Id(), connect.thread);
    ASSERT_TRUE(m_client.Run([&] { probe.reset(); }));
}

TEST_F(AsyncSocketTest, OnSendFollowsASendThatFoundTheBufferFull)
{
    Connect(/*clientReading=*/false);
    size_t sendsBefore = 0;
    ASSERT_TRUE(m_server.Run([&] {
        int small = 8192;
        setsockopt(Accepted().m_hSocket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small);
        const std::string chunk(16384, 'x');
        size_t total = 0;
        while (Accepted().Send(chunk.data(), static_cast<int>(chunk.size())) != SOCKET_ERROR) {
            total += chunk.size();
            ASSERT_LT(total, 512u * 1024 * 1024) << "the send buffer never filled";
        }
        ASSERT_EQ(WSAEWOULDBLOCK, CAsyncSocket::GetLastError());
        sendsBefore = m_log.Count("listener.accepted.OnSend");
    }));
    ASSERT_TRUE(m_client.Run([&] {
        m_socket->m_reading = true;
        m_socket->Drain();
    }));
    ASSERT_TRUE(m_log.WaitFor("listener.accepted.OnSend", sendsBefore + 1));
    for (const SocketEvent& event : m_log.Events()) {
        if (event.name == "listener.accepted.OnSend") {
            EXPECT_EQ(m_server.Id(), event.thread);
            EXPECT_EQ(0, event.error);
        }
    }
}

TEST_F(AsyncSocketTest, NotificationQueuedForAClosedSocketNeverReachesTheNextSocketWithItsHandle)
{
    Connect();
    std::promise<void> held;
    std::promise<void> peerClosed;
    std::promise<void> finished;
    std::shared_future<void> peerClosedSignal = peerClosed.get_future().share();
    std::vector<std::unique_ptr<RecordingSocket>> successors;
    bool reused = false;
    // Hold the server thread while the peer closes, until the close is queued for the accepted
    // socket; then close that socket before its notification is handled.
    m_server.Post([&] {
        held.set_value();
        const SOCKET closed = Accepted().m_hSocket;
        MSG queued = {};
        bool found = false;
        if (peerClosedSignal.wait_for(kBound) == std::future_status::ready) {
            for (int i = 0; i < 2000 && !found; ++i) {
                found = ::PeekMessageA(&queued, nullptr, CSocketWindow::kNotifyMessage,
                                       CSocketWindow::kNotifyMessage, PM_NOREMOVE) &&
                        queued.wParam == closed;
                if (!found) {
                    ::Sleep(10);
                }
            }
        }
        EXPECT_TRUE(found) << "no notification was queued for the accepted socket";
        Accepted().Close();
        // The system hands a freed handle out again soon; find the socket that gets it.
        for (int i = 0; i < 256 && !reused; ++i) {
            auto successor = std::make_unique<RecordingSocket>(m_log, "successor");
            EXPECT_TRUE(successor->Create(0, SOCK_STREAM, FD_READ | FD_CLOSE, "127.0.0.1"));
            reused = successor->m_hSocket == closed;
            successors.push_back(std::move(successor));
        }
        finished.set_value();
    });
    ASSERT_EQ(std::future_status::ready, held.get_future().wait_for(kBound));
    ASSERT_TRUE(m_client.Run([&] { m_socket->Close(); }));
    peerClosed.set_value();
    ASSERT_EQ(std::future_status::ready, finished.get_future().wait_for(kBound));
    // Everything queued before this task has been handled when it runs.
    ASSERT_TRUE(m_server.Run([&] { successors.clear(); }));
    EXPECT_EQ(0u, m_log.Count("successor.OnClose"));
    EXPECT_EQ(0u, m_log.Count("successor.OnReceive"));
    EXPECT_EQ(0u, m_log.Count("listener.accepted.OnClose"));
    if (!reused) {
        GTEST_SKIP() << "the system did not give the closed handle to a new socket";
    }
}

TEST_F(AsyncSocketTest, CreateRefusesATakenPortAndASecondSocket)
{
    const UINT port = StartListener();
    ASSERT_TRUE(m_server.Run([&] {
        CAsyncSocket second;
        EXPECT_FALSE(second.Create(port, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"));
        EXPECT_EQ(WSAEADDRINUSE, CAsyncSocket::GetLastError());
        EXPECT_EQ(INVALID_SOCKET, second.m_hSocket);

        CAsyncSocket twice;
        ASSERT_TRUE(twice.Create());
        const SOCKET first = twice.m_hSocket;
        EXPECT_FALSE(twice.Create());
        EXPECT_EQ(first, twice.m_hSocket);

        CAsyncSocket badAddress;
        EXPECT_FALSE(badAddress.Create(0, SOCK_STREAM, FD_READ, "not an address"));
        EXPECT_EQ(INVALID_SOCKET, badAddress.m_hSocket);
    }));
}

TEST_F(AsyncSocketTest, SocketClosedFromAnotherThreadStopsItsNotifications)
{
    Connect();
    // The client thread closes the server's accepted socket; the server thread goes on serving.
    ASSERT_TRUE(m_client.Run([&] { Accepted().Close(); }));
    ASSERT_TRUE(m_client.Run([&] { m_socket->Send("late", 4); }));
    ASSERT_TRUE(m_server.Run([] {}));
    EXPECT_EQ(0u, m_log.Count("listener.accepted.OnReceive"));

    // The listener, still on the server thread, goes on accepting.
    RecordingSocket second(m_log, "second");
    UINT port = 0;
    ASSERT_TRUE(m_server.Run([&] {
        std::string address;
        ASSERT_TRUE(m_listener->GetSockName(address, port));
    }));
    ASSERT_TRUE(m_client.Run([&] {
        ASSERT_TRUE(second.Create());
        second.Connect("127.0.0.1", port);
    }));
    ASSERT_TRUE(m_log.WaitFor("listener.OnAccept", 2));
    ASSERT_TRUE(m_client.Run([&] { second.Close(); }));
}

}  // namespace
