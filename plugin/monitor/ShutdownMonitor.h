// When a local server may stop serving its class: after its last client went away and no
// client came back for five seconds. The module's unlock wakes the monitor; the monitor's
// thread runs MonitorShutdown until the class objects are suspended with no client left.
#pragma once

#include <atomic>

class CShutdownMonitor {
public:
    static constexpr unsigned kQuietMs = 5000;
    static constexpr unsigned kInfinite = 0xFFFFFFFFu;

    // The auto-reset event that passes the last unlock to the monitor.
    class IEvent {
    public:
        virtual ~IEvent() = default;
        virtual void Set() = 0;
        // True when the event was signalled within `milliseconds` (kInfinite: no limit).
        virtual bool Wait(unsigned milliseconds) = 0;
    };
    // The server whose clients are counted.
    class IServer {
    public:
        virtual ~IServer() = default;
        virtual long ClientLocks() const = 0;
        virtual void SuspendClassObjects() = 0;
    };

    CShutdownMonitor(IEvent& event, IServer& server);

    // The module's unlock reports its new lock count here; the last one wakes the monitor.
    void Unlocked(long count);

    // The monitor thread's body: returns once the class objects were suspended with no client
    // and no activity, before and after the suspension.
    void MonitorShutdown();

    bool Activity() const { return m_activity; }

private:
    bool Idle() const;

    IEvent& m_event;
    IServer& m_server;
    // Written by the unlocking thread, read by the monitor's.
    std::atomic<bool> m_activity{false};
};
