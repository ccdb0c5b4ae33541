#include "loader/engine/DownloadEngine.h"

#include "loader/engine/BarConverter.h"
#include "loader/engine/BarSequence.h"
#include "loader/engine/ChunkPlanner.h"
#include "loader/engine/LoaderTimers.h"
#include "loader/engine/LoaderTwsClient.h"
#include "loader/export/RequestExport.h"
#include "loader/export/TextExporter.h"
#include "loader/records/LoadDataType.h"
#include "loader/records/LoaderClock.h"
#include "loader/records/LoaderSettings.h"
#include "loader/records/LoaderStatusSink.h"
#include "loader/records/LoaderTime.h"
#include "loader/records/OrderAnswer.h"
#include "loader/records/OrderCap.h"
#include "server/feed/timezones/TimeZoneList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kNoPermissions = "no market data permissions for";
constexpr const char* kNoData = "no data";
// Texts from outside are cut to this length in status lines.
constexpr std::size_t kMaxQuotedText = 40;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Quoted(const std::string& text) { return "\"" + text.substr(0, kMaxQuotedText) + "\""; }

// A bar of a tick request becomes up to four ticks at the export: it is held as four.
std::size_t BarWeight(const SIBLoad& order) { return order.m_dataTypes == SIBLoad::kTicks ? 4 : 1; }

// The broker counts a request for bid and ask together as two.
std::size_t Weight(const SIBLoad& order) { return order.m_dataKind == "BID_ASK" ? 2 : 1; }

}  // namespace

CDownloadEngine::CDownloadEngine(const CLoaderSettings& settings, ILoaderTwsClient& client, ILoaderTimers& timers,
                                 ILoaderClock& clock, ILoaderStatusSink& sink, const CTimeZoneList& zones,
                                 CRequestExport& exporter)
    : m_settings(settings), m_client(client), m_timers(timers), m_clock(clock), m_sink(sink), m_zones(zones),
      m_exporter(exporter), m_log(sink, clock, settings.m_dateTimeFormat, settings.m_ruvSysTrace)
{
    m_pacer.SetInterval(settings.m_fnkTimerCkeckFrame);
}

CDownloadEngine::~CDownloadEngine() = default;

// ---------------------------------------------------------------------------------------------
// Intake

void CDownloadEngine::Detach()
{
    if (m_attachCount > 0) {
        --m_attachCount;
    }
}

std::uint32_t CDownloadEngine::ReceiveOrder(const void* data, std::size_t size)
{
    SIBLoad order(COleDateTime(0.0));
    std::string why;
    if (!SIBLoad::FromBytes(data, size, order, why)) {
        m_log.TimedStatusAndTrace("OnCopyData", "Order dropped: " + why);
        return OrderAnswer::kRefusedUnreadable;
    }
    const std::size_t longest = CTextExporter::MaxSymbolLength(m_settings, order.m_dataTypes);
    if (order.m_exportMode != SIBLoad::kDirectOutput && order.m_symbolName.size() > longest) {
        m_log.TimedStatusAndTrace("OnCopyData", "Order dropped: the symbol name " + Quoted(order.m_symbolName) +
                                                    " has " + std::to_string(order.m_symbolName.size()) +
                                                    " characters; a text file's name leaves it " +
                                                    std::to_string(longest));
        return OrderAnswer::kRefusedLongName;
    }
    if (!COrderCap(HeldRequests()).Take(order)) {
        m_log.TimedStatusAndTrace("OnCopyData", "Too many orders waiting: order for " + order.m_symbolName + " dropped");
        return OrderAnswer::kRefusedFull;
    }
    if (m_log.IsTracing()) {
        m_sink.Trace("", "", "Received reqest for: " + order.m_symbolName + "(Zorv symbol)" + OrderDates(order));
    }
    m_incoming.push_back(order);
    return OrderAnswer::kTaken;
}

std::size_t CDownloadEngine::HeldRequests() const
{
    std::size_t held = m_entries.size();
    for (const SIBLoad& order : m_incoming) {
        held += COrderCap::Requests(order);
    }
    return held;
}

std::string CDownloadEngine::OrderDates(const SIBLoad& order) const
{
    const char* format = m_settings.m_dateTimeFormat.c_str();
    return " from: " + order.m_firstDate.Format(format) + " to: " + order.m_lastDate.Format(format);
}

void CDownloadEngine::Start()
{
    // A start whose orders were all refused would connect and stay connected with nothing to do.
    if (m_incoming.empty() && m_entries.empty()) {
        m_log.TimedStatusAndTrace("Start", "No orders to download: not connecting to TWS");
        return;
    }
    m_timers.SetTimer(kConnectTimer, kConnectPeriodMs);
}

CDownloadEngine::Entry* CDownloadEngine::Find(std::int32_t key)
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

bool CDownloadEngine::IsBusy() const { return m_inCallback || m_merging || m_exporter.IsExporting(); }

bool CDownloadEngine::CanExit() const { return !m_merging && !m_exporter.IsExporting(); }

// ---------------------------------------------------------------------------------------------
// Timers and the connection

void CDownloadEngine::OnTimer(unsigned id)
{
    switch (id) {
    case kConnectTimer:
        m_timers.KillTimer(kConnectTimer);
        m_log.Trace("OnTimer", "Trying to connect");
        if (!ConnectTWS()) {
            m_log.Trace("OnTimer", "Connection failed. Reconnecting...");
            m_timers.SetTimer(kConnectTimer, kConnectPeriodMs);
        }
        break;
    case kPacingTimer:
        // Long loops pump messages: the maps must not change under them.
        if (!IsBusy()) {
            PacingTick();
            DeadRequestCheck();
        }
        break;
    case kOrderTimer:
        if (!IsBusy()) {
            OrderTick();
        }
        break;
    default:
        break;
    }
    m_sink.Refresh();
}

