#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "framework/afx/WinThread.h"
#include "framework/tws/EWrapper.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RunTimeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/feed/feedthread/FeedChannelSink.h"
#include "server/feed/feedthread/FeedRecordBatch.h"
#include "server/feed/feedthread/MarketDataDesk.h"
#include "server/feed/feedthread/MarketDataPort.h"
#include "server/feed/channels/MemSharedArrayTemplate.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/logging/TracewellControl.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/feed/timezones/TimeZoneList.h"
#include "server/feed/feedthread/TwsDialogConfirmer.h"
#include "server/feed/records/VendorData.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class EClientSocket;

// The server's broker-feed thread: it owns the one TWS connection, takes the main thread's
// commands ("MAINTOFEEDMESSAGE" posts and the command channel), turns ticks into feed records
// (CMarketDataDesk) and reports its state to the main window. Every report is sent with a
// time limit, so a main thread that does not answer cannot hold this thread for long, and a
// status text travels by value in WM_COPYDATA (CFeedStatusText). Everything runs on this
// thread, the TWS callbacks included. The object deletes itself when the thread ends.
//
// Feed records go out per batch: what the callbacks of one socket read produce is gathered
// (CFeedRecordBatch) and written and announced when the read is done, by a message the thread
// posts to itself; before any report, so records and reports keep their order; and at the
// pump, for what a full channel held back.
class CClientIB : public CWinThread, public EWrapper, private IMarketDataPort, private IFeedChannelSink {
public:
    // Commands: wParam of "MAINTOFEEDMESSAGE"; lParam is the main window on every post.
    enum Command : WPARAM {
        mainWindow = 0,
        disconnect = 2,
        exitFeed = 3,
        readCommands = 4,
        pump = 5,
        restartPumpTimer = 7,
    };

    static constexpr UINT kPumpTimerMs = 5;
    // What a connect waits after eConnect before it reports.
    static constexpr DWORD kConnectSettleMs = 500;
    // The longest a report to the main window may take.
    static constexpr UINT kSendTimeoutMs = 5000;
    static constexpr DWORD kMutexWaitMs = 50000;
    // Posted by the thread to itself behind the socket notification that gathered records.
    static constexpr UINT kFlushRecordsMessage = WM_APP + 0x46;

    static const char kReadyText[];
    static const char kRefusalText[];
    static const char kClosedByTwsText[];
    static const char kTerminatedText[];

    // Reads the options and the machine's time zones.
    CClientIB();
    ~CClientIB() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnMessageFromMain(WPARAM code, LPARAM lParam);
    void ProcessMainMessage(const CRuvFeedMessage& message);

    // EWrapper
    void tickPrice(TickerId tickerId, TickType field, double price, int canAutoExecute) override;
    void tickSize(TickerId tickerId, TickType field, int size) override;
    void error(int id, int errorCode, const std::string& errorString) override;
    void winError(const std::string& str, int lastError) override;
    void connectionClosed() override;

    static void CALLBACK FeedTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

private:
    BOOL Initialize();
    BOOL OpenChannels();
    void TraceApiVersion();
    void Connect();
    void Disconnect();
    void ExitFeed();
    void SetConnected(bool connected);
    void SetConnectionFailed(bool failed);
    void StartConfirmThread();

    // WM_COPYDATA to the main window: a report without data, or a status text by value.
    void SendStatus(unsigned code);
    void SendStatus(unsigned code, const std::string& text);
    void SendToMain(UINT message, WPARAM wParam, LPARAM lParam);
    bool IsTracing() const { return m_options.m_ruvSysTrace != 0; }
    void TraceError(int id, int errorCode, const std::string& text);

    // IMarketDataPort
    void ReqMktData(int tickerId, const CRuvRealTimeRequest& request) override;
    void CancelMktData(int tickerId) override;
    bool WriteVendorData(const CVendorData& record, Announce code) override;
    // IMarketDataPort and IFeedChannelSink
    void Pause(unsigned milliseconds) override;
    void YieldSlice() override;
    void Trace(const char* function, const std::string& text) override;

    // IFeedChannelSink
    std::size_t WriteRecords(const CVendorData* records, std::size_t count) override;
    void AnnounceRecords(unsigned code) override;

    void FlushRecords();

    // Shared with the confirm thread, which may outlive this object.
    std::shared_ptr<CTwsDialogConfirmer::State> m_confirm;
    // The thread's own client of the runtime-log viewer, looked up when the thread is built.
    CTracewellControl m_logClient;
    bool m_connectionFailed = false;
    bool m_initialized = false;
    std::unique_ptr<EClientSocket> m_client;
    CTimeZoneList m_timeZones;
    UINT m_feedToMainMessage = 0;
    const UINT m_mainToFeedMessage;
    // Read once: traces, "rejectSingleSize", "socketConnection", "autoLogMess".
    CRegistryOptionsSet m_options;
    // Read again at every connect: "host", "port", "clientId".
    CRegistryOptionsSet m_connectOptions;
    bool m_shuttingDown = false;
    bool m_threadEnded = false;
    CMarketDataDesk m_desk;
    CRunTimeMessage m_runTimeMessage;
    CMemSharedArrayTemplate<CRuvFeedMessage> m_commandChannel;
    CMemSharedArrayTemplate<CHistServerData> m_dailyChannel;
    CMemSharedArrayTemplate<CTickServerData> m_tickChannel;
    CMemoryCommunicationControl<CVendorData> m_vendorChannel;
    HWND m_mainWindow = nullptr;
    CFeedRecordBatch m_batch{static_cast<IFeedChannelSink&>(*this)};
    bool m_flushPosted = false;
};
