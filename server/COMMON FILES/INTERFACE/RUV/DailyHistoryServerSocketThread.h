#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "server/COMMON FILES/INTERFACE/RUV/HistoryServerClients.h"
#include "server/COMMON FILES/INTERFACE/RUV/ServerSocketThread.h"

#include <windows.h>

#include <cstdint>

// The worker thread that serves daily history to charting clients on port 2194. Requests go to
// the main window as WM_COPYDATA 147; the results the main thread announces (2324) are
// answered to the asking client. A thread timer keeps quiet connections open.
class CDailyHistoryServerSocketThread : public CServerSocketThread {
public:
    static constexpr UINT kDefaultPort = 2194;
    static constexpr UINT kDefaultKeepAliveMs = 20000;
    static constexpr DWORD kStartWaitMs = 50000;

    // The port and the keep-alive period are the product's unless a test chooses others.
    explicit CDailyHistoryServerSocketThread(UINT port = kDefaultPort, UINT keepAliveMs = kDefaultKeepAliveMs);
    ~CDailyHistoryServerSocketThread() override;

    BOOL InitInstance() override;
    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OpenPorts() override;
    // Each read of a client: one line to the log viewer, then the client's reassembly.
    void ParseClientData(const std::uint8_t* data, int length, SOCKET socket) override;
    // What the client sockets call with each read.
    void GlueData(const std::uint8_t* data, int length, SOCKET socket) override;

    // Answers to the asking client; a client on this port may ask for either kind.
    void ProcessCmpTickServerDataSv(CTickServerData& data) override;
    void SendTickServerNoData(CTickServerData& data) override;
    void ProcessCmpHistServerData(CHistServerData& data) override;
    void SendHistServerNoData(CHistServerData& data) override;

protected:
    CHistoryServerClients& GetHistoryClients() { return m_historyClients; }

private:
    static void CALLBACK OnKeepAliveTimer(HWND, UINT, UINT_PTR, DWORD);

    const UINT m_portArg;
    const UINT m_keepAliveMs;
    UINT_PTR m_timerId = 0;
    CHistoryServerClients m_historyClients;
};
