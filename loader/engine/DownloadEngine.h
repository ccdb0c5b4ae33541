#pragma once

#include "framework/tws/EWrapper.h"
#include "loader/engine/ChunkPlanner.h"
#include "loader/engine/HistoryPacer.h"
#include "loader/records/LoaderLog.h"
#include "loader/records/SIBLoad.h"
#include "loader/records/SIBRequest.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CLoaderSettings;
class CRequestExport;
class CTimeZoneList;
class ILoaderClock;
class ILoaderStatusSink;
class ILoaderTimers;
class ILoaderTwsClient;

// The loader's download machine, without a window: it turns download orders into one request
// per data type and serves them one at a time through the broker client (contract details,
// then history in chunks paging back from now), paces the history requests, notices requests
// that stay silent, retries and reconnects, takes the broker's callbacks, and exports what is
// finished. The window forwards its timers, the orders it receives and the client's callbacks.
class CDownloadEngine : public EWrapper {
public:
    enum TimerId : unsigned { kEventTimer = 0, kConnectTimer = 1, kPacingTimer = 3, kOrderTimer = 4 };
    static constexpr unsigned kConnectPeriodMs = 2000;
    static constexpr unsigned kPacingPeriodMs = 1000;
    static constexpr unsigned kOrderPeriodMs = 500;
    static constexpr unsigned kAfterExportPeriodMs = 500;
    static constexpr unsigned kMinScaledPeriodMs = 10;
    // Bars held by all requests together; a request that would pass it ends with what it has.
    static constexpr std::size_t kMaxBarsHeld = 8000000;
    // Callbacks that arrive while one is running (its merge pumps messages) wait here.
    static constexpr std::size_t kMaxNestedBars = 100000;
    // How far past the asked end a broker's answer is believed (a zone that reads our end wrongly
    // is hours off, never more than a day); a bar further out says nothing of the windows.
    static constexpr std::uint32_t kMaxAnsweredPastEnd = 86400;
    // Added to that lag once one is seen: the longest intraday bar asked for (5 minutes).
    static constexpr std::uint32_t kPastEndMargin = 300;

    struct Entry {
        std::unique_ptr<SIBLoad> order;  // the order with a single type bit
        std::unique_ptr<SIBRequest> request;
    };
    using EntryMap = std::map<std::int32_t, Entry>;

    CDownloadEngine(const CLoaderSettings& settings, ILoaderTwsClient& client, ILoaderTimers& timers,
                    ILoaderClock& clock, ILoaderStatusSink& sink, const CTimeZoneList& zones, CRequestExport& exporter);
    ~CDownloadEngine() override;
    CDownloadEngine(const CDownloadEngine&) = delete;
    CDownloadEngine& operator=(const CDownloadEngine&) = delete;

    // Order intake (WM_COPYDATA codes 1, 2, 3 and 0).
    void Attach() { ++m_attachCount; }
    void Detach();
    // A raw order; a bad one, one whose text file could not be named, and one past what the
    // loader holds at once (COrderCap) are dropped with a status line. The answer for the sender
    // (OrderAnswer): taken, or why not.
    std::uint32_t ReceiveOrder(const void* data, std::size_t size);
    // Starts connecting (also the Connect button).
    void Start();
    std::int32_t GetAttachCount() const { return m_attachCount; }

    void OnTimer(unsigned id);

    bool ConnectTWS();
    void DisconnectTWS();
    // Exports everything finished, deletes all requests and disconnects. Refused (false) while a
    // merge or an export runs: the window asks again later.
    bool FinishExport();
    // False while a merge or an export runs, when the window must not end the loader.
    bool CanExit() const;

    // EWrapper
    void contractDetails(int reqId, const ContractDetails& details) override;
    void error(int id, int errorCode, const std::string& errorString) override;
    void connectionClosed() override;
    void historicalData(TickerId reqId, const std::string& date, double open, double high, double low, double close,
                        int volume, int barCount, double WAP, int hasGaps) override;

    // What the grid shows: one row per request, in key order.
    const EntryMap& GetEntries() const { return m_entries; }
    bool IsRequestInProgress() const { return m_requestInProgress; }
    std::int32_t GetCurrentKey() const { return m_currentKey; }
    std::size_t GetIncomingCount() const { return m_incoming.size(); }

private:
    // The next chunk of the current request as it will be asked for.
    struct PlannedChunk {
        CChunkPlanner::TypeRequest type;
        std::string barSize;
        CChunkPlanner::Chunk chunk;
        COleDateTime requestEnd{0.0};  // the end as sent (in the broker's zone when corrected)
        bool corrected = false;        // whether the end is to be sent in the broker's zone
        std::string identity;          // every field of the request but its id
    };

    // What one answer brought, seen from the window it was asked for.
    struct AnswerWindow {
        std::size_t arrived = 0;   // bars of the answer, strays included
        std::size_t inWindow = 0;  // bars inside the window (or as far past its end as a zone puts them)
        std::uint32_t earliest = 0, latest = 0;  // of the bars inside the window
    };

