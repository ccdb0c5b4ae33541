#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

// Keeps history requests within the broker's limits: at least the pacing interval between
// two requests (never below 5 seconds), no more than 60 requests in any ten minutes, and no
// request identical to one sent within the broker's 15 seconds (a retry asks the same chunk
// again). Time is a monotonic count of milliseconds.
class CHistoryPacer {
public:
    static constexpr std::uint64_t kMinIntervalMs = 5000;
    static constexpr std::uint64_t kWindowMs = 600000;
    static constexpr std::size_t kMaxInWindow = 60;
    // The broker refuses an identical request within 15 s; a second more covers the way there.
    // That second is not scaled: the way to a simulator is no shorter than to the broker.
    static constexpr std::uint64_t kIdenticalMs = 15000;
    static constexpr std::uint64_t kIdenticalMarginMs = 1000;

    // The interval between two requests; values below kMinIntervalMs count as that.
    void SetInterval(std::uint64_t milliseconds);
    std::uint64_t GetInterval() const { return m_interval; }
    // Every span (the interval, its floor, the window and the identical-request hold, but not
    // its margin) multiplied by `scale` (0 < scale <= 1; anything else counts as 1), for
    // benchmarks against a simulator paced alike.
    void SetScale(double scale);

    // Whether a request of that weight (the broker counts some kinds twice) may go out now.
    bool CanSend(std::uint64_t now, std::size_t weight = 1);
    // Whether a request of that identity (every field but its id) may go out now.
    bool CanRepeat(std::uint64_t now, const std::string& identity);
    void Record(std::uint64_t now, std::size_t weight = 1, const std::string& identity = std::string());

private:
    void Forget(std::uint64_t now);
    std::uint64_t Scaled(std::uint64_t ms) const;
    std::uint64_t IdenticalHold() const { return Scaled(kIdenticalMs) + kIdenticalMarginMs; }

    std::uint64_t m_interval = 10000;
    double m_scale = 1.0;
    std::deque<std::uint64_t> m_sent;  // one entry per counted request inside the window
    // Requests of the last IdenticalHold(); the interval keeps them to a handful.
    std::deque<std::pair<std::uint64_t, std::string>> m_recent;
    bool m_anySent = false;
    std::uint64_t m_last = 0;
};
