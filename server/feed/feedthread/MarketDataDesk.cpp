#include "server/feed/feedthread/MarketDataDesk.h"

#include "server/feed/feedthread/FeedRecordBuilder.h"

namespace {

const char* PriceName(int kind)
{
    switch (kind) {
    case CTickPairing::bid: return "Bid received: ";
    case CTickPairing::ask: return "Ask received: ";
    case CTickPairing::last: return "Last received: ";
    case CTickPairing::high: return "High received: ";
    case CTickPairing::low: return "Low received: ";
    case CTickPairing::close: return "Close received: ";
    default: return nullptr;
    }
}

const char* SizeName(int kind)
{
    switch (kind) {
    case CTickPairing::bidSize: return "Bid size received: ";
    case CTickPairing::askSize: return "Ask size received: ";
    case CTickPairing::lastSize: return "Last size received: ";
    default: return nullptr;
    }
}

}  // namespace

CMarketDataDesk::CMarketDataDesk(IMarketDataPort& port) : m_port(port)
{
    m_pairing.SetTracer([this](const char* function, const std::string& text) { Trace(function, text); });
}

void CMarketDataDesk::ProcessRealTimeRequest(const CRuvFeedMessage& message)
{
    if (m_shuttingDown) {
        return;
    }
    switch (message.m_request.m_action) {
    case CRuvRealTimeRequest::advise: Advise(message); break;
    case CRuvRealTimeRequest::unadvise: Unadvise(message); break;
    default: break;
    }
}

void CMarketDataDesk::Advise(const CRuvFeedMessage& message)
{
    if (!m_connected || m_busy || message.m_request.m_vendorSymbol.empty()) {
        SendEmptyRecord(message.m_request);
        return;
    }
    if (m_placing) {
        m_deferred.DeferAdvise(message);
        return;
    }
    m_placing = true;
    const int tickerId = m_tickers.NextTickerId();
    CRuvRealTimeRequest request = message.m_request;
    request.m_primaryExchange.clear();
    m_port.ReqMktData(tickerId, request);
    if (m_connected && !m_shuttingDown) {
        BusyScope busy(m_busy);
        m_tickers.Add(tickerId, request);
    } else {
        // The connection ended inside the call and everything was cancelled: this request
        // must be answered like the others, or the main thread would wait for its ticks.
        SendEmptyRecord(request);
    }
    m_placing = false;
}

void CMarketDataDesk::Unadvise(const CRuvFeedMessage& message)
{
    if (m_busy) {
        m_deferred.DeferUnadvise(message);
        return;
    }
    int tickerId = 0;
    if (!m_tickers.FindAdvised(message.m_request, tickerId)) {
        return;
    }
    BusyScope busy(m_busy);
    m_port.CancelMktData(tickerId);
    m_tickers.Remove(tickerId);
}

void CMarketDataDesk::TickPrice(int tickerId, int kind, double price)
{
    if (m_shuttingDown) {
        return;
    }
    if (const char* name = PriceName(kind)) {
        TraceArrival("tickPrice", name + CTickPairing::FormatPrice(price), tickerId);
    }
    if (const auto emit = m_pairing.OnPrice(tickerId, kind, price, RequestOf(tickerId))) {
        SendTickRecord(tickerId, emit->kind, emit->record);
    }
    m_port.YieldSlice();
}

void CMarketDataDesk::TickSize(int tickerId, int kind, int size)
{
    if (m_shuttingDown) {
        return;
    }
    if (const char* name = SizeName(kind)) {
        TraceArrival("tickSize", name + std::to_string(size), tickerId);
    }
    // A negative size is not one; stored unsigned it would read as some four billion.
    if (size >= 0) {
        if (const auto emit = m_pairing.OnSize(tickerId, kind, size, m_rejectSingleSize)) {
            SendTickRecord(tickerId, emit->kind, emit->record);
        }
    }
    m_port.YieldSlice();
}

void CMarketDataDesk::SendTickRecord(int tickerId, int kind, const CTickPairing::PRecord& record)
{
    if (m_shuttingDown) {
        return;
    }
    BusyScope busy(m_busy);
    const CRuvRealTimeRequest* request = m_tickers.Find(tickerId);
    if (request == nullptr) {
        Trace("tickPrice", "Request has not been found.");
        m_port.CancelMktData(tickerId);
        return;
    }
    CVendorData data;
    if (CFeedRecordBuilder::BuildTick(kind, record.price, record.size, *request, data)) {
        m_port.WriteVendorData(data, IMarketDataPort::newRecords);
    }
}

void CMarketDataDesk::SendEmptyRecord(const CRuvRealTimeRequest& request)
{
    if (m_shuttingDown) {
        return;
    }
    m_port.WriteVendorData(CFeedRecordBuilder::BuildEmpty(request), IMarketDataPort::requestAnswered);
}

void CMarketDataDesk::CancelAllRequests()
{
    // History requests are never taken on by this thread, so only subscriptions are answered.
    {
        BusyScope busy(m_busy);
        // Taken out first, so a callback that cancels again inside a TWS call finds an empty
        // table instead of the one being walked.
        for (const auto& [tickerId, pending] : m_tickers.TakeAll()) {
            m_port.Pause(10);
            m_port.CancelMktData(tickerId);
            m_port.YieldSlice();
            SendEmptyRecord(pending.request);
        }
    }
    // Only the unadvises there now: one that meets a busy map again goes back to the queue.
    for (std::size_t count = m_deferred.GetUnadviseCount(); count > 0; --count) {
        if (const auto message = m_deferred.TakeUnadvise()) {
            ProcessRealTimeRequest(*message);
        }
    }
    while (const auto message = m_deferred.TakeAdvise()) {
        SendEmptyRecord(message->m_request);
    }
}

void CMarketDataDesk::PumpQueuedRequests()
{
    if (m_shuttingDown || !m_connected || m_busy) {
        return;
    }
    for (std::size_t count = m_deferred.GetUnadviseCount(); count > 0 && m_connected; --count) {
        if (const auto message = m_deferred.TakeUnadvise()) {
            ProcessRealTimeRequest(*message);
        }
    }
}

void CMarketDataDesk::PumpDelayedRequest()
{
    if (!m_deferred.CountPump()) {
        return;
    }
    if (m_shuttingDown || !m_connected || m_busy) {
        return;
    }
    if (const auto message = m_deferred.TakeAdvise()) {
        ProcessRealTimeRequest(*message);
    }
}

CTickPairing::Request CMarketDataDesk::RequestOf(int tickerId) const
{
    const CRuvRealTimeRequest* request = m_tickers.Find(tickerId);
    if (request == nullptr) {
        return CTickPairing::Request::unknown;
    }
    return request->m_configurationWord != 0 ? CTickPairing::Request::sendAtOnce
                                             : CTickPairing::Request::waitForSize;
}

void CMarketDataDesk::TraceArrival(const char* function, const std::string& what, int tickerId)
{
    if (!m_traceDetails) {
        return;
    }
    const CRuvRealTimeRequest* request = m_tickers.Find(tickerId);
    Trace(function, what + " ID: " + std::to_string(tickerId) + "(" +
                        (request != nullptr ? request->m_vendorSymbol : std::string()) + ")");
}

void CMarketDataDesk::Trace(const char* function, const std::string& text)
{
    if (m_traceDetails) {
        m_port.Trace(function, text);
    }
}
