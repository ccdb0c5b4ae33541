#pragma once

#include "neighbours/tws-simulator/SimRequestLog.h"
#include "neighbours/tws-simulator/SimScript.h"

#include <winsock2.h>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CSimShared;

// The simulator's socket edge: listens on 127.0.0.1, gives every client a thread of its own
// with a CSimSession, and moves bytes and time between the two. Tests link it and start one in
// their own process; the tws-simulator program is a console around it.
class CTwsSimulator {
public:
    using EventListener = std::function<void(const std::string&)>;

    explicit CTwsSimulator(int serverVersion = 176, CSimScript script = CSimScript());
    ~CTwsSimulator();
    CTwsSimulator(const CTwsSimulator&) = delete;
    CTwsSimulator& operator=(const CTwsSimulator&) = delete;

    // Listens on 127.0.0.1:port (0: any free port). False with the Winsock error when it cannot.
    bool Start(unsigned short port, int* lastError = nullptr);
    unsigned short GetPort() const { return m_port; }
    // Ends every connection and the listener; waits for their threads.
    void Stop();

    // Ends every open connection at once, as a TWS that goes away.
    void DropAll();
    int GetOpenConnections() const;
    CSimRequestLog& GetLog();
    // Lines about connections opening and closing (the program prints them).
    void SetEventListener(EventListener listener) { m_events = std::move(listener); }

private:
    struct Client {
        SOCKET socket = INVALID_SOCKET;
        std::thread thread;
        std::atomic<bool> done{false};
    };

    // Takes its listener as a value: Stop clears m_listener while the loop may still read it.
    void AcceptLoop(SOCKET listener);
    void Serve(Client& client, int connection);
    void ReapFinished();
    void Event(const std::string& text);

    std::unique_ptr<CSimShared> m_shared;
    SOCKET m_listener = INVALID_SOCKET;
    unsigned short m_port = 0;
    std::thread m_acceptThread;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_lock;
    std::list<Client> m_clients;
    EventListener m_events;
    bool m_winsock = false;
};
