#pragma once

#include <winsock2.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Plays the trace viewer: listens on 127.0.0.1:4228 and keeps the pieces each connection
// delivered. Other programs under test may trace too, so tests look for their own texts.
class CTraceTestListener {
public:
    using Connections = std::vector<std::vector<std::u16string>>;

    CTraceTestListener();
    ~CTraceTestListener();

    bool Start();
    void Stop();

    // Waits (at most 10 s, so a fault fails instead of hanging) until `done` holds.
    bool WaitFor(const std::function<bool(const Connections&)>& done);
    Connections Received();

private:
    struct Client {
        SOCKET socket;
        std::size_t connection;  // index into m_connections
        std::vector<std::uint8_t> stream;
    };

    void Run();
    void Accept();
    bool Receive(Client& client);

    SOCKET m_listener = INVALID_SOCKET;
    std::vector<Client> m_clients;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::condition_variable m_changed;
    Connections m_connections;
};
