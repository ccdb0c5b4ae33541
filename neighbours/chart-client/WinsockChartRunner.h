#pragma once

#include <winsock2.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class IChartSession;

// The socket edge of the charting client: one connection to 127.0.0.1:port per session, all
// served from the calling thread with select. Each session's bytes are sent as it produces them
// and what arrives is passed to it as it comes.
class CWinsockChartRunner {
public:
    struct Outcome {
        bool connected = false;
        bool closedByServer = false;
        // Winsock error of the connection, 0 when none; or the session's failure.
        int error = 0;
        std::string failure;
    };

    CWinsockChartRunner();
    ~CWinsockChartRunner();
    CWinsockChartRunner(const CWinsockChartRunner&) = delete;
    CWinsockChartRunner& operator=(const CWinsockChartRunner&) = delete;

    // Runs until every connection has ended, `seconds` have passed (0: no limit) or Stop.
    std::vector<Outcome> Run(std::uint16_t port, const std::vector<IChartSession*>& sessions, int seconds);
    // From any thread (a console handler, say): Run returns within a tenth of a second.
    void Stop() { m_stop = true; }

private:
    struct Connection {
        SOCKET socket = INVALID_SOCKET;
        IChartSession* session = nullptr;
        Outcome outcome;
    };

    static void Connect(std::uint16_t port, Connection& connection);
    static void Flush(Connection& connection);
    void ReadFrom(Connection& connection);
    static void FailUnauthorised(Connection& connection, const char* failure);
    static void End(Connection& connection, int error);

    std::vector<char> m_buffer;
    bool m_started = false;
    std::atomic<bool> m_stop{false};
};
