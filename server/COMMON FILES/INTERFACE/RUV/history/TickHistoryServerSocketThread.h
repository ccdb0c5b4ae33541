#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryServerSocketThread.h"

// The worker thread that serves tick and intraday-bar history to charting clients on port 2192,
// with a second listener on 2193 whose clients join the same list. Requests go to the main
// window as WM_COPYDATA 146; the results the main thread announces (2323) are answered to the
// asking client.
class CTickHistoryServerSocketThread : public CHistoryServerSocketThread {
public:
    static constexpr UINT kDefaultPort = 2192;
    static constexpr UINT kDefaultExtraPort = 2193;

    // The ports and the keep-alive period are the product's unless a test chooses others.
    explicit CTickHistoryServerSocketThread(UINT port = kDefaultPort, UINT extraPort = kDefaultExtraPort,
                                            UINT keepAliveMs = kDefaultKeepAliveMs);

    BOOL OpenPorts() override;
    // The extra listener's port once the thread runs; 0 without it. Ask on the thread.
    UINT GetExtraListenPort();

private:
    const UINT m_portArg;
    const UINT m_extraPortArg;
};
