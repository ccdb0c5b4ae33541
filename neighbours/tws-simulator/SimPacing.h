#pragma once

#include "neighbours/tws-simulator/SimPacingOptions.h"
#include "neighbours/tws-simulator/SimRequest.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

// The broker's pacing of history requests, across all connections as one workstation counts
// them: an identical request within 15 s, a sixth request for one contract, exchange and data
// kind within 2 s, or more than 60 requests within 10 minutes is a violation (BID_ASK counts as
// two). A refused request is not served and does not count against later ones; the refusals
// are counted so tests and benchmarks can see them. Without `enforce` every request is served.
//
// What it keeps is bounded by the limits themselves: only served requests of the last window,
// of which there can be no more than the window's limit.
class CSimPacing {
public:
    static constexpr std::int64_t kIdenticalMs = 15 * 1000;
    static constexpr std::int64_t kBurstMs = 2 * 1000;
    static constexpr int kBurstLimit = 5;
    static constexpr std::int64_t kWindowMs = 10 * 60 * 1000;
    static constexpr int kWindowLimit = 60;
    static constexpr int kViolationCode = 162;
    static constexpr const char* kViolationText = "Historical data request pacing violation";

    explicit CSimPacing(const SimPacingOptions& options = SimPacingOptions()) : m_options(options) {}

    // Before the first request.
    void Configure(const SimPacingOptions& options) { m_options = options; }
    const SimPacingOptions& GetOptions() const { return m_options; }

    // Whether a history request arriving at `nowMs` (a steady clock) is served.
    bool Admit(const SimRequest& request, std::int64_t nowMs);

    // Safe to read from any thread while the simulator runs.
    int GetViolations() const { return m_violations.load(); }
    int GetServed() const { return m_served.load(); }
    // A span of the broker's scaled by the options, never below 1 ms.
    std::int64_t Scaled(std::int64_t ms) const;

private:
    struct Entry {
        std::int64_t at;
        std::string identity;  // every field but the request id
        std::string series;    // contract, exchange and data kind
        int weight;
    };

    static std::string Identity(const SimRequest& request);
    static std::string Series(const SimRequest& request);
    void Forget(std::int64_t nowMs);
    bool Violates(const Entry& entry) const;

    SimPacingOptions m_options;
    std::deque<Entry> m_recent;
    std::atomic<int> m_violations{0};
    std::atomic<int> m_served{0};
};