    struct NestedBar {
        TickerId reqId;
        std::string date;
        double open, high, low, close;
        int volume;
    };

    Entry* Find(std::int32_t key);
    Entry* Current() { return m_requestInProgress ? Find(m_currentKey) : nullptr; }
    bool IsBusy() const;
    std::string OrderDates(const SIBLoad& order) const;
    // The requests waiting and being served, counted as COrderCap counts them.
    std::size_t HeldRequests() const;

    // Timer 4: orders, contract details, completion and export.
    void OrderTick();
    void SplitIncomingOrders();
    void AddRequest(const SIBLoad& order, std::uint32_t typeBit);
    bool RequestNextDetails();
    void CheckCompletion();
    // Exports and disconnects; with `serveWaitingOrders`, orders that came in meanwhile start
    // a new connection.
    void FinishBatch(bool serveWaitingOrders);
    void ExportAllRequests();
    // Exports one request (a tick request's bars become ticks first).
    void Export(Entry& entry);

    // Timer 3: pacing and silent requests.
    void PacingTick();
    void DeadRequestCheck();
    void DetailsSilent(Entry& entry);
    void ChunkSilent(Entry& entry);
    // A silent chunk is made ready to be asked again; false when the request ended.
    bool PrepareRetry(Entry& entry, const char* function);
    void Reconnect();
    // A timer period shortened by the settings' pacing scale (never below kMinScaledPeriodMs).
    unsigned ScaledPeriod(unsigned milliseconds) const;

    // False when the request is complete: its next chunk would end at or before its start.
    bool PlanChunk(Entry& entry, PlannedChunk& planned);
    // The end to send: in British time when corrected, never leaving a span unasked.
    void PlanSentEnd(const SIBRequest& request, PlannedChunk& planned);
    void RequestHistoricalDataNew(Entry& entry, const PlannedChunk& planned);
    bool PlanFirstChunk(Entry& entry);
    void EndRequest(Entry& entry, bool failed);

    // Callbacks.
    void HandleBar(TickerId reqId, const std::string& date, double open, double high, double low, double close,
                   int volume);
    bool MakeBar(const SIBLoad& order, const std::string& date, SIBBar& bar);
    void AppendBar(Entry& entry, const SIBBar& bar);
    void EndOfChunk(Entry& entry);
    bool InWindow(const SIBRequest& request, std::uint32_t time) const;
    bool InOrderRange(const Entry& entry, std::uint32_t time) const;
    bool AfterTheClock(const Entry& entry, std::uint32_t time) const;
    AnswerWindow SortOutStrays(Entry& entry);
    // Whether the bars inside the windows asked (those of an answer still coming too) reach the start.
    bool ReachedStart(const Entry& entry) const;
    // Whether daily bars are written a day before the date the broker gave them.
    bool DayBarsMovedBack(const SIBLoad& order) const;
    std::uint32_t AsAnswered(const Entry& entry, std::uint32_t time) const;
    void NoteAnswerPastEnd(Entry& entry, const AnswerWindow& answer);
    COleDateTime PageBack(const Entry& entry) const;
    // The length of one bar of the order's type, as asked of the broker.
    std::uint32_t BarSecondsOf(const SIBLoad& order) const;
    // The status line of a file that starts later than the order asked; empty when it does not.
    std::string LateStartLine(const Entry& entry) const;
    bool TakesAnswer(const SIBRequest& request) const;
    static std::size_t UnmergedBars(const SIBRequest& request);
    void DropUnfinishedAnswer(Entry& entry);
    void EndOfSecondAnswer(Entry& entry);
    // Says once per request id that bars came for a request that no longer takes them.
    void AnswerDropped(TickerId reqId);
    void CommonErrorHandling(int id, int errorCode, const std::string& errorString);
    void CountBarsHeld();

    const CLoaderSettings& m_settings;
    ILoaderTwsClient& m_client;
    ILoaderTimers& m_timers;
    ILoaderClock& m_clock;
    ILoaderStatusSink& m_sink;
    const CTimeZoneList& m_zones;
    CRequestExport& m_exporter;
    CLoaderLog m_log;
    CHistoryPacer m_pacer;

    std::vector<SIBLoad> m_incoming;
    EntryMap m_entries;
    std::int32_t m_attachCount = 0;
    bool m_requestInProgress = false;
    std::int32_t m_currentKey = 0;
    std::int32_t m_nextRequestId = 0;
    bool m_errorDuringConnect = false;
    bool m_alreadyConnected = false;
    std::int32_t m_connectAttempts = 2;
    bool m_inCallback = false;
    bool m_merging = false;
    std::vector<NestedBar> m_nested;
    std::size_t m_barsHeld = 0;
    TickerId m_droppedAnswerId = -1;
};
