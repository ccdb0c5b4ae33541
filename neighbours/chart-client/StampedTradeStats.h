#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a charting client measures of the simulator's stamped trades (CSimStamp) after they
// crossed the server: the trades received, the simulator's steps that never arrived (a jump in
// a symbol's step count), trades that came again or out of order, and the delay of each trade
// from the simulator's send to its receipt. The first trade of a symbol sets where its count
// stands, so a client that joins late counts no loss for what went before.
class CStampedTradeStats {
public:
    // Delays kept at most; beyond it trades are still counted.
    static constexpr std::size_t kMaxDelays = 20000000;

    // A trade of `symbol` at `price` whose trade volume is `stamp`, received at `receivedAt`
    // (both CSimStamp microseconds). A price that is no step count is counted apart.
    void OnTrade(const std::string& symbol, double price, std::uint32_t stamp, std::uint32_t receivedAt);

    unsigned long long GetTrades() const { return m_trades; }
    unsigned long long GetLost() const { return m_lost; }
    unsigned long long GetRepeated() const { return m_repeated; }
    unsigned long long GetUnstamped() const { return m_unstamped; }
    std::size_t GetSymbolCount() const { return m_lastStep.size(); }
    // Receipt times of the first and the last trade.
    std::uint32_t GetFirstReceipt() const { return m_firstReceipt; }
    std::uint32_t GetLastReceipt() const { return m_lastReceipt; }

    // The delay below which the share q (0 to 1) of the trades came, in microseconds; 0 when
    // there were none.
    std::uint32_t DelayQuantile(double q) const;
    // Adds another client's figures (delays and counts; symbols by name).
    void Merge(const CStampedTradeStats& other);
    // "trades N, lost N, repeated N, delay median N us, p99 N us".
    std::string Summarise() const;

private:
    std::map<std::string, int> m_lastStep;
    std::vector<std::uint32_t> m_delays;
    unsigned long long m_trades = 0;
    unsigned long long m_lost = 0;
    unsigned long long m_repeated = 0;
    unsigned long long m_unstamped = 0;
    std::uint32_t m_firstReceipt = 0;
    std::uint32_t m_lastReceipt = 0;
};
