#pragma once

#include "neighbours/chart-client/ChartSession.h"
#include "neighbours/chart-client/RealTimeMessageDecoder.h"
#include "neighbours/chart-client/StampedTradeStats.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// A charting client on the real-time port: sends its authorisation record, advises its symbols
// once the server has answered it, and decodes what arrives. The server sends every authorised
// client every symbol's messages; only the advised symbols' messages are shown, the others are
// counted apart.
class CRealTimeChartSession : public IChartSession {
public:
    using LineSink = std::function<void(const std::string&)>;

    struct Counts {
        unsigned long long echo = 0;
        unsigned long long status = 0;
        unsigned long long quote = 0;
        unsigned long long trade = 0;
        unsigned long long update = 0;
        unsigned long long other = 0;
        // Quotes, trades and updates of symbols not advised.
        unsigned long long otherSymbols = 0;
        unsigned long long bytes = 0;
        unsigned long long Messages() const { return echo + status + quote + trade + update + other; }
    };

    // Without a line sink nothing is printed; the counts are kept either way.
    CRealTimeChartSession(const std::string& name, const std::vector<std::string>& symbols, LineSink lines = nullptr);

    std::vector<std::uint8_t> TakeOutgoing() override;
    void OnReceived(const std::uint8_t* data, std::size_t length) override;
    bool HasFailed() const override { return m_decoder.HasFailed(); }
    std::string GetFailure() const override;
    std::string Summarise() const override;

    bool IsAuthorised() const override { return m_answered; }
    const Counts& GetCounts() const { return m_counts; }

    // Measures the simulator's stamped trades of every symbol into `stats` (kept by the
    // caller), each received at the time of the read that brought it.
    void MeasureStampedTrades(CStampedTradeStats* stats) { m_stamps = stats; }

private:
    void OnMessage(const RealTimeMessage& message);
    void Advise();

    std::vector<std::string> m_symbols;
    std::set<std::string> m_advised;
    LineSink m_lines;
    CRealTimeMessageDecoder m_decoder;
    std::vector<std::uint8_t> m_outgoing;
    bool m_answered = false;
    Counts m_counts;
    CStampedTradeStats* m_stamps = nullptr;
    std::uint32_t m_receivedAt = 0;
};
