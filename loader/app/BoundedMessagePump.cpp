#include "loader/app/BoundedMessagePump.h"

#include "loader/records/LoaderClock.h"

bool CBoundedMessagePump::Pump()
{
    const std::uint64_t start = m_clock.TickMs();
    if (m_pumped && start - m_lastEnd < kGapMs) {
        return true;
    }
    Step step = Step::kDispatched;
    while (step == Step::kDispatched && m_clock.TickMs() - start < kBudgetMs) {
        step = m_queue.DispatchOne();
    }
    m_pumped = true;
    m_lastEnd = m_clock.TickMs();
    return step != Step::kQuit;
}
