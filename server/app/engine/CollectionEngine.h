#pragma once

#include "server/app/engine/HistoryAnswers.h"
#include "server/app/engine/ServerPoster.h"
#include "server/feed/options/OptionValues.h"
#include "server/feed/records/TradeDataRecordDword.h"
#include "server/feed/records/VendorData.h"
#include "server/symbols/config/DataDll.h"
#include "server/symbols/config/SymbolConfigArray.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CQuoriantRTDoc;
class IEngineFrame;
class IEngineSystem;
class IEngineTimers;
class IFeedControl;
class IFilterLibraries;
class IServerChannels;
class IServerThreads;

// The data-collection engine of the main frame: it starts the server threads and their
// channels, opens the feed, starts and stops collection, subscribes and cancels symbols, takes
// the feed's records and reports to the document, publishes changed quotes to the real-time
// thread, answers the history threads, and ends it all in order. It has no window: the frame
// forwards its timers, WM_COPYDATA and "FEEDTOMAINMESSAGE" here, and everything it does to
// threads, channels, timers and windows goes through the interfaces it is given.
//
// All of it runs on the main thread. A handler that shows a message box lets the box's message
// loop dispatch further timers and messages; the engine's guards keep such a nested dispatch
// from running a handler inside itself or changing the lists a handler is working on.
class CCollectionEngine {
public:
    struct SServices {
        IFeedControl& feed;
        IServerThreads& threads;
        IServerChannels& channels;
        IEngineTimers& timers;
        IEngineSystem& system;
        IEngineFrame& frame;
        IFilterLibraries& filters;
    };

    // WM_COPYDATA codes from the feed thread, and the "FEEDTOMAINMESSAGE" codes.
    static constexpr std::uint32_t kCopyRecord = 1;
    static constexpr std::uint32_t kCopyStatusText = 4;
    static constexpr std::uint32_t kCopyConnected = 6;
    static constexpr std::uint32_t kCopyStatusText2 = 7;
    static constexpr std::uint32_t kCopyDisconnected = 11;
    static constexpr std::uint32_t kCopyMainStatusText = 12;
    static constexpr std::uint32_t kCopyAnswered = 13;
    static constexpr std::uintptr_t kFeedNewRecords = 1;
    static constexpr std::uintptr_t kFeedAnswered = 13;
    // The second status bar; its first pane carries the feed's texts and the engine's quiet failures.
    static constexpr int kSecondBar = 1;
    // Messages to the server threads.
    static constexpr std::uint32_t kMainWindowMessage = 0x90;
    static constexpr std::uint32_t kNewQuotesMessage = 0x912;
    static constexpr std::uint32_t kTerminateMessage = 0x9500;
    // Collection tool bar commands.
    static constexpr unsigned kStartCommand = 32790;
    static constexpr unsigned kStopCommand = 32791;
    // Waits of the start-up and the exit.
    static constexpr unsigned kChannelMutexWaitMs = 50000;
    static constexpr unsigned kStartMutexWaitMs = 5000;
    static constexpr unsigned kThreadEndWaitMs = 5000;
    static constexpr unsigned kPostRetryMs = 2;
    static constexpr unsigned kTerminateRetryMs = 10;
    // Request-answered records waiting for the document; more are dropped (and traced).
    static constexpr std::size_t kMaxAnswered = 10000;
    // Symbols waiting on the advise or unadvise list.
    static constexpr std::size_t kMaxListed = 10000;

    CCollectionEngine(SServices services, const COptionValues& options);
    ~CCollectionEngine();
    CCollectionEngine(const CCollectionEngine&) = delete;
    CCollectionEngine& operator=(const CCollectionEngine&) = delete;

    // --- what the frame forwards ---
    // The window exists: timers 10, 21 and 22 start.
    void OnFrameCreated();
    void OnTimer(unsigned id);
    // WM_COPYDATA: the block's code and its bytes, taken by value by the caller.
    void OnCopyData(std::uint32_t code, const void* data, std::size_t size);
    // "FEEDTOMAINMESSAGE"; the result to return.
    std::intptr_t OnMessageFromFeed(std::uintptr_t wParam, std::intptr_t lParam);
    void OnStartDataCollection();
    void OnStopDataCollection();
    void StartSymbolCollection(int row);
    void StopSymbolCollection(int row);
    // Ends collection and the server threads; the exit paths call it once.
    void Uninitialise();

