#pragma once

#include "loader/engine/LoaderTimers.h"
#include "loader/records/testing/LoaderFakes.h"

#include <cstdint>
#include <map>
#include <vector>

// The engine's timers on the fake clock: a test's run loop asks which are due and fires them.
class CFakeLoaderTimers : public ILoaderTimers {
public:
    explicit CFakeLoaderTimers(CFakeLoaderClock& clock) : m_clock(clock) {}
    void SetTimer(unsigned id, unsigned ms) override { m_timers[id] = {ms, m_clock.TickMs() + ms}; }
    void KillTimer(unsigned id) override { m_timers.erase(id); }
    bool IsSet(unsigned id) const { return m_timers.count(id) != 0; }
    unsigned Period(unsigned id) const { return m_timers.at(id).period; }

    // Ids of the timers due now, each moved to its next period.
    std::vector<unsigned> Due()
    {
        std::vector<unsigned> due;
        for (auto& [id, timer] : m_timers) {
            if (timer.due <= m_clock.TickMs()) {
                timer.due += timer.period;
                due.push_back(id);
            }
        }
        return due;
    }

private:
    struct Timer {
        unsigned period;
        std::uint64_t due;
    };
    CFakeLoaderClock& m_clock;
    std::map<unsigned, Timer> m_timers;
};
