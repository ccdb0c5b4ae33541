#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryServerSocketThread.h"

// The worker thread that serves daily history to charting clients on port 2194. Requests go to
// the main window as WM_COPYDATA 147; the results the main thread announces (2324) are
// answered to the asking client.
class CDailyHistoryServerSocketThread : public CHistoryServerSocketThread {
public:
    static constexpr UINT kDefaultPort = 2194;

    // The port and the keep-alive period are the product's unless a test chooses others.
    explicit CDailyHistoryServerSocketThread(UINT port = kDefaultPort, UINT keepAliveMs = kDefaultKeepAliveMs);

    BOOL OpenPorts() override;

private:
    const UINT m_portArg;
};