bool CDownloadEngine::ConnectTWS()
{
    const int clientId = m_settings.m_clientId + m_connectAttempts;
    m_errorDuringConnect = false;
    m_alreadyConnected = false;
    const bool connected = m_client.eConnect(m_settings.m_host.c_str(), m_settings.m_port, clientId);
    if (m_errorDuringConnect || (!connected && !m_alreadyConnected)) {
        ++m_connectAttempts;
        return false;
    }
    const std::string text = "Connected as " + std::to_string(clientId) + " to Tws server version " +
                             std::to_string(m_client.serverVersion()) + " at " + m_client.TwsConnectionTime() + ".";
    m_log.TimedStatus(text);
    if (m_log.IsTracing()) {
        m_client.setServerLogLevel(5);
        m_log.Trace("ConnectTWS", text);
    }
    m_pacer.SetInterval(m_settings.m_fnkTimerCkeckFrame);
    m_pacer.SetScale(m_settings.m_pacingScale);
    m_timers.SetTimer(kPacingTimer, ScaledPeriod(kPacingPeriodMs));
    m_timers.SetTimer(kOrderTimer, ScaledPeriod(kOrderPeriodMs));
    m_sink.SetTrayTip("Fennick - Connected");
    return true;
}

void CDownloadEngine::DisconnectTWS()
{
    m_timers.KillTimer(kPacingTimer);
    m_client.eDisconnect();
    m_log.TimedStatus("Disconnected");
    m_log.Trace("DisconnectTWS", "Disconnected");
}

// A reconnect that fails hands over to the connect timer, which tries until it works; the
// request in progress then goes on where it stood.
void CDownloadEngine::Reconnect()
{
    if (!ConnectTWS()) {
        m_log.Trace("Reconnect", "Connection failed. Reconnecting...");
        m_timers.SetTimer(kConnectTimer, kConnectPeriodMs);
    }
}

void CDownloadEngine::connectionClosed()
{
    m_log.TimedStatusAndTrace("connectionClosed", "Connection to TWS closed");
    m_timers.KillTimer(kPacingTimer);
    if (!m_entries.empty() || !m_incoming.empty()) {
        m_timers.SetTimer(kConnectTimer, kConnectPeriodMs);
    }
}

// ---------------------------------------------------------------------------------------------
// Timer 4: orders, contract details, completion

void CDownloadEngine::OrderTick()
{
    if (!m_incoming.empty()) {
        SplitIncomingOrders();
        return;
    }
    if (m_requestInProgress) {
        return;
    }
    m_sink.SetTrayTip("Fennick - Requesting contract details");
    if (RequestNextDetails() && m_settings.m_exportAfterAllDataDownloaded) {
        return;
    }
    CheckCompletion();
}

void CDownloadEngine::SplitIncomingOrders()
{
    m_sink.SetTrayTip("Fennick - Processing requests");
    for (const SIBLoad& order : m_incoming) {
        if ((order.m_dataTypes & SIBLoad::kTicks) != 0) {
            if ((order.m_dataTypes & ~SIBLoad::kTicks) != 0 && order.m_exportMode == SIBLoad::kDirectOutput) {
                const std::string lines[] = {
                    "To prevent corruption of collected minute data, tick request " + order.m_symbolName + " is skipped!",
                    "Please run request as separated download"};
                for (const std::string& line : lines) {
                    m_log.TimedStatus(line);
                    if (m_log.IsTracing()) {
                        m_sink.Trace("", "", line);
                    }
                }
            } else {
                AddRequest(order, SIBLoad::kTicks);
            }
        }
        for (std::uint32_t bit : {SIBLoad::kOneMinute, SIBLoad::kFiveMinutes, SIBLoad::kDaily}) {
            if ((order.m_dataTypes & bit) != 0) {
                AddRequest(order, bit);
            }
        }
    }
    m_incoming.clear();
}

void CDownloadEngine::AddRequest(const SIBLoad& order, std::uint32_t typeBit)
{
    Entry entry{std::make_unique<SIBLoad>(order), std::make_unique<SIBRequest>()};
    entry.order->m_dataTypes = typeBit;
    Contract& c = entry.request->m_contract;
    c.strike = order.m_strike;
    c.symbol = order.m_contractSymbol;
    c.exchange = order.m_exchange;
    c.expiry = order.m_expiry;
    c.secType = order.m_secType;
    c.right = order.m_right;
    c.currency = order.m_currency;
    c.localSymbol = order.m_localSymbol;
    c.multiplier = order.m_multiplierText;
    m_entries.emplace(m_nextRequestId++, std::move(entry));
}

bool CDownloadEngine::RequestNextDetails()
{
    for (auto& [key, entry] : m_entries) {
        SIBRequest& request = *entry.request;
        if (!request.m_detailsNeeded) {
            continue;
        }
        request.m_detailsNeeded = false;
        request.m_lastRequestTick = m_clock.TickMs();
        m_currentKey = key;
        m_requestInProgress = true;
        m_client.reqContractDetails(m_nextRequestId++, request.m_contract);
        return true;
    }
    return false;
}

void CDownloadEngine::CheckCompletion()
{
    if (m_entries.empty()) {
        return;
    }
    std::vector<std::int32_t> keys;
    for (const auto& entry : m_entries) {
        keys.push_back(entry.first);
    }
    for (std::int32_t key : keys) {
        Entry* entry = Find(key);
        if (entry == nullptr) {
            continue;
        }
        SIBRequest& request = *entry->request;
        if (!request.m_finished && !request.m_failed) {
            return;
        }
        if (request.m_finished && !m_settings.m_exportAfterAllDataDownloaded && !request.m_exported &&
            !request.m_exportFailed) {
            m_timers.KillTimer(kPacingTimer);
            m_timers.KillTimer(kOrderTimer);
            Export(*entry);
            CountBarsHeld();
            m_timers.SetTimer(kPacingTimer, ScaledPeriod(kAfterExportPeriodMs));
            m_timers.SetTimer(kOrderTimer, ScaledPeriod(kAfterExportPeriodMs));
        }
    }
    FinishBatch(true);
}

