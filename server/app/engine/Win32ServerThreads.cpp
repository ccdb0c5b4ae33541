#include "server/app/engine/Win32ServerThreads.h"

#include "server/COMMON FILES/INTERFACE/RUV/history/DailyHistoryServerSocketThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/TickHistoryServerSocketThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/RealTimeServerSocketThread.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/feed/channels/ChannelNames.h"

CWin32ServerThreads::CWin32ServerThreads()
    : m_mainToServerMessage(CWinThread::RegisterThreadMessage(server_messages::kMainToServer))
{
}

CWin32ServerThreads::~CWin32ServerThreads() = default;

bool CWin32ServerThreads::Start(EServerThread thread)
{
    CWinThread* object = nullptr;
    switch (thread) {
    case EServerThread::realTime: object = new CRealTimeServerSocketThread(); break;
    case EServerThread::daily: object = new CDailyHistoryServerSocketThread(); break;
    case EServerThread::tick: object = new CTickHistoryServerSocketThread(); break;
    }
    CThreadHandle handle = object->CreateThread(THREAD_PRIORITY_NORMAL);
    if (!handle.IsValid()) {
        delete object;  // it never ran, so it is still ours
        return false;
    }
    Handle(thread) = std::move(handle);
    return true;
}

bool CWin32ServerThreads::Post(EServerThread thread, std::uint32_t wParam, std::uintptr_t lParam)
{
    return Handle(thread).PostThreadMessage(m_mainToServerMessage, wParam, static_cast<LPARAM>(lParam)) != FALSE;
}

bool CWin32ServerThreads::IsRunning(EServerThread thread)
{
    return Handle(thread).IsValid() && Handle(thread).IsRunning() != FALSE;
}

bool CWin32ServerThreads::WaitForEnd(EServerThread thread, unsigned timeoutMs)
{
    // The history threads send their requests to the main window: the wait handles them.
    return !Handle(thread).IsValid() || Handle(thread).Wait(timeoutMs) != FALSE;
}

bool CWin32ServerThreads::LockGroupMutex(unsigned timeoutMs)
{
    if (!m_groupMutex) {
        m_groupMutex = std::make_unique<CMutex>();
        m_groupMutex->CreateOrOpen(channel_names::kGroupMutex);
    }
    return m_groupMutex->Lock(timeoutMs);
}

void CWin32ServerThreads::UnlockGroupMutex()
{
    if (m_groupMutex) {
        m_groupMutex->Unlock();
    }
}

void CWin32ServerThreads::CloseGroupMutex()
{
    m_groupMutex.reset();
}
