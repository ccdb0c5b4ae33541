#include "plugin/monitor/ShutdownMonitor.h"

CShutdownMonitor::CShutdownMonitor(IEvent& event, IServer& server) : m_event(event), m_server(server)
{
}

void CShutdownMonitor::Unlocked(long count)
{
    if (count == 0) {
        m_activity = true;
        m_event.Set();
    }
}

bool CShutdownMonitor::Idle() const
{
    return !m_activity && m_server.ClientLocks() == 0;
}

void CShutdownMonitor::MonitorShutdown()
{
    for (;;) {
        m_event.Wait(kInfinite);
        // Every last unlock within the quiet time starts it again.
        do {
            m_activity = false;
        } while (m_event.Wait(kQuietMs));
        if (Idle()) {
            m_server.SuspendClassObjects();
            if (Idle()) {
                return;
            }
        }
    }
}
