#pragma once

#include "server/feed/helpers/TraceViewerConnection.h"

#include <cstdint>
#include <mutex>

// The trace viewer's TCP connection. Both waits are bounded, so a missing or stalled viewer
// costs a trace at most that long and never hangs the thread that traces.
class CWinsockTraceViewerConnection : public ITraceViewerConnection {
public:
    static constexpr long kConnectTimeoutMs = 500;
    static constexpr unsigned long kSendTimeoutMs = 2000;

    CWinsockTraceViewerConnection();
    ~CWinsockTraceViewerConnection() override;

    CWinsockTraceViewerConnection(const CWinsockTraceViewerConnection&) = delete;
    CWinsockTraceViewerConnection& operator=(const CWinsockTraceViewerConnection&) = delete;

    bool IsConnected() override;
    bool Connect(const std::string& host, std::uint16_t port) override;
    bool Send(const std::vector<std::uint8_t>& bytes) override;

private:
    void CloseLocked();

    std::mutex m_lock;
    bool m_started = false;
    // A SOCKET; kept as its integer so this header needs no Winsock header.
    std::uintptr_t m_socket;
};
