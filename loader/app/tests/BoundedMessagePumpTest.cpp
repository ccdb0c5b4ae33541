#include "loader/app/BoundedMessagePump.h"

#include "loader/records/testing/LoaderFakes.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using Step = CBoundedMessagePump::Step;

// A queue whose messages each take `costMs` of the clock. `endless` plays timers that fire
// faster than their handlers run: there is always another message (up to a limit, so a pump
// without a bound fails the test instead of hanging it).
class CFakeQueue : public CBoundedMessagePump::IQueue {
public:
    CFakeQueue(CFakeLoaderClock& clock, std::uint64_t costMs) : m_clock(clock), m_costMs(costMs) {}

    Step DispatchOne() override
    {
        if (m_script.empty() && !(m_endless && m_dispatched < kEndlessLimit)) {
            return Step::kEmpty;
        }
        Step step = Step::kDispatched;
        if (!m_script.empty()) {
            step = m_script.front();
            m_script.pop_front();
        }
        if (step == Step::kDispatched) {
            ++m_dispatched;
            m_clock.Advance(m_costMs);
        }
        return step;
    }

    static constexpr int kEndlessLimit = 100000;
    CFakeLoaderClock& m_clock;
    std::uint64_t m_costMs;
    bool m_endless = false;
    std::deque<Step> m_script;
    int m_dispatched = 0;
};

class BoundedMessagePumpTest : public ::testing::Test {
protected:
    CFakeLoaderClock m_clock{COleDateTime(2026, 1, 14, 15, 0, 0)};
};

TEST_F(BoundedMessagePumpTest, MessagesThatNeverStopStillLetTheLoopGoOn)
{
    CFakeQueue queue(m_clock, 5);
    queue.m_endless = true;
    CBoundedMessagePump pump(queue, m_clock);

    EXPECT_TRUE(pump.Pump());
    // Within the budget: 20 ms of 5 ms messages.
    EXPECT_EQ(queue.m_dispatched, 4);

    // Asked again at once (the loop did little since), the pump leaves the loop its share.
    m_clock.Advance(CBoundedMessagePump::kGapMs - 1);
    EXPECT_TRUE(pump.Pump());
    EXPECT_EQ(queue.m_dispatched, 4);

    m_clock.Advance(1);
    EXPECT_TRUE(pump.Pump());
    EXPECT_EQ(queue.m_dispatched, 8);
}

TEST_F(BoundedMessagePumpTest, StopsAtAnEmptyQueueAndReportsQuit)
{
    const struct {
        const char* name;
        std::deque<Step> script;
        bool result;
        int dispatched;
    } cases[] = {
        {"empty", {}, true, 0},
        {"two waiting", {Step::kDispatched, Step::kDispatched}, true, 2},
        {"quit stops the pump", {Step::kDispatched, Step::kQuit, Step::kDispatched}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFakeQueue queue(m_clock, 1);
        queue.m_script = c.script;
        CBoundedMessagePump pump(queue, m_clock);
        EXPECT_EQ(pump.Pump(), c.result);
        EXPECT_EQ(queue.m_dispatched, c.dispatched);
    }
}

}  // namespace