    // --- operations the Parts name ---
    bool StartServers();
    bool ConnectDataFeed();
    bool DisconnectDataFeed();
    void AdviseStartedSymbols();
    void AdviseTemplateSymbols(CSymbolConfigArray& adviseList);
    void UnadvisePendingSymbols(CSymbolConfigArray& unadviseList);
    // Writes the changed quotes into the real-time channel, announces them and empties them.
    void PublishChangedQuotes(std::vector<CTradeDataRecordDword>& changed);

    // --- state, for the frame's update-UI and for tests ---
    bool IsConnected() const { return m_connected != 0; }
    bool IsFeedOpened() const { return m_feedOpened != 0; }
    std::uint32_t GetProcessedCount() const { return m_processed; }
    const CSymbolConfigArray& GetAdviseList() const { return m_adviseList; }
    const CSymbolConfigArray& GetUnadviseList() const { return m_unadviseList; }
    std::size_t GetAnsweredCount() const { return m_answered.size(); }
    const std::vector<CDataDll>& GetFilterLibraries() const { return m_filterLibraries; }
    // The options sheet adds and removes libraries while the server runs.
    std::vector<CDataDll>& FilterLibraries() { return m_filterLibraries; }
    bool IsUserDisconnect() const { return m_userDisconnect != 0; }
    bool IsReconnectAll() const { return m_reconnectAll != 0; }
    CHistoryAnswers& GetHistoryAnswers() { return m_historyAnswers; }

private:
    // Marks a handler as running for its lifetime.
    class CRunning {
    public:
        explicit CRunning(bool& flag) : m_flag(flag) { m_flag = true; }
        ~CRunning() { m_flag = false; }
        CRunning(const CRunning&) = delete;
        CRunning& operator=(const CRunning&) = delete;

    private:
        bool& m_flag;
    };

    CQuoriantRTDoc* Document();
    bool Tracing() const { return m_options.m_ruvSysTrace != 0; }
    bool DetailedTracing() const { return m_options.m_ruvSysTrace != 0 && m_options.m_sysLogLevel != 0; }
    void Trace(const char* function, const std::string& text);
    // A message box that a nested dispatch cannot stack: while one is up, the handlers that
    // could show another skip their tick.
    void Box(const std::string& text);
    bool MakeProgramFolderCurrent();
    bool IsEngineTimer(unsigned id) const;
    bool MayShowBoxes(unsigned id) const;

    // Start-up.
    void CreateServerChannels();
    void StartRealTimeThread();
    void StartHistoryThread(EServerThread thread);
    void LoadFilterLibraries();
    void OnOpenFeedTimer();
    void OnRefreshTimer();
    void OnFormulaTimer();
    void OnAutoStartTimer();
    void EndServerThread(EServerThread thread, const char* name, const char* ended);

    // Feed messages.
    void OnConnected();
    void OnDisconnected();
    void OnFeedRecords(const CVendorData* records, int count, bool answeredOnly);
    void OnCopyRecord(const void* data, std::size_t size, bool answered);
    void QueueAnswered(const CVendorData& record);
    void DrainAnswered();

    // Lists.
    void RunListStep();
    void OnAdviseStartedTimer();
    void OnNoDataCheck();
    enum class ELookup { found, noTemplate, noFilterLibrary };
    ELookup FindTemplate(CSymbolConfig& symbol);
    bool AttachFilterLibrary(CSymbolConfig& symbol);
    void ReleaseFrom(const CSymbolConfigArray& symbols, std::size_t first);
    static bool Lists(const CSymbolConfigArray& list, const CSymbolConfig& symbol);
    bool Append(CSymbolConfigArray& list, const CSymbolConfig& symbol);

    SServices m_services;
    COptionValues m_options;
    CServerPoster m_poster;
    CHistoryAnswers m_historyAnswers;

    std::vector<CDataDll> m_filterLibraries;
    std::uint32_t m_userDisconnect = 0;
    std::uint32_t m_reconnectAll = 0;
    CSymbolConfigArray m_workList;
    CSymbolConfigArray m_adviseList;
    CSymbolConfigArray m_unadviseList;
    std::deque<CVendorData> m_answered;
    std::uint32_t m_processed = 0;
    std::uint32_t m_connected = 0;
    std::uint32_t m_feedOpened = 0;
    // The document is captured by the first "connected" report; feed records before it are
    // not read.
    bool m_everConnected = false;
    bool m_serversStarted = false;
    bool m_uninitialised = false;
    bool m_started[3] = {false, false, false};

    // Guards against nested dispatch.
    bool m_inTimer[23] = {};
    bool m_inPinning = false;
    bool m_boxOpen = false;
    bool m_inLists = false;
    // Set while the automatic restart (timer 18) runs: its failures go to the status bar,
    // since a box every two seconds would only pile up.
    bool m_quietFailures = false;
};
