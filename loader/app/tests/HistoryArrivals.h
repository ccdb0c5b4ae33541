#pragma once

#include "neighbours/tws-simulator/SimRequestLog.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

// When the simulator received each history request a client sent after its handshake, in
// milliseconds from `start`; written on the simulator's thread, read on the test's.
class CHistoryArrivals {
public:
    using Clock = std::chrono::steady_clock;

    explicit CHistoryArrivals(Clock::time_point start = Clock::now()) : m_start(start) {}
    // Records the history requests of `log` from now on; the listener shares `arrivals`, so
    // it outlives a test body that ends before the simulator stops.
    static void Listen(CSimRequestLog& log, const std::shared_ptr<CHistoryArrivals>& arrivals)
    {
        log.SetListener([arrivals](const SimRequest& request) {
            if (request.messageId == 20 && !request.beforeNextValidId) {
                arrivals->Add();
            }
        });
    }
    void Add()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - m_start).count());
    }
    std::vector<double> Get()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_times;
    }

private:
    const Clock::time_point m_start;
    std::mutex m_lock;
    std::vector<double> m_times;
};