void CDownloadEngine::FinishBatch(bool serveWaitingOrders)
{
    m_timers.KillTimer(kOrderTimer);
    m_sink.SetTrayTip("Fennick - Exporting received data");
    ExportAllRequests();
    // The export pumps messages: a new batch and its start (even a connect) may have come in
    // meanwhile and set timers that the disconnect below would leave without a connection.
    m_timers.KillTimer(kOrderTimer);
    m_timers.KillTimer(kPacingTimer);
    DisconnectTWS();
    // A connection lost during the export (1100, a closed socket) asked for a reconnect; with
    // nothing left to serve it would keep the loader connecting after "Done".
    if (m_incoming.empty()) {
        m_timers.KillTimer(kConnectTimer);
    }
    m_requestInProgress = false;
    m_sink.Refresh();
    m_sink.SetTrayTip("Fennick - Done");
    if (serveWaitingOrders && !m_incoming.empty()) {
        m_log.TimedStatusAndTrace("FinishBatch", "New requests arrived during the export: connecting again");
        Start();
    }
}

bool CDownloadEngine::FinishExport()
{
    if (!CanExit()) {
        return false;
    }
    FinishBatch(false);
    return true;
}

void CDownloadEngine::ExportAllRequests()
{
    std::vector<std::int32_t> keys;
    for (const auto& entry : m_entries) {
        keys.push_back(entry.first);
    }
    // Ticks first, then everything else.
    for (bool ticksPass : {true, false}) {
        for (std::int32_t key : keys) {
            Entry* entry = Find(key);
            if (entry != nullptr && (!ticksPass || entry->order->m_dataTypes == SIBLoad::kTicks)) {
                Export(*entry);
            }
        }
    }
    m_entries.clear();
    m_barsHeld = 0;
}

void CDownloadEngine::Export(Entry& entry)
{
    SIBRequest& request = *entry.request;
    // A request that ended in the middle of an answer (an error after some bars) holds them
    // unmerged: they are merged too, so that every export is in time order with each time once.
    if (UnmergedBars(request) != 0 && !request.m_ticksMade && !m_exporter.IsExporting()) {
        m_merging = true;
        CBarSequence::MergeChunk(request, m_log);
        m_merging = false;
    }
    // A tick request holds the broker's bars, each time once and in order, so that a bar the
    // broker sends twice is found; its ticks are made only now.
    if (entry.order->m_dataTypes == SIBLoad::kTicks && !request.m_ticksMade && request.m_finished &&
        !request.m_exported && !request.m_exportFailed && !m_exporter.IsExporting()) {
        CBarConverter::SplitIntoTicks(request.m_bars, m_settings.m_fnkTickVol);
        request.m_ticksMade = true;
    }
    const std::string lateStart = m_exporter.IsExporting() ? std::string() : LateStartLine(entry);
    m_exporter.Export(*entry.order, request);
    if (!lateStart.empty() && request.m_exported) {
        m_log.TimedStatusAndTrace("Export", lateStart);
    }
}

// A file that starts later than the order asked (the broker had nothing older, or the download
// gave up) says from when it starts, so that nobody takes it for the whole range. A first bar
// within a bar of the start is no gap: daily bars stand at noon.
std::string CDownloadEngine::LateStartLine(const Entry& entry) const
{
    const SIBRequest& request = *entry.request;
    const SIBLoad& order = *entry.order;
    if (!request.m_finished || request.m_exported || request.m_exportFailed || request.m_bars.empty()) {
        return "";
    }
    const COleDateTime asked = order.m_rangeType == 1 ? order.m_firstDate : request.m_startLimit;
    const std::int64_t from = CLoaderTime::ToBarTime(asked);
    // The text file writes only the bars inside a range of dates.
    auto first = request.m_bars.begin();
    if (order.m_rangeType == 1) {
        first = std::lower_bound(request.m_bars.begin(), request.m_bars.end(), from,
                                 [](const SIBBar& bar, std::int64_t t) { return bar.time < t; });
    }
    if (first == request.m_bars.end() || first->time <= from + BarSecondsOf(order)) {
        return "";
    }
    const char* format = m_settings.m_dateTimeFormat.c_str();
    return order.m_symbolName + " (" + CLoadDataType::KindName(order.m_dataTypes) + "): the file starts at " +
           CLoaderTime::FromBarTime(first->time).Format(format) + " UTC, not at " + asked.Format(format) +
           " UTC as asked";
}

void CDownloadEngine::CountBarsHeld()
{
    m_barsHeld = 0;
    for (const auto& entry : m_entries) {
        m_barsHeld += entry.second.request->m_bars.size() * BarWeight(*entry.second.order);
    }
}

// ---------------------------------------------------------------------------------------------
unsigned CDownloadEngine::ScaledPeriod(unsigned milliseconds) const
{
    const double scaled = static_cast<double>(milliseconds) * m_settings.m_pacingScale;
    return std::clamp<unsigned>(static_cast<unsigned>(std::lround(scaled)), kMinScaledPeriodMs, milliseconds);
}

// Timer 3: pacing and silent requests

void CDownloadEngine::PacingTick()
{
    if (!m_requestInProgress) {
        return;
    }
    Entry* entry = Find(m_currentKey);
    if (entry == nullptr) {
        m_requestInProgress = false;
        return;
    }
    const SIBRequest& request = *entry->request;
    const std::uint64_t now = m_clock.TickMs();
    if (!request.m_detailsReceived || request.m_outstanding || request.m_finished || request.m_failed ||
        !m_pacer.CanSend(now, Weight(*entry->order))) {
        return;
    }
    PlannedChunk chunk;
    if (!PlanChunk(*entry, chunk)) {
        DropUnfinishedAnswer(*entry);
        m_log.Trace("RequestHistoricalDataNew", "Request is completed for " + request.m_contract.symbol + " (" +
                                                    std::to_string(m_currentKey) + ") Period " + chunk.barSize);
        EndRequest(*entry, false);
        return;
    }
    // A retry asks the same chunk again, which the broker takes only after a while.
    if (!m_pacer.CanRepeat(now, chunk.identity)) {
        return;
    }
    m_sink.SetTrayTip("Fennick - Requesing data");
    DropUnfinishedAnswer(*entry);
    // Every chunk goes out under a fresh id, so a late answer to an earlier one finds nothing.
    auto node = m_entries.extract(m_currentKey);
    node.key() = m_nextRequestId++;
    m_currentKey = node.key();
    const auto inserted = m_entries.insert(std::move(node));
    RequestHistoricalDataNew(inserted.position->second, chunk);
}

