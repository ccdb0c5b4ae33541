#include "server/feed/feedthread/DataFeedClient.h"

#include "framework/afx/MessageBox.h"
#include "framework/afx/SentMessageWait.h"
#include "framework/afx/WinThread.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/feedthread/ClientIB.h"
// The feed's requests come from the symbol set's configuration, which links nothing of the feed.
#include "server/symbols/config/SymbolConfigArray.h"

CDataFeedClient::CDataFeedClient()
    : m_mainToFeedMessage(CWinThread::RegisterThreadMessage("MAINTOFEEDMESSAGE")), m_commands(*this)
{
}

CDataFeedClient::~CDataFeedClient()
{
    Shutdown(CShutdownInfo());
}

BOOL CDataFeedClient::Startup(CStartupInfo)
{
    if (!CreateChannels()) {
        return FALSE;
    }
    auto* thread = new CClientIB();
    m_feedThread = thread->CreateThread(THREAD_PRIORITY_NORMAL);
    if (!m_feedThread.IsValid()) {
        delete thread;  // it never ran, so it is still ours
        return FALSE;
    }
    Wait(kStartSettleMs);
    // A thread that could not open its channels has ended and can never take the window.
    if (!m_commands.Post(CFeedCommands::Operation::startup)) {
        m_feedThread.Close();
        AfxMessageBox("Starting feed thread Error!");
        return FALSE;
    }
    ::SetActiveWindow(m_mainWindow);
    return TRUE;
}

BOOL CDataFeedClient::CreateChannels()
{
    m_mutex.CreateOrOpen(channel_names::kFeedGroupMutex);
    if (!m_mutex.Lock(kMutexWaitMs)) {
        AfxMessageBox("MAIN Create arrays. Feed control mutex bloked!");
        return FALSE;
    }
    // Each channel reports its own failure; the feed thread then cannot open it and ends. A
    // retried start keeps the channels it made before: making them again would fail (their
    // mutexes exist) and show a box on every retry.
    if (!m_dailyChannel.IsOpen()) {
        m_dailyChannel.CreateArray(channel_names::kDailyVendorToMain, TRUE);
    }
    if (!m_vendorChannel.IsOpen()) {
        m_vendorChannel.CreateArray(channel_names::kRealTimeVendorToMain, TRUE);
    }
    if (!m_tickChannel.IsOpen()) {
        m_tickChannel.CreateArray(channel_names::kTickVendorToMain, TRUE);
    }
    if (!m_commandChannel.IsOpen()) {
        m_commandChannel.CreateArray(channel_names::kMainToFeed, TRUE);
    }
    m_mutex.Unlock();
    return TRUE;
}

BOOL CDataFeedClient::Connect(CStartupInfo)
{
    return m_commands.Connect() ? TRUE : FALSE;
}

BOOL CDataFeedClient::AdviseSymbols(CAdviseSymbolInfo, CSymbolConfigArray* symbols, int* index)
{
    int ignored = 0;
    index = index != nullptr ? index : &ignored;
    if (symbols == nullptr) {
        *index = -1;
        return FALSE;
    }
    return m_commands.AdviseSymbols(*symbols, index) ? TRUE : FALSE;
}

BOOL CDataFeedClient::UnadviseSymbols(CUnadviseSymbolInfo, CSymbolConfigArray* symbols, int* index)
{
    int ignored = 0;
    index = index != nullptr ? index : &ignored;
    if (symbols == nullptr) {
        *index = -1;
        return FALSE;
    }
    return m_commands.UnadviseSymbols(*symbols, index) ? TRUE : FALSE;
}

BOOL CDataFeedClient::Disconnect(CShutdownInfo)
{
    return m_commands.Disconnect() ? TRUE : FALSE;
}

void CDataFeedClient::Shutdown(CShutdownInfo)
{
    if (m_feedThread.IsValid()) {
        if (m_feedThread.IsRunning()) {
            m_commands.Post(CFeedCommands::Operation::shutdown);
        }
        // Handles the thread's last reports to the main window while it waits.
        m_feedThread.Wait(kShutdownWaitMs);
    }
    m_feedThread.Close();
}

void CDataFeedClient::PostCommand6()
{
    m_commands.Post(CFeedCommands::Operation::command6);
}

bool CDataFeedClient::PostCommand(unsigned code)
{
    return m_feedThread.PostThreadMessage(m_mainToFeedMessage, code, reinterpret_cast<LPARAM>(m_mainWindow)) !=
           FALSE;
}

bool CDataFeedClient::IsFeedThreadRunning()
{
    return m_feedThread.IsRunning() != FALSE;
}

int CDataFeedClient::GetUsedSize()
{
    return m_commandChannel.GetUsedSize();
}

bool CDataFeedClient::AddRecord(const CRuvFeedMessage& message)
{
    return m_commandChannel.AddRecord(message) != FALSE;
}

void CDataFeedClient::Wait(unsigned milliseconds)
{
    AfxWaitHandlingSentMessages(milliseconds);
}

std::uint64_t CDataFeedClient::GetTickCount()
{
    return ::GetTickCount64();
}
