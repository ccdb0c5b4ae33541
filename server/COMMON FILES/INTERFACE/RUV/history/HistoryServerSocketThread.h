#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryServerClients.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/PendingRealTimeRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerSocketThread.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// What the tick and the daily history threads share: start-up under the group mutex, the
// thread timer that keeps quiet connections open, and the history protocol behind every client
// socket (requests to the main window, results answered to the asking client). The two threads
// differ only in their ports, channel name, log line and keep-alive code.
class CHistoryServerSocketThread : public CServerSocketThread {
public:
    static constexpr UINT kDefaultKeepAliveMs = 20000;
    static constexpr DWORD kStartWaitMs = 50000;

    ~CHistoryServerSocketThread() override;

    BOOL InitInstance() override;
    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Each read of a client: one line to the log viewer, then the client's reassembly.
    void ParseClientData(const std::uint8_t* data, int length, SOCKET socket) override;
    // What the client sockets call with each read.
    void GlueData(const std::uint8_t* data, int length, SOCKET socket) override;

    // Answers to the asking client; a client of either thread may ask for either kind.
    void ProcessCmpTickServerDataSv(CTickServerData& data) override;
    void SendTickServerNoData(CTickServerData& data) override;
    void ProcessCmpHistServerData(CHistServerData& data) override;
    void SendHistServerNoData(CHistServerData& data) override;

protected:
    // baseName: the channel of the thread's results; readLine: the log-viewer line of each read;
    // keepAliveCode: what the timer posts to the thread.
    CHistoryServerSocketThread(const char* baseName, const char* readLine, std::uintptr_t keepAliveCode,
                               UINT keepAliveMs);

    CHistoryServerClients& GetHistoryClients() { return m_historyClients; }

private:
    const char* const m_baseName;
    const char* const m_readLine;
    const std::uintptr_t m_keepAliveCode;
    const UINT m_keepAliveMs;
    UINT_PTR m_timerId = 0;
    CHistoryServerClients m_historyClients;
    // The thread's real-time request list, beside the tick and daily requests that each client
    // keeps; nothing adds to it (see pendingRealTimeRequest).
    std::vector<pendingRealTimeRequest> m_pendingRealTime;
};
