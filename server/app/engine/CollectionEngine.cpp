#include "server/app/engine/CollectionEngine.h"

#include "server/app/engine/EngineFrame.h"
#include "server/app/engine/EngineSystem.h"
#include "server/app/engine/EngineTimerIds.h"
#include "server/app/engine/EngineTimers.h"
#include "server/app/engine/FeedControl.h"
#include "server/app/engine/FilterLibraries.h"
#include "server/app/engine/ServerChannels.h"
#include "server/app/engine/ServerThreads.h"
#include "server/app/frame/StatusPanes.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace {

constexpr char kClassName[] = "CMainFrame";
constexpr char kUnreadableInstallPath[] = "-1";

}  // namespace

using namespace engine_timers;

CCollectionEngine::CCollectionEngine(SServices services, const COptionValues& options)
    : m_services(services),
      m_options(options),
      m_poster(services.threads, services.system),
      m_historyAnswers(services.channels, m_poster)
{
}

CCollectionEngine::~CCollectionEngine() = default;

CQuoriantRTDoc* CCollectionEngine::Document()
{
    return m_services.frame.ActiveDocument();
}

void CCollectionEngine::Trace(const char* function, const std::string& text)
{
    m_services.system.Trace(kClassName, function, text);
}

void CCollectionEngine::Box(const std::string& text)
{
    if (m_quietFailures || m_boxOpen) {
        m_services.frame.SetPaneText(kSecondBar, 0, text);
        return;
    }
    CRunning open(m_boxOpen);
    m_services.frame.MessageBox(text);
}

bool CCollectionEngine::MakeProgramFolderCurrent()
{
    const std::string folder = m_services.system.InstallPath();
    if (folder == kUnreadableInstallPath) {
        return true;
    }
    if (!m_services.system.SetCurrentFolder(folder)) {
        Box("Unable to set program directory!");
        return false;
    }
    return true;
}

// --- timers ---

void CCollectionEngine::OnFrameCreated()
{
    m_services.timers.Set(kStartServers, kStartServersMs);
    m_services.timers.Set(kAnswered, kAnsweredMs);
    m_services.timers.Set(kFormula, kFormulaMs);
}

bool CCollectionEngine::IsEngineTimer(unsigned id) const
{
    return id < sizeof m_inTimer / sizeof m_inTimer[0];
}

// The handlers that can show a box or change the lists wait while a box is up: the box's
// message loop would otherwise run them inside the handler that showed it.
bool CCollectionEngine::MayShowBoxes(unsigned id) const
{
    switch (id) {
    case kOpenFeed:
    case kAdviseStarted:
    case kNoDataCheck:
    case kAutoStart:
    case kAdviseList:
    case kUnadviseList:
    case kAnswered: return true;
    default: return false;
    }
}

void CCollectionEngine::OnTimer(unsigned id)
{
    if (id == kPinning) {
        if (m_inPinning) {
            return;
        }
        CRunning running(m_inPinning);
        if (Tracing()) {
            Trace("OnTimer", "Setting affinity");
        }
        m_services.system.PinTraderProcesses();
        return;
    }
    if (!IsEngineTimer(id) || m_inTimer[id] || (m_boxOpen && MayShowBoxes(id)) || m_uninitialised) {
        return;
    }
    CRunning running(m_inTimer[id]);
    switch (id) {
    case kOpenFeed: OnOpenFeedTimer(); break;
    case kStartServers:
        m_services.timers.Kill(kStartServers);
        StartServers();
        break;
    case kSymbolCount: {
        CQuoriantRTDoc* doc = Document();
        m_services.frame.SetPaneText(kSecondBar, 1, CStatusPanes::SymbolsText(doc != nullptr ? doc->GetSymbolCount() : 0));
        break;
    }
    case kRefresh: OnRefreshTimer(); break;
    case kAdviseStarted: OnAdviseStartedTimer(); break;
    case kNoDataCheck:
        if (IsConnected()) {
            OnNoDataCheck();
        }
        break;
    case kAutoStart: OnAutoStartTimer(); break;
    case kAdviseList:
    case kUnadviseList:
    case kAnswered: RunListStep(); break;
    case kFormula: OnFormulaTimer(); break;
    default: break;
    }
}

