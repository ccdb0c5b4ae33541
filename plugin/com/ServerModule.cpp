#include "plugin/com/ServerModule.h"

#include <objbase.h>

CServerModule::CServerModule() : m_monitor(*this, *this)
{
}

// The event lives as long as the module: an unlock may still signal it after the monitor ended.
CServerModule::~CServerModule()
{
    if (m_shutdownEvent)
        CloseHandle(m_shutdownEvent);
}

bool CServerModule::StartMonitor()
{
    if (InterlockedExchange(&m_started, 1) != 0)
        return m_shutdownEvent != nullptr;
    m_shutdownEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!m_shutdownEvent)
        return false;
    HANDLE thread = CreateThread(nullptr, 0, MonitorThread, this, 0, nullptr);
    if (!thread) {
        CloseHandle(m_shutdownEvent);
        m_shutdownEvent = nullptr;
        return false;
    }
    CloseHandle(thread);
    return true;
}

LONG CServerModule::Unlock()
{
    const LONG count = CComModule::Unlock();
    if (m_shutdownEvent)
        m_monitor.Unlocked(count);
    return count;
}

DWORD WINAPI CServerModule::MonitorThread(void* parameter)
{
    auto* module = static_cast<CServerModule*>(parameter);
    // Like the local-server thread, the monitor keeps the library mapped while it runs, so
    // the host may free the library at any time.
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&MonitorThread), &self);
    module->m_monitor.MonitorShutdown();
    if (self)
        FreeLibraryAndExitThread(self, 0);
    return 0;
}

void CServerModule::Set()
{
    SetEvent(m_shutdownEvent);
}

bool CServerModule::Wait(unsigned milliseconds)
{
    return WaitForSingleObject(m_shutdownEvent, milliseconds == CShutdownMonitor::kInfinite ? INFINITE : milliseconds) ==
           WAIT_OBJECT_0;
}

long CServerModule::ClientLocks() const
{
    return CComModule::LockCount();
}

void CServerModule::SuspendClassObjects()
{
    CoSuspendClassObjects();
}
