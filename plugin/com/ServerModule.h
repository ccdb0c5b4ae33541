// The plug-in's module inside the platform's server process: the lock count of every
// DVExternal object, and the monitor that suspends the class objects once the last client
// has been gone for five seconds.
#pragma once

#include "framework/com/ComModule.h"
#include "plugin/monitor/ShutdownMonitor.h"

class CServerModule final : public CComModule, private CShutdownMonitor::IEvent, private CShutdownMonitor::IServer {
public:
    CServerModule();
    ~CServerModule() override;
    CServerModule(const CServerModule&) = delete;
    CServerModule& operator=(const CServerModule&) = delete;

    // Creates the shutdown event and the monitor's thread; false when the event cannot be
    // made (the class is then served without a monitor). Only the first call starts one.
    bool StartMonitor();

    LONG Unlock() override;

private:
    static DWORD WINAPI MonitorThread(void* parameter);

    // CShutdownMonitor::IEvent
    void Set() override;
    bool Wait(unsigned milliseconds) override;
    // CShutdownMonitor::IServer
    long ClientLocks() const override;
    void SuspendClassObjects() override;

    CShutdownMonitor m_monitor;
    HANDLE m_shutdownEvent = nullptr;
    volatile LONG m_started = 0;
};