void CCollectionEngine::OnOpenFeedTimer()
{
    if (m_services.feed.Startup()) {
        m_feedOpened = 1;
        m_services.frame.SetPaneLook(0, 2, CStatusPanes::FeedState(true));
        m_services.timers.Kill(kOpenFeed);
        return;
    }
    m_services.frame.ShowConnected(false, "Quoriant RT - Disconnected");
}

void CCollectionEngine::OnRefreshTimer()
{
    if (m_services.frame.IsVisible()) {
        m_services.frame.RefreshQuoteViews();
    }
    m_services.frame.SetPaneText(0, 1, CStatusPanes::ProcessedText(m_processed));
}

void CCollectionEngine::OnAutoStartTimer()
{
    CQuoriantRTDoc* doc = Document();
    if (doc == nullptr || doc->IsCollecting()) {
        return;
    }
    CRunning quiet(m_quietFailures);
    OnStartDataCollection();
}

void CCollectionEngine::OnFormulaTimer()
{
    CQuoriantRTDoc* doc = Document();
    if (doc == nullptr) {
        return;
    }
    CQuoriantRTDoc::RecordArray* changed = nullptr;
    doc->RunFormulaEngine(changed);
    if (changed == nullptr) {
        return;
    }
    if (Tracing()) {
        Trace("TIMER_CALCULATEFORMULA", "Changed array size is greater than zero.");
    }
    PublishChangedQuotes(*changed);
}

// --- start-up ---

bool CCollectionEngine::StartServers()
{
    if (m_serversStarted) {
        return true;
    }
    m_serversStarted = true;
    m_processed = 0;
    m_connected = 0;
    m_feedOpened = 0;
    CreateServerChannels();
    StartRealTimeThread();
    StartHistoryThread(EServerThread::tick);
    StartHistoryThread(EServerThread::daily);
    m_services.frame.EnableAfterServersStart();
    if (m_options.m_autoLoad != 0 && m_options.m_autoConnect != 0 && Document() != nullptr) {
        m_services.frame.HideToTray();
        m_services.timers.Set(kAutoStart, kAutoStartMs);
    }
    m_services.timers.Set(kOpenFeed, kOpenFeedMs);
    m_services.timers.Set(kSymbolCount, kPaneMs);
    m_services.timers.Set(kRefresh, kPaneMs);
    m_services.timers.Set(kNoDataCheck, kNoDataCheckMs);
    m_services.timers.Set(kPinning, kPinningMs);
    LoadFilterLibraries();
    return true;
}

void CCollectionEngine::CreateServerChannels()
{
    // Held while the channels are made, so a server thread that attaches to them never sees a
    // half-made set.
    const bool locked = m_services.threads.LockGroupMutex(kChannelMutexWaitMs);
    if (!locked) {
        Box("MAIN Create arrays. Feed control mutex bloked!");
    }
    m_services.channels.Create();
    if (locked) {
        m_services.threads.UnlockGroupMutex();
    }
}

void CCollectionEngine::StartRealTimeThread()
{
    const bool started = m_services.threads.Start(EServerThread::realTime);
    if (m_services.threads.LockGroupMutex(kStartMutexWaitMs)) {
        m_services.threads.UnlockGroupMutex();
    } else {
        Box("MAIN Start servers. Feed control mutex bloked!");
    }
    if (!started) {
        Box("Starting Threads Error!");
    } else {
        m_started[static_cast<int>(EServerThread::realTime)] = true;
        m_poster.Post(EServerThread::realTime, kMainWindowMessage, m_services.frame.WindowValue(), kPostRetryMs);
    }
    m_services.threads.CloseGroupMutex();
}

void CCollectionEngine::StartHistoryThread(EServerThread thread)
{
    m_started[static_cast<int>(thread)] = m_services.threads.Start(thread);
    // A history thread sends its clients' requests to the window it was given; without one it
    // keeps them pending and its clients wait for ever for the no-data answer.
    if (m_started[static_cast<int>(thread)]) {
        m_poster.Post(thread, kMainWindowMessage, m_services.frame.WindowValue(), kPostRetryMs);
    }
}