void CDownloadEngine::DeadRequestCheck()
{
    Entry* entry = Current();
    if (entry == nullptr) {
        return;
    }
    const SIBRequest& request = *entry->request;
    const std::uint64_t silentMs = m_clock.TickMs() - request.m_lastRequestTick;
    if (silentMs <= static_cast<std::uint64_t>(m_settings.m_deadRequestCheckTime) * 1000) {
        return;
    }
    if (!request.m_detailsReceived) {
        if (!request.m_detailsNeeded) {
            DetailsSilent(*entry);
        }
        return;
    }
    // Only a chunk that is out can be silent; one waiting for its pacing slot is not.
    if (request.m_outstanding && !request.m_finished && !request.m_failed) {
        ChunkSilent(*entry);
    }
}

void CDownloadEngine::DetailsSilent(Entry& entry)
{
    SIBRequest& request = *entry.request;
    m_log.TimedStatusAndTrace("OnTimer",
                              "TWS doesn't respond for contract details request " + std::to_string(m_currentKey));
    if (request.m_detailsRetries < 2) {
        m_log.StatusAndTrace("OnTimer", " Request details again (including expired)");
        ++request.m_detailsRetries;
        request.m_lastRequestTick = m_clock.TickMs();
        request.m_contract.includeExpired = true;
        Contract contract = request.m_contract;
        contract.localSymbol.clear();
        contract.expiry.clear();
        m_client.reqContractDetails(m_nextRequestId++, contract);
        return;
    }
    m_log.StatusAndTrace("OnTimer", " Cancelling request");
    request.m_detailsReceived = true;
    request.m_failed = true;
    DisconnectTWS();
    // A connection lost during the export (1100, a closed socket) asked for a reconnect; with
    // nothing left to serve it would keep the loader connecting after "Done".
    if (m_incoming.empty()) {
        m_timers.KillTimer(kConnectTimer);
    }
    m_requestInProgress = false;
    Reconnect();
}

void CDownloadEngine::ChunkSilent(Entry& entry)
{
    SIBRequest& request = *entry.request;
    const std::uint32_t retries = m_settings.m_fnkDataRetryCount;
    m_log.TimedStatusAndTrace("OnTimer", "TWS doesn't respond for request " + std::to_string(m_currentKey) +
                                             " Removing and reconnecting");
    if (request.m_reRequests <= retries) {
        m_client.cancelHistoricalData(m_currentKey);
        m_log.Status("History request cacelled, trying to rerequest.");
        PrepareRetry(entry, "OnTimer");
    } else if (request.m_reRequests > retries + 1) {
        m_log.TimedStatusAndTrace("OnTimer", "Request " + std::to_string(m_currentKey) + " given up");
        EndRequest(entry, request.m_bars.empty());
    } else {
        m_log.Status("Disconnected, trying to rerequest.");
        DisconnectTWS();
        PrepareRetry(entry, "OnTimer");
        Reconnect();
    }
}

bool CDownloadEngine::PrepareRetry(Entry& entry, const char* function)
{
    SIBRequest& request = *entry.request;
    ++request.m_reRequests;
    request.m_outstanding = false;
    request.m_lastRequestTick = m_clock.TickMs();
    if (!request.m_bars.empty()) {
        if (ReachedStart(entry)) {
            m_log.Trace(function, request.m_contract.symbol + ": Ending request.");
            EndRequest(entry, false);
            m_log.Status("Request is already completed");
            return false;
        }
        m_log.Trace(function, request.m_contract.symbol + ": Received date less that first requested date.");
    }
    // The chunk is asked again with the same end: moving it back would leave a span that was
    // never answered, and the pacer holds the repeat until the broker takes it.
    return true;
}

void CDownloadEngine::EndRequest(Entry& entry, bool failed)
{
    SIBRequest& request = *entry.request;
    request.m_outstanding = false;
    (failed ? request.m_failed : request.m_finished) = true;
    m_requestInProgress = false;
}

// ---------------------------------------------------------------------------------------------
// History requests

bool CDownloadEngine::PlanFirstChunk(Entry& entry)
{
    SIBRequest& request = *entry.request;
    const SIBLoad& order = *entry.order;
    if (order.m_rangeType == 0) {
        m_log.Trace("RequestHistoricalDataNew", "Days back type 0");
        request.m_nextEnd = m_clock.UtcNow();
        request.m_startLimit = request.m_nextEnd - COleDateTimeSpan(static_cast<double>(order.m_daysBack));
        // Up to the bar under way (daily bars stand at noon of their day).
        request.m_endLimit = request.m_nextEnd + COleDateTimeSpan(BarSecondsOf(order) / 86400.0);
        return true;
    }
    if (order.m_rangeType == 1) {
        m_log.Trace("RequestHistoricalDataNew", "Days back type 1");
        // The broker gives only bars wholly inside a window: the bar that starts at the last date
        // belongs to the range and needs a window that reaches a bar past it.
        const std::uint32_t bar = order.m_dataTypes == SIBLoad::kDaily ? 0 : BarSecondsOf(order);
        request.m_nextEnd = order.m_lastDate + COleDateTimeSpan(bar / 86400.0);
        request.m_startLimit = order.m_firstDate;
        request.m_endLimit = order.m_lastDate;
        return true;
    }
    return false;
}

bool CDownloadEngine::PlanChunk(Entry& entry, PlannedChunk& planned)
{
    SIBRequest& request = *entry.request;
    const SIBLoad& order = *entry.order;
    planned.type = CChunkPlanner::ForType(order.m_dataTypes, m_settings);
    planned.barSize = CChunkPlanner::BarSizeText(planned.type.barSizeCode);
    // The end is taken from the clock only once: later chunks move it back from the data held.
    // Any weekday is asked: only the broker's "no data" says a span holds nothing.
    const bool started = request.m_nextEnd.m_dt != 0.0 || PlanFirstChunk(entry);
    if (!started || ReachedStart(entry)) {
        return false;
    }
    const COleDateTime end = request.m_nextEnd;
    PlanSentEnd(request, planned);
    // Complete once the next chunk's answer would lie wholly before the start: the broker
    // answers up to m_answeredPastEnd after the end asked for, and one that reads the end sent
    // in British time as universal time up to that end. The lag is seen from bar starts, so it
    // may fall short of the broker's by up to a bar, and by more after a window stretched over
    // an empty span: the end sent is the bound that holds.
    const std::uint32_t lag = request.m_answeredPastEnd == 0 ? 0 : request.m_answeredPastEnd + kPastEndMargin;
    const COleDateTime answerEnd = std::max(end + COleDateTimeSpan(lag / 86400.0), planned.requestEnd);
    if (!(request.m_startLimit < answerEnd)) {
        return false;
    }
    planned.chunk = CChunkPlanner::Plan(end, planned.type, request.m_stretch);
    const Contract& c = request.m_contract;
    planned.identity = c.symbol + "|" + c.secType + "|" + c.expiry + "|" + c.exchange + "|" + c.currency + "|" +
                       c.localSymbol + "|" + planned.requestEnd.Format("%Y%m%d %H:%M:%S") + "|" +
                       planned.chunk.duration + "|" + planned.barSize + "|" + order.m_dataKind + "|" +
                       std::to_string(order.m_useRTH);
    return true;
}

