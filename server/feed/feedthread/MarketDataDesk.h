#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/feed/feedthread/DeferredRequests.h"
#include "server/feed/feedthread/MarketDataPort.h"
#include "server/feed/feedthread/TickPairing.h"
#include "server/feed/feedthread/TickerTable.h"

#include <string>

// The market-data side of the feed thread: subscribes and cancels symbols at TWS for the
// main thread's advise and unadvise messages, pairs prices with their sizes, and turns every
// tick into a feed record. Everything runs on the feed thread; the busy and placing flags
// keep a callback that runs inside a TWS call from changing what the call is working on.
class CMarketDataDesk {
public:
    explicit CMarketDataDesk(IMarketDataPort& port);

    CMarketDataDesk(const CMarketDataDesk&) = delete;
    CMarketDataDesk& operator=(const CMarketDataDesk&) = delete;

    void SetConnected(bool connected) { m_connected = connected; }
    bool IsConnected() const { return m_connected; }
    // From now on nothing is placed, built, written or announced.
    void SetShuttingDown() { m_shuttingDown = true; }
    bool IsShuttingDown() const { return m_shuttingDown; }
    // The option "rejectSingleSize": a size that comes without its price is dropped.
    void SetRejectSingleSize(bool reject) { m_rejectSingleSize = reject; }
    // The detailed traces ("ruvSysTrace" and "sysLogLevel" both set).
    void SetTraceDetails(bool trace) { m_traceDetails = trace; }

    // A message of kind realTime: advise or unadvise one symbol.
    void ProcessRealTimeRequest(const CRuvFeedMessage& message);
    void TickPrice(int tickerId, int kind, double price);
    void TickSize(int tickerId, int kind, int size);
    // Cancels every subscription and answers each with a request-answered record; advises
    // still waiting to be placed are answered the same way.
    void CancelAllRequests();
    // Unadvises that waited for the request map, all of them (every pump).
    void PumpQueuedRequests();
    // One advise that waited for another to be placed (every kDelayedPumpPeriod-th pump).
    void PumpDelayedRequest();

    const CTickerTable& GetTickers() const { return m_tickers; }
    const CTickPairing& GetPairing() const { return m_pairing; }
    const CDeferredRequests& GetDeferred() const { return m_deferred; }
    bool IsBusy() const { return m_busy; }

private:
    // Sets the busy flag for one scope and restores what it was, so a nested use cannot clear
    // the flag of the outer one.
    class BusyScope {
    public:
        explicit BusyScope(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~BusyScope() { m_flag = m_was; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        bool& m_flag;
        bool m_was;
    };

    void Advise(const CRuvFeedMessage& message);
    void Unadvise(const CRuvFeedMessage& message);
    void SendTickRecord(int tickerId, int kind, const CTickPairing::PRecord& record);
    void SendEmptyRecord(const CRuvRealTimeRequest& request);
    CTickPairing::Request RequestOf(int tickerId) const;
    void TraceArrival(const char* function, const std::string& what, int tickerId);
    void Trace(const char* function, const std::string& text);

    IMarketDataPort& m_port;
    CTickerTable m_tickers;
    CTickPairing m_pairing;
    CDeferredRequests m_deferred;
    bool m_connected = false;
    bool m_shuttingDown = false;
    bool m_busy = false;
    bool m_placing = false;
    bool m_rejectSingleSize = false;
    bool m_traceDetails = false;
};