void CCollectionEngine::LoadFilterLibraries()
{
    m_filterLibraries = m_services.filters.Load();
}

// --- start, stop, connect ---

void CCollectionEngine::OnStartDataCollection()
{
    m_services.system.PinTraderProcesses();
    MakeProgramFolderCurrent();
    if (Tracing()) {
        Trace("OnStartDataCollection", "Trying to start data collection");
    }
    if (!IsConnected()) {
        if (Tracing()) {
            Trace("OnStartDataCollection", "Data feed status is disconnected. Trying to connect.");
        }
        if (!ConnectDataFeed()) {
            Box("Connection to data feed failed!");
            return;
        }
        m_services.timers.Set(kAdviseStarted, kAdviseAfterStartMs);
    } else {
        if (Tracing()) {
            Trace("OnStartDataCollection", "Data feed status is connected. Trying to advise all symbols.");
        }
        AdviseStartedSymbols();
    }
    m_services.frame.PressCollectionButton(kStartCommand);
}

void CCollectionEngine::OnStopDataCollection()
{
    MakeProgramFolderCurrent();
    if (!IsConnected()) {
        // Stopping while a restart is pending cancels the restart: the user wants no collection.
        m_services.timers.Kill(kAutoStart);
    }
    DisconnectDataFeed();
    m_services.frame.PressCollectionButton(kStopCommand);
}

bool CCollectionEngine::ConnectDataFeed()
{
    if (m_feedOpened == 0) {
        Box("Data feed is not initialised!");
        return false;
    }
    m_userDisconnect = 0;
    const bool connected = m_services.feed.Connect();
    if (connected) {
        m_services.frame.ShowConnected(true, "Quoriant RT - Connected");
    }
    return connected;
}

bool CCollectionEngine::DisconnectDataFeed()
{
    if (m_connected == 0 || m_feedOpened == 0) {
        return false;
    }
    m_userDisconnect = 1;
    const bool done = m_services.feed.Disconnect();
    if (done) {
        m_services.frame.ShowConnected(false, "Quoriant RT - Disconnected");
    }
    return done;
}

// --- shut-down ---

void CCollectionEngine::Uninitialise()
{
    if (m_uninitialised) {
        return;
    }
    m_uninitialised = true;
    if (m_feedOpened != 0) {
        OnStopDataCollection();
        DisconnectDataFeed();
    }
    m_connected = 0;
    m_feedOpened = 0;
    // The server threads run from the start of the servers on, whether or not the feed ever
    // opened; each is ended so none outlives the frame.
    EndServerThread(EServerThread::realTime, "Uninitializing RT server.", "RT unitialized.");
    EndServerThread(EServerThread::daily, "Uninitializing Daily server.", "Daily unitialized.");
    EndServerThread(EServerThread::tick, "Uninitializing Tick server.", "Tick unitialized.");
}

void CCollectionEngine::EndServerThread(EServerThread thread, const char* name, const char* ended)
{
    if (!m_started[static_cast<int>(thread)]) {
        return;
    }
    if (Tracing()) {
        Trace("Uninitialise", name);
    }
    m_poster.Post(thread, kTerminateMessage, 0, kTerminateRetryMs);
    if (Tracing()) {
        Trace("Uninitialise", "Termination message has been sent.");
    }
    m_services.threads.WaitForEnd(thread, kThreadEndWaitMs);
    if (Tracing()) {
        Trace("Uninitialise", ended);
    }
}

// --- publishing ---

void CCollectionEngine::PublishChangedQuotes(std::vector<CTradeDataRecordDword>& changed)
{
    const int written = changed.empty() ? 0 : m_services.channels.WriteQuotes(changed);
    if (written > 0) {
        m_poster.Post(EServerThread::realTime, kNewQuotesMessage, 0, kPostRetryMs);
        m_processed += static_cast<std::uint32_t>(written);
    }
    changed.clear();
}