void CDownloadEngine::PlanSentEnd(const SIBRequest& request, PlannedChunk& planned)
{
    const COleDateTime& end = request.m_nextEnd;
    planned.requestEnd = end;
    planned.corrected = planned.type.formatDate != 1 && m_settings.m_fnkCorrectRequestZone != 0;
    if (!planned.corrected) {
        return;
    }
    TimeZoneInfo gmt;
    if (m_zones.GetTimeZone("GMT Standard Time", gmt)) {
        planned.requestEnd = CLoaderTime::UtcToZone(end, gmt);
    }
    // British time skips an hour in spring: the end sent for the chunk before would fall an hour
    // before the window last answered, and a broker that reads it as universal time would never
    // be asked that hour. The end sent stays within a bar of that window's start (a retry of the
    // chunk is sent as the chunk was).
    const COleDateTime seam =
        request.m_sentStart + COleDateTimeSpan(CChunkPlanner::BarSeconds(planned.type.barSizeCode) / 86400.0);
    if (request.m_sentStart.m_dt != 0.0 && planned.requestEnd < seam) {
        planned.requestEnd = seam;
    }
}

void CDownloadEngine::RequestHistoricalDataNew(Entry& entry, const PlannedChunk& planned)
{
    SIBRequest& request = *entry.request;
    const SIBLoad& order = *entry.order;
    const COleDateTime& end = request.m_nextEnd;
    request.m_answered = false;
    request.m_outstanding = true;
    request.m_frame = planned.type.frame;
    request.m_chunkStart = planned.chunk.start;
    request.m_chunkEnd = end;
    request.m_sentStartOut = planned.requestEnd - (end - planned.chunk.start);
    const std::string text = "Requesting data for " + request.m_contract.symbol + " (" + std::to_string(m_currentKey) +
                             ") Period " + planned.barSize + " " + planned.chunk.duration + " back" +
                             end.Format(" up to %Y%m%d %H:%M:%S GMT");
    m_log.Trace("RequestHistoricalDataNew", text);
    m_log.TimedStatus(text);
    const std::uint64_t now = m_clock.TickMs();
    request.m_lastRequestTick = now;
    if (planned.corrected) {
        m_log.Trace("RequestHistoricalDataNew", "Correct request time zone to GMT");
        const char* format = m_settings.m_dateTimeFormat.c_str();
        m_log.Trace("RequestHistoricalDataNew", "Previous request end time: " + end.Format(format) +
                                                    "; New request end time: " + planned.requestEnd.Format(format));
    }
    m_pacer.Record(now, Weight(order), planned.identity);
    m_client.reqHistoricalData(m_currentKey, request.m_contract, planned.requestEnd.Format("%Y%m%d %H:%M:%S GMT"),
                               planned.chunk.duration, planned.barSize, order.m_dataKind,
                               static_cast<int>(order.m_useRTH), planned.type.formatDate);
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void CDownloadEngine::contractDetails(int reqId, const ContractDetails& details)
{
    m_log.Trace("contractDetails", "Received contract details for " + details.contract.symbol);
    Entry* entry = Current();
    if (entry == nullptr) {
        return;
    }
    SIBRequest& request = *entry->request;
    Contract& contract = request.m_contract;
    if (contract.exchange == "SMART") {
        contract.primaryExchange.clear();
    }
    if (contract.secType == "FUT" || contract.secType == "OPT" || contract.secType == "FOP") {
        const std::string expiry = details.contract.expiry.substr(0, 6);
        if (contract.expiry == expiry) {
            const bool includeExpired = contract.includeExpired;
            contract = details.contract;
            contract.includeExpired = includeExpired;
            if (contract.expiry.size() > 6) {
                contract.expiry.resize(6);
            }
        }
    }
    if (details.contract.multiplier == contract.multiplier) {
        request.m_detailsReceived = true;
    }
}

void CDownloadEngine::error(int id, int errorCode, const std::string& errorString)
{
    m_errorDuringConnect = true;
    std::string line = "Id: " + std::to_string(id);
    if (m_requestInProgress && id == m_currentKey) {
        if (const Entry* entry = Find(id)) {
            line += " (" + entry->order->m_symbolName + "; " + CLoadDataType::KindName(entry->order->m_dataTypes) + ") ";
        }
    }
    line += " | " + std::to_string(errorCode) + " | " + errorString;
    m_log.TimedStatus(line);
    m_log.Trace("error", line);

    switch (errorCode) {
    case 1100:
        m_timers.KillTimer(kPacingTimer);
        m_timers.SetTimer(kConnectTimer, kConnectPeriodMs);
        break;
    case 1101:
        m_timers.SetTimer(kConnectTimer, kConnectPeriodMs);
        break;
    case 1102:
        m_timers.KillTimer(kConnectTimer);
        m_timers.SetTimer(kConnectTimer, kConnectPeriodMs);
        break;
    case 501:
        m_errorDuringConnect = false;
        m_alreadyConnected = true;
        break;
    case 200:
        if (Entry* entry = Current()) {
            if (entry->request->m_detailsReceived || entry->request->m_reRequests > 2) {
                EndRequest(*entry, entry->request->m_bars.empty());
            }
        }
        break;
    case 321:
        CommonErrorHandling(id, errorCode, errorString);
        break;
    case 162:
        if (m_client.serverVersion() >= 23) {
            CommonErrorHandling(id, errorCode, errorString);
        }
        break;
    default: {
        // Only TWS versions of old reported history errors under other codes. Version 0 means
        // not connected: such errors come from the client itself and say nothing of the data.
        const int version = m_client.serverVersion();
        if (version > 0 && version <= 22) {
            CommonErrorHandling(id, errorCode, errorString);
        }
        break;
    }
    }
}

void CDownloadEngine::CommonErrorHandling(int id, int errorCode, const std::string& errorString)
{
    Entry* entry = Current();
    // An error about a chunk that is no longer out (the notice of a cancel) changes nothing.
    if (entry == nullptr || id != m_currentKey || !entry->request->m_outstanding) {
        return;
    }
    SIBRequest& request = *entry->request;
    const std::string text = Lower(errorString);
    if (request.m_bars.empty() && text.find(kNoPermissions) != std::string::npos) {
        m_log.Trace("error", request.m_contract.symbol + ": Server returned an error.");
        EndRequest(*entry, true);
        return;
    }
    if (ReachedStart(*entry)) {
        // Everything asked for is here; the error cannot take it away.
        m_log.Trace("error", request.m_contract.symbol + ": Server returned an error.");
        EndRequest(*entry, false);
        return;
    }
    if (!request.m_bars.empty()) {
        m_log.Trace("error", request.m_contract.symbol + ": Received date less that first requested date.");
        if (errorCode == 321) {
            EndRequest(*entry, false);
            return;
        }
    }
    if (text.find(kNoData) != std::string::npos) {
        // The broker has nothing in the whole chunk: that span is answered, go on before it, by a
        // bar into it for the bar across its start, which lay wholly in neither window. The older
        // chunk is a new question, so it gets its own retries, and asks the longest span the
        // broker takes, so that a weekend or a night costs a few requests.
        request.m_outstanding = false;
        request.m_sentStart = request.m_sentStartOut;
        request.m_nextEnd = PageBack(*entry);
        request.m_stretch = true;
        request.m_reRequests = 0;
        return;
    }
    if (++request.m_reRequests > m_settings.m_fnkDataRetryCount + 1) {
        m_log.TimedStatusAndTrace("error", "Request " + std::to_string(m_currentKey) + " given up after " +
                                               std::to_string(request.m_reRequests - 1) + " retries");
        EndRequest(*entry, request.m_bars.empty());
        return;
    }
    request.m_outstanding = false;
    // Any other error asks the same chunk again (the pacer waits out the broker's rule on
    // identical requests), so no span is skipped.
}

void CDownloadEngine::historicalData(TickerId reqId, const std::string& date, double open, double high, double low,
                                     double close, int volume, int barCount, double WAP, int hasGaps)
{
    if (m_inCallback) {
        // The running callback pumps messages while it merges; this bar waits its turn.
        if (m_nested.size() < kMaxNestedBars) {
            m_nested.push_back(NestedBar{reqId, date, open, high, low, close, volume});
        }
        return;
    }
    m_inCallback = true;
    HandleBar(reqId, date, open, high, low, close, volume);
    for (std::size_t i = 0; i < m_nested.size(); ++i) {
        const NestedBar bar = m_nested[i];
        HandleBar(bar.reqId, bar.date, bar.open, bar.high, bar.low, bar.close, bar.volume);
    }
    m_nested.clear();
    m_inCallback = false;
}

void CDownloadEngine::HandleBar(TickerId reqId, const std::string& date, double open, double high, double low,
                                double close, int volume)
{
    const bool endMarker = Upper(date).find("FINISHED") != std::string::npos;
    Entry* entry = Current();
    if (entry == nullptr || reqId != m_currentKey || !TakesAnswer(*entry->request)) {
        if (!endMarker) {
            AnswerDropped(reqId);
        }
        return;
    }
    if (endMarker) {
        if (entry->request->m_outstanding) {
            EndOfChunk(*entry);
        } else {
            EndOfSecondAnswer(*entry);
        }
        return;
    }
    const SIBLoad& order = *entry->order;
    SIBBar bar{0, open, high, low, close, CBarConverter::CleanVolume(volume)};
    if (!MakeBar(order, date, bar)) {
        return;
    }
    if (m_log.IsTracing()) {
        char text[512];
        std::snprintf(text, sizeof text, "id=%d date=%s: %s open=%f high=%f low=%f close=%f volume=%d", reqId,
                      date.substr(0, kMaxQuotedText).c_str(),
                      CLoaderTime::FromBarTime(bar.time).Format("%Y-%m-%d %H:%M:%S").c_str(), open, high, low, close,
                      volume);
        m_log.Trace("historicalData", text);
    }
    const bool rawFits = CBarConverter::PricesFit(bar);
    CBarConverter::ApplyPriceFactors(order, bar);
    if (!rawFits || !CBarConverter::PricesFit(bar)) {
        m_log.TimedStatusAndTrace("historicalData",
                                  "Bar dropped: a price of " + order.m_symbolName + " at " +
                                      CLoaderTime::FromBarTime(bar.time).Format(m_settings.m_dateTimeFormat.c_str()) +
                                      " is not a number the file can hold");
        return;
    }
    AppendBar(*entry, bar);
}

// The chunk that is out takes its answer. So does a request that waits for its next chunk
// after a first answer to the same id: the broker has sent the answer again or in two parts.
// Its bars are taken once that answer is complete (its own end marker); the merge keeps each
// time once, so nothing is lost and nothing doubled.
bool CDownloadEngine::TakesAnswer(const SIBRequest& request) const
{
    return request.m_outstanding || (request.m_answered && !request.m_finished && !request.m_failed);
}

std::size_t CDownloadEngine::UnmergedBars(const SIBRequest& request)
{
    return request.m_bars.size() - static_cast<std::size_t>(request.m_lastMergedIndex + 1);
}

// Bars of a further answer whose end never came are not known to be whole: they are dropped,
// and the status list says so.
void CDownloadEngine::DropUnfinishedAnswer(Entry& entry)
{
    SIBRequest& request = *entry.request;
    const std::size_t unfinished = request.m_answered ? UnmergedBars(request) : 0;
    if (unfinished == 0) {
        return;
    }
    request.m_bars.erase(request.m_bars.end() - static_cast<std::ptrdiff_t>(unfinished), request.m_bars.end());
    m_barsHeld -= std::min(m_barsHeld, unfinished * BarWeight(*entry.order));
    m_log.TimedStatusAndTrace("historicalData", "Another answer to request " + std::to_string(m_currentKey) + " (" +
                                                    entry.order->m_symbolName + "; " +
                                                    CLoadDataType::KindName(entry.order->m_dataTypes) +
                                                    ") did not end: " + std::to_string(unfinished) + " bars dropped");
}

void CDownloadEngine::AnswerDropped(TickerId reqId)
{
    if (reqId == m_droppedAnswerId) {
        return;
    }
    m_droppedAnswerId = reqId;
    m_log.TimedStatusAndTrace("historicalData", "Answer to request " + std::to_string(reqId) +
                                                    " came after its request moved on: its bars are dropped");
}

void CDownloadEngine::EndOfSecondAnswer(Entry& entry)
{
    SIBRequest& request = *entry.request;
    const std::size_t arrived = UnmergedBars(request);
    if (arrived == 0) {
        return;
    }
    SortOutStrays(entry);
    const std::size_t kept = UnmergedBars(request);
    m_merging = true;
    const CBarSequence::Merged merged = CBarSequence::MergeChunk(request, m_log);
    m_merging = false;
    request.m_progress = CBarSequence::Progress(request, *entry.order);
    std::string text = "Another answer to request " + std::to_string(m_currentKey) + " (" + entry.order->m_symbolName +
                       "; " + CLoadDataType::KindName(entry.order->m_dataTypes) + "): " +
                       std::to_string(kept - merged.repeats) + " bars taken, " + std::to_string(merged.repeats) +
                       " held already";
    if (merged.contradicted != 0) {
        text += ", " + std::to_string(merged.contradicted) +
                " of them with other values: the file keeps the first answer's";
    }
    m_log.TimedStatusAndTrace("historicalData", text);
    m_sink.Refresh();
}

bool CDownloadEngine::MakeBar(const SIBLoad& order, const std::string& date, SIBBar& bar)
{
    if (order.m_dataTypes != SIBLoad::kDaily) {
        if (CBarConverter::ParseIntradayTime(date, bar.time)) {
            return true;
        }
        m_log.TimedStatusAndTrace("historicalData", "Bar dropped: time " + Quoted(date) + " is not a number");
        return false;
    }
    COleDateTime day;
    if (!CBarConverter::ParseDailyDate(date, day)) {
        m_log.TimedStatusAndTrace("historicalData", "Bar dropped: date " + Quoted(date) + " is not a day");
        return false;
    }
    if (DayBarsMovedBack(order)) {
        const std::uint32_t correction = m_settings.m_fnkCorrectDayBarTime;
        if (m_settings.m_sysLogLevel > 0) {
            m_log.Trace("historicalData", "Daily bar time before correction: " + day.Format("%Y-%m-%d %H:%M:%S"));
        }
        day -= COleDateTimeSpan(1.0);
        m_log.Trace("historicalData", std::string("Daily bar time after correction (") + (correction == 2 ? "2" : "1") +
                                          "): " + day.Format("%Y-%m-%d %H:%M:%S"));
    }
    if (!CBarConverter::ToBarTime(day, bar.time)) {
        m_log.TimedStatusAndTrace("historicalData", "Bar dropped: date " + Quoted(date) + " is out of range");
        return false;
    }
    return true;
}

void CDownloadEngine::AppendBar(Entry& entry, const SIBBar& bar)
{
    SIBRequest& request = *entry.request;
    if (m_barsHeld >= kMaxBarsHeld) {
        m_log.TimedStatusAndTrace("historicalData", "Too many bars held: " + entry.order->m_symbolName + " " +
                                                        CLoadDataType::KindName(entry.order->m_dataTypes) +
                                                        " ends with the bars it has");
        m_client.cancelHistoricalData(m_currentKey);
        m_merging = true;
        CBarSequence::MergeChunk(request, m_log);
        m_merging = false;
        EndRequest(entry, false);
        return;
    }
    request.m_bars.push_back(bar);
    m_barsHeld += BarWeight(*entry.order);
}

// The end of the chunk before the one that is out when paging by the chunks asked for: its
// start, plus one bar. The broker gives only bars wholly inside a window, so the bar across a
// window's edge comes in neither chunk unless the windows overlap by a bar (the merge drops the
// repeat).
COleDateTime CDownloadEngine::PageBack(const Entry& entry) const
{
    const SIBRequest& request = *entry.request;
    const COleDateTime end = request.m_chunkStart + COleDateTimeSpan(BarSecondsOf(*entry.order) / 86400.0);
    return end < request.m_nextEnd ? end : request.m_chunkStart;
}

std::uint32_t CDownloadEngine::BarSecondsOf(const SIBLoad& order) const
{
    return CChunkPlanner::BarSeconds(CChunkPlanner::ForType(order.m_dataTypes, m_settings).barSizeCode);
}

bool CDownloadEngine::DayBarsMovedBack(const SIBLoad& order) const
{
    const std::uint32_t correction = m_settings.m_fnkCorrectDayBarTime;
    return order.m_dataTypes == SIBLoad::kDaily &&
           (correction == 2 || (correction == 1 && m_settings.m_localZoneOffset > 239));
}

// The time the broker gave a bar: daily bars moved back a day were answered for the day after.
std::uint32_t CDownloadEngine::AsAnswered(const Entry& entry, std::uint32_t time) const
{
    return DayBarsMovedBack(*entry.order) ? time + 86400u : time;
}

// A bar counts as inside the window asked from the window's start to a day past its end: a
// broker that reads our end in another zone answers hours past it, never more.
bool CDownloadEngine::InWindow(const SIBRequest& request, std::uint32_t time) const
{
    const std::int64_t t = time;
    return t >= CLoaderTime::ToBarTime(request.m_chunkStart) &&
           t <= CLoaderTime::ToBarTime(request.m_chunkEnd) + kMaxAnsweredPastEnd;
}

// An order of the last days ends at the clock it started at: a bar after it is no answer to any
// window, however far past the end the broker may answer.
bool CDownloadEngine::AfterTheClock(const Entry& entry, std::uint32_t time) const
{
    return entry.order->m_rangeType == 0 && time > CLoaderTime::ToBarTime(entry.request->m_endLimit);
}

bool CDownloadEngine::InOrderRange(const Entry& entry, std::uint32_t time) const
{
    const SIBRequest& request = *entry.request;
    const std::int64_t t = time;
    return t >= CLoaderTime::ToBarTime(request.m_startLimit) && t <= CLoaderTime::ToBarTime(request.m_endLimit);
}

// Bars the broker sent outside the window asked say nothing of the spans asked for: they neither
// end the paging nor move it. One inside the order's range is kept (the merge puts it in its
// place), any other is dropped; the status list says the broker answered outside the window.
CDownloadEngine::AnswerWindow CDownloadEngine::SortOutStrays(Entry& entry)
{
    SIBRequest& request = *entry.request;
    std::deque<SIBBar>& bars = request.m_bars;
    AnswerWindow answer;
    std::size_t kept = static_cast<std::size_t>(request.m_lastMergedIndex + 1);
    std::size_t outside = 0;
    std::uint32_t firstOutside = 0;
    for (std::size_t i = kept; i < bars.size(); ++i) {
        const SIBBar bar = bars[i];
        ++answer.arrived;
        if (InWindow(request, AsAnswered(entry, bar.time)) && !AfterTheClock(entry, bar.time)) {
            answer.earliest = answer.inWindow == 0 ? bar.time : std::min(answer.earliest, bar.time);
            answer.latest = std::max(answer.latest, bar.time);
            ++answer.inWindow;
        } else {
            firstOutside = outside++ == 0 ? bar.time : firstOutside;
            if (!InOrderRange(entry, bar.time)) {
                continue;
            }
        }
        bars[kept++] = bar;
    }
    const std::size_t dropped = bars.size() - kept;
    bars.erase(bars.begin() + static_cast<std::ptrdiff_t>(kept), bars.end());
    m_barsHeld -= std::min(m_barsHeld, dropped * BarWeight(*entry.order));
    if (answer.inWindow != 0) {
        request.m_heldFrom = request.m_heldFrom == 0 ? answer.earliest : std::min(request.m_heldFrom, answer.earliest);
    }
    if (outside != 0) {
        const char* format = m_settings.m_dateTimeFormat.c_str();
        m_log.TimedStatusAndTrace(
            "historicalData",
            "TWS answered request " + std::to_string(m_currentKey) + " (" + entry.order->m_symbolName + "; " +
                CLoadDataType::KindName(entry.order->m_dataTypes) + ") outside the window asked (" +
                request.m_chunkStart.Format(format) + " to " + request.m_chunkEnd.Format(format) + " UTC): " +
                std::to_string(outside) + " bars, the first at " + CLoaderTime::FromBarTime(firstOutside).Format(format) +
                " UTC; " + std::to_string(dropped) + " of them dropped as outside the order's range");
    }
    return answer;
}

bool CDownloadEngine::ReachedStart(const Entry& entry) const
{
    const SIBRequest& request = *entry.request;
    std::uint32_t from = request.m_heldFrom;
    for (std::size_t i = static_cast<std::size_t>(request.m_lastMergedIndex + 1); i < request.m_bars.size(); ++i) {
        const std::uint32_t t = request.m_bars[i].time;
        if (InWindow(request, AsAnswered(entry, t)) && (from == 0 || t < from)) {
            from = t;
        }
    }
    return from != 0 && from <= CLoaderTime::ToBarTime(request.m_startLimit);
}

// A broker that reads the end we send ("GMT", in British time by default) as universal time
// answers past it by the hour British summer time adds; others by what their zone makes of it.
// Its answers then lag behind the ends asked for, and the download must go on until they, not
// the ends, reach the start. (Daily bars stand at noon, which may seem up to half a day past an
// end asked in the morning: that costs at most one chunk more.)
void CDownloadEngine::NoteAnswerPastEnd(Entry& entry, const AnswerWindow& answer)
{
    SIBRequest& request = *entry.request;
    if (answer.inWindow == 0) {
        return;
    }
    const std::int64_t past = static_cast<std::int64_t>(answer.latest) - CLoaderTime::ToBarTime(request.m_chunkEnd);
    if (past > static_cast<std::int64_t>(request.m_answeredPastEnd)) {
        request.m_answeredPastEnd = static_cast<std::uint32_t>(std::min<std::int64_t>(past, kMaxAnsweredPastEnd));
    }
}

void CDownloadEngine::EndOfChunk(Entry& entry)
{
    SIBRequest& request = *entry.request;
    const AnswerWindow answer = SortOutStrays(entry);
    NoteAnswerPastEnd(entry, answer);
    m_merging = true;
    CBarSequence::MergeChunk(request, m_log);
    m_merging = false;
    request.m_progress = CBarSequence::Progress(request, *entry.order);
    m_sink.Refresh();
    if (request.m_bars.empty() && answer.arrived == 0) {
        m_log.Trace("historicalData", request.m_contract.symbol + ": Request completed. Zero size.");
        EndRequest(entry, false);
        return;
    }
    // The next chunk ends where this answer's bars begin, so a broker that gave less than the span
    // asked for is asked for the rest. It never ends before this chunk's start: a broker that
    // answers before the asked end gives bars older than the chunk, and paging from them would
    // leave the span between unasked. A chunk that brought nothing older (a broker answering past
    // the end by more than a chunk, or only bars outside the window) moves the end to its own
    // start, so the download always pages on.
    if (answer.inWindow != 0 && answer.earliest < CLoaderTime::ToBarTime(request.m_nextEnd)) {
        request.m_nextEnd = std::max(CLoaderTime::FromBarTime(answer.earliest), PageBack(entry));
    } else {
        request.m_nextEnd = PageBack(entry);
    }
    // The next chunk is a new question: it gets retries of its own.
    request.m_reRequests = 0;
    request.m_sentStart = request.m_sentStartOut;
    // An answer with nothing inside the window says the broker holds nothing there.
    request.m_stretch = answer.inWindow == 0;
    request.m_outstanding = false;
    request.m_answered = true;
    request.m_lastRequestTick = m_clock.TickMs();
}
