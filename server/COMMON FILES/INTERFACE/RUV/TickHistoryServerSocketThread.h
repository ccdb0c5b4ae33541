#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "server/COMMON FILES/INTERFACE/RUV/HistoryServerClients.h"
#include "server/COMMON FILES/INTERFACE/RUV/ServerSocketThread.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The worker thread that serves tick and intraday-bar history to charting clients on port 2192,
// with a second listener on 2193 whose clients join the same list. Requests go to the main
// window as WM_COPYDATA 146; the results the main thread announces (2323) are answered to the
// asking client. A thread timer keeps quiet connections open.
class CTickHistoryServerSocketThread : public CServerSocketThread {
public:
    static constexpr UINT kDefaultPort = 2192;
    static constexpr UINT kDefaultExtraPort = 2193;
    static constexpr UINT kDefaultKeepAliveMs = 20000;
    static constexpr DWORD kStartWaitMs = 50000;

    // The ports and the keep-alive period are the product's unless a test chooses others.
    explicit CTickHistoryServerSocketThread(UINT port = kDefaultPort, UINT extraPort = kDefaultExtraPort,
                                            UINT keepAliveMs = kDefaultKeepAliveMs);
    ~CTickHistoryServerSocketThread() override;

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

    // The extra listener's port once the thread runs; 0 without it. Ask on the thread.
    UINT GetExtraListenPort();

protected:
    CHistoryServerClients& GetHistoryClients() { return m_historyClients; }

private:
    static void CALLBACK OnKeepAliveTimer(HWND, UINT, UINT_PTR, DWORD);

    const UINT m_portArg;
    const UINT m_extraPortArg;
    const UINT m_keepAliveMs;
    UINT_PTR m_timerId = 0;
    CHistoryServerClients m_historyClients;
};
