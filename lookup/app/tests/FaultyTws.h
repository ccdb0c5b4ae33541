#pragma once

#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>

// A TWS of a test's own on the loopback that misbehaves as asked, where the simulator always
// behaves: with BadNumbers it answers the handshake and every contract-details request with one
// AAPL stock whose strike is empty and whose minimum tick is not a number; Silent takes each
// connection and never says a word; Rejecting closes each connection at once, as a TWS that
// refuses the client does, and BadVersion answers the client's version with the server version
// "abc": both until told to StopRejecting (as a user who set TWS right), then serve as a TWS
// does, with one AAPL stock on ISLAND per contract-details request. One connection at a time.
class CFaultyTws {
public:
    enum class Mode { BadNumbers, Silent, Rejecting, BadVersion };

    explicit CFaultyTws(Mode mode);
    ~CFaultyTws();
    CFaultyTws(const CFaultyTws&) = delete;
    CFaultyTws& operator=(const CFaultyTws&) = delete;

    unsigned short Port() const { return m_port; }
    // From the next connection on, the handshake and the requests are answered properly.
    void StopRejecting() { m_rejecting = false; }
    // The client's greeting (its version field) has arrived on some connection.
    bool Greeted() const { return m_greeted; }
    int Requests() const { return m_requests; }
    // Connections taken so far.
    int Accepted() const { return m_accepted; }

private:
    void Serve();
    void ServeClient(SOCKET client);
    bool Readable(SOCKET s) const;

    const Mode m_mode;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_greeted{false};
    std::atomic<bool> m_rejecting{true};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};
