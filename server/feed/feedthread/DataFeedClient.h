#pragma once

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "framework/afx/Mutex.h"
#include "framework/afx/ThreadHandle.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/HistServerData.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvFeedMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/TickServerData.h"
#include "server/feed/feedthread/AdviseSymbolInfo.h"
#include "server/feed/feedthread/FeedCommandLink.h"
#include "server/feed/feedthread/FeedCommands.h"
#include "server/feed/channels/MemSharedArrayTemplate.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/feedthread/ShutdownInfo.h"
#include "server/feed/feedthread/StartupInfo.h"
#include "server/feed/feedthread/UnadviseSymbolInfo.h"
#include "server/feed/records/VendorData.h"

#include <windows.h>

class CSymbolConfigArray;

// The main thread's handle on the feed thread (CClientIB): it creates the four feed channels,
// starts the thread, and turns the main window's requests into command-channel records and
// "MAINTOFEEDMESSAGE" posts. Every operation runs on the main thread and returns within a
// bounded time; while it waits it keeps handling what the feed thread sends to the main
// window, so neither thread can hold the other.
class CDataFeedClient : private IFeedCommandLink {
public:
    static constexpr DWORD kMutexWaitMs = 50000;
    // What Startup gives the new thread before it hands over the main window.
    static constexpr DWORD kStartSettleMs = 500;
    static constexpr DWORD kShutdownWaitMs = 5000;

    CDataFeedClient();
    virtual ~CDataFeedClient();

    CDataFeedClient(const CDataFeedClient&) = delete;
    CDataFeedClient& operator=(const CDataFeedClient&) = delete;

    // The window that receives the feed's reports; set before Startup.
    void SetMainWindow(HWND window) { m_mainWindow = window; }
    HWND GetMainWindow() const { return m_mainWindow; }

    // Creates the channels and starts the feed thread; FALSE when the thread did not start or
    // ended during its start.
    BOOL Startup(CStartupInfo);
    // Asks the feed thread to connect to TWS.
    BOOL Connect(CStartupInfo);
    // TRUE with *index 0 when every symbol went to the feed thread; otherwise FALSE with
    // *index at the last symbol that went (-1: none), and the caller resumes after it.
    BOOL AdviseSymbols(CAdviseSymbolInfo, CSymbolConfigArray* symbols, int* index);
    // Like AdviseSymbols, but waits (bounded) for the feed thread to make room in the channel.
    BOOL UnadviseSymbols(CUnadviseSymbolInfo, CSymbolConfigArray* symbols, int* index);
    // Asks the feed thread to disconnect; FALSE when there is no running feed thread.
    BOOL Disconnect(CShutdownInfo);
    // Ends the feed thread and waits for it at most kShutdownWaitMs.
    void Shutdown(CShutdownInfo);
    // Code 6, which the feed thread ignores.
    void PostCommand6();

    // The feed records; the main window reads them when "FEEDTOMAINMESSAGE" 1 or 13 comes.
    CMemoryCommunicationControl<CVendorData>& GetVendorChannel() { return m_vendorChannel; }
    // 0 when there is no feed thread.
    DWORD GetFeedThreadId() const { return m_feedThread.GetThreadId(); }
    bool IsFeedThreadAlive() const { return m_feedThread.IsRunning() != FALSE; }

private:
    BOOL CreateChannels();

    // IFeedCommandLink
    bool PostCommand(unsigned code) override;
    bool IsFeedThreadRunning() override;
    int GetUsedSize() override;
    bool AddRecord(const CRuvFeedMessage& message) override;
    void Wait(unsigned milliseconds) override;
    std::uint64_t GetTickCount() override;

    HWND m_mainWindow = nullptr;
    const UINT m_mainToFeedMessage;
    CMemSharedArrayTemplate<CRuvFeedMessage> m_commandChannel;
    CMemSharedArrayTemplate<CHistServerData> m_dailyChannel;
    CMemSharedArrayTemplate<CTickServerData> m_tickChannel;
    CMemoryCommunicationControl<CVendorData> m_vendorChannel;
    CThreadHandle m_feedThread;
    CMutex m_mutex;
    CFeedCommands m_commands;
};
