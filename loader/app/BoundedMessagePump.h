#pragma once

#include <cstdint>

class ILoaderClock;

// How long loops (a merge, an export) let the window's messages through. Pumping until the
// queue is empty never ends when timers come faster than their handlers and the repaints they
// cause can run: a shortened pacing interval under a slow display does exactly that, and the
// merge that called the pump never resumed. So each pump runs at most kBudgetMs, and after
// one the loop gets at least kGapMs of its own before the next: the window stays responsive
// and the loop always gets on.
class CBoundedMessagePump {
public:
    static constexpr std::uint64_t kBudgetMs = 20;
    static constexpr std::uint64_t kGapMs = 50;

    enum class Step { kDispatched, kEmpty, kQuit };

    // The window's queue: takes one waiting message and handles it.
    class IQueue {
    public:
        virtual ~IQueue() = default;
        virtual Step DispatchOne() = 0;
    };

    CBoundedMessagePump(IQueue& queue, ILoaderClock& clock) : m_queue(queue), m_clock(clock) {}

    // False when the program was asked to quit.
    bool Pump();

private:
    IQueue& m_queue;
    ILoaderClock& m_clock;
    bool m_pumped = false;
    std::uint64_t m_lastEnd = 0;
};
