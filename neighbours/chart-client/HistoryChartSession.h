#pragma once

#include "neighbours/chart-client/ChartSession.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A charting client on a history port (2192, 2193 or 2194): sends its authorisation record,
// sends its daily, tick and intraday-bar requests once the server has echoed it, and prints one
// line per record that comes back. A record announcing an impossible length fails the session.
class CHistoryChartSession : public IChartSession {
public:
    using LineSink = std::function<void(const std::string&)>;

    struct Ask {
        enum class Kind { daily, ticks, bars };
        Kind kind = Kind::daily;
        std::string symbol;
    };

    // Longest record accepted from the server; a daily answer of decades stays well below.
    static constexpr std::uint32_t kMaxRecordLength = 4 * 1024 * 1024;
    static constexpr std::size_t kEchoSize = 468;

    // Requests cover the `days` up to `nowSeconds` (UTC seconds since 1970). The request words
    // are 1, 2, ... in the order of `asks`.
    CHistoryChartSession(const std::string& name, const std::vector<Ask>& asks, int days, std::uint32_t nowSeconds,
                         LineSink lines = nullptr);

    std::vector<std::uint8_t> TakeOutgoing() override;
    void OnReceived(const std::uint8_t* data, std::size_t length) override;
    bool HasFailed() const override { return !m_failure.empty(); }
    std::string GetFailure() const override { return m_failure; }
    std::string Summarise() const override;

    bool IsAuthorised() const override { return m_answered; }
    // Requests whose end record (or no-data reply) has come.
    std::size_t GetFinished() const { return m_finished; }

    // One whole record from the server, on one line.
    static std::string Describe(const std::uint8_t* record, std::size_t length);
    static std::vector<std::uint8_t> BuildRequest(const Ask& ask, std::uint32_t requestWord, int days,
                                                  std::uint32_t nowSeconds);

private:
    void SendRequests();
    void OnRecord(const std::uint8_t* record, std::size_t length);
    void Print(const std::string& line);

    std::string m_name;
    std::vector<Ask> m_asks;
    int m_days;
    std::uint32_t m_now;
    LineSink m_lines;
    std::vector<std::uint8_t> m_outgoing;
    std::vector<std::uint8_t> m_held;
    bool m_answered = false;
    std::string m_failure;
    std::size_t m_records = 0;
    std::size_t m_finished = 0;
    unsigned long long m_bytes = 0;
};
