#include "plugin/monitor/ShutdownMonitor.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Plays the monitor's event and the server: each wait takes the next scripted step, which may
// change the lock count (a client arriving or leaving) before it answers whether the event
// was signalled. What happened is written down in order.
class CScript : public CShutdownMonitor::IEvent, public CShutdownMonitor::IServer {
public:
    struct Step {
        unsigned expectedWait;
        bool signalled;
        std::function<void(CScript&)> meanwhile;
    };

    void Set() override { m_log.push_back("set"); }
    bool Wait(unsigned milliseconds) override
    {
        m_log.push_back(milliseconds == CShutdownMonitor::kInfinite ? "wait" : "wait " + std::to_string(milliseconds));
        if (m_steps.empty()) {
            ADD_FAILURE() << "the monitor waits beyond the script";
            throw std::runtime_error("script ended");
        }
        Step step = m_steps.front();
        m_steps.pop_front();
        EXPECT_EQ(milliseconds, step.expectedWait);
        if (step.meanwhile) {
            step.meanwhile(*this);
        }
        return step.signalled;
    }
    long ClientLocks() const override { return m_locks; }
    void SuspendClassObjects() override
    {
        m_log.push_back("suspend");
        if (m_onSuspend) {
            m_onSuspend(*this);
        }
    }

    std::deque<Step> m_steps;
    long m_locks = 0;
    std::vector<std::string> m_log;
    std::function<void(CScript&)> m_onSuspend;
};

constexpr unsigned kInfinite = CShutdownMonitor::kInfinite;
constexpr unsigned kQuiet = CShutdownMonitor::kQuietMs;

TEST(ShutdownMonitor, OnlyTheLastUnlockWakesTheMonitor)
{
    CScript script;
    CShutdownMonitor monitor(script, script);
    monitor.Unlocked(2);
    monitor.Unlocked(1);
    EXPECT_TRUE(script.m_log.empty());
    EXPECT_FALSE(monitor.Activity());
    monitor.Unlocked(0);
    EXPECT_EQ(script.m_log, std::vector<std::string>{"set"});
    EXPECT_TRUE(monitor.Activity());
}

TEST(ShutdownMonitor, SuspendsFiveQuietSecondsAfterTheLastClient)
{
    CScript script;
    CShutdownMonitor monitor(script, script);
    script.m_steps = {{kInfinite, true, nullptr}, {kQuiet, false, nullptr}};
    monitor.MonitorShutdown();
    EXPECT_EQ(script.m_log, (std::vector<std::string>{"wait", "wait 5000", "suspend"}));
}

TEST(ShutdownMonitor, ClientsComingBackKeepTheClassServed)
{
    const auto lock = [](CScript& s) { ++s.m_locks; };
    const auto lastUnlock = [](CShutdownMonitor* m) {
        return [m](CScript& s) { m->Unlocked(--s.m_locks); };
    };
    const struct {
        const char* what;
        std::function<std::deque<CScript::Step>(CShutdownMonitor*)> steps;
        std::vector<std::string> log;
    } cases[] = {
        {"a client comes and goes within the quiet time: the quiet time starts again",
         [&](CShutdownMonitor* m) {
             return std::deque<CScript::Step>{{kInfinite, true, nullptr},
                                              {kQuiet, true, [&, m](CScript& s) { lock(s); lastUnlock(m)(s); }},
                                              {kQuiet, false, nullptr}};
         },
         {"wait", "wait 5000", "set", "wait 5000", "suspend"}},
        {"a client still holds the server after the quiet time: wait for its unlock",
         [&](CShutdownMonitor* m) {
             return std::deque<CScript::Step>{{kInfinite, true, nullptr},
                                              {kQuiet, false, lock},
                                              {kInfinite, true, lastUnlock(m)},
                                              {kQuiet, false, nullptr}};
         },
         {"wait", "wait 5000", "wait", "set", "wait 5000", "suspend"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScript script;
        CShutdownMonitor monitor(script, script);
        script.m_steps = c.steps(&monitor);
        monitor.MonitorShutdown();
        EXPECT_EQ(script.m_log, c.log);
        EXPECT_TRUE(script.m_steps.empty());
    }
}

TEST(ShutdownMonitor, AClientArrivingWhileSuspendingKeepsTheMonitorRunning)
{
    CScript script;
    CShutdownMonitor monitor(script, script);
    // The client's activation raced the suspension: it holds a lock, and its release later
    // wakes the monitor for another round.
    script.m_onSuspend = [&](CScript& s) {
        s.m_onSuspend = nullptr;
        ++s.m_locks;
    };
    script.m_steps = {{kInfinite, true, nullptr},
                      {kQuiet, false, nullptr},
                      {kInfinite, true, [&](CScript& s) { monitor.Unlocked(--s.m_locks); }},
                      {kQuiet, false, nullptr}};
    monitor.MonitorShutdown();
    EXPECT_EQ(script.m_log,
              (std::vector<std::string>{"wait", "wait 5000", "suspend", "wait", "set", "wait 5000", "suspend"}));
}

}  // namespace
