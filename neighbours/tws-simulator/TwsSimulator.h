#pragma once

#include "neighbours/tws-simulator/SimLimits.h"
#include "neighbours/tws-simulator/SimPacingOptions.h"
#include "neighbours/tws-simulator/SimRequestLog.h"
#include "neighbours/tws-simulator/SimScript.h"

#include <winsock2.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CSimShared;

// The simulator's socket edge: listens on 127.0.0.1 and serves every client from one thread
// that waits in select for the sockets and the sessions' next timed action, so it costs
// nothing while nothing happens. Sockets do not block: output a client does not take stays
// queued (bounded by the session) and a client that stops taking it is dropped, as are clients
// beyond the connection cap, clients that never finish the handshake and idle ones (SimLimits).
// Tests link it and start one in their own process; the tws-simulator program is a console
// around it.
class CTwsSimulator {
public:
    using EventListener = std::function<void(const std::string&)>;

    explicit CTwsSimulator(int serverVersion = 176, CSimScript script = CSimScript());
    ~CTwsSimulator();
    CTwsSimulator(const CTwsSimulator&) = delete;
    CTwsSimulator& operator=(const CTwsSimulator&) = delete;

    // Before Start.
    void SetLimits(const SimLimits& limits) { m_limits = limits; }
    // The version answered to clients of the unframed handshake; before Start.
    void SetLegacyServerVersion(int version);
    // Listens on 127.0.0.1:port (0: any free port). False with the Winsock error when it cannot.
    bool Start(unsigned short port, int* lastError = nullptr);
    unsigned short GetPort() const { return m_port; }
    // Ends every connection and the listener; waits for the service thread.
    void Stop();

    // Ends every open connection at once, as a TWS that goes away; returns once they are closed.
    void DropAll();
    int GetOpenConnections() const { return m_open.load(); }
    CSimRequestLog& GetLog();
    // History pacing (off unless asked); before Start.
    void SetPacing(const SimPacingOptions& options);
    // History requests refused for pacing so far, and those served; from any thread.
    int GetPacingViolations() const;
    int GetHistoryServed() const;
    // Lines about connections opening and closing (the program prints them). Before Start.
    void SetEventListener(EventListener listener) { m_events = std::move(listener); }

private:
    struct Connection;

    void Serve();
    void ServeOnce();
    void AcceptAll(std::int64_t now);
    void ServeConnection(Connection& connection, bool readable, std::int64_t now);
    void ReadFrom(Connection& connection, std::int64_t now);
    void SendTo(Connection& connection, std::int64_t now);
    static bool IsGreeting(const Connection& connection);
    const char* Overdue(const Connection& connection, std::int64_t now) const;
    std::int64_t NextDeadline(const Connection& connection) const;
    void Close(Connection& connection, const std::string& reason);
    void CloseAll(const std::string& reason);
    void Wake();
    void Event(const std::string& text);

    std::unique_ptr<CSimShared> m_shared;
    SimLimits m_limits;
    SOCKET m_listener = INVALID_SOCKET;
    // A datagram socket on the loopback that other threads write to, to end the wait in select.
    SOCKET m_waker = INVALID_SOCKET;
    sockaddr_in m_wakerAddress{};
    unsigned short m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_open{0};
    // DropAll asks by raising the wanted count; the service thread answers with the done count.
    std::mutex m_dropLock;
    std::condition_variable m_dropped;
    std::uint64_t m_dropsWanted = 0;
    std::uint64_t m_dropsDone = 0;
    bool m_serving = false;
    std::vector<std::unique_ptr<Connection>> m_connections;  // the service thread's own
    std::vector<char> m_buffer;
    EventListener m_events;
    bool m_winsock = false;
};
