#pragma once

// The benchmark drives the port with the real charting client; no library links it.
#include "neighbours/chart-client/ChartSession.h"
#include "neighbours/chart-client/RealTimeMessageDecoder.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class CBenchClock;

// One benchmark client on the real-time port: authorises, then decodes what arrives with the
// charting client's own decoder. Each quote record the harness writes carries its sequence
// number in the trade volume and its write time (CBenchClock microseconds) in the session
// volume, so the client sees gaps and measures the delay from channel write to receipt. The
// receipt time is taken once per recv, as a charting program would see the bytes.
class CBenchClientSession : public IChartSession {
public:
    CBenchClientSession(const std::string& name, const CBenchClock& clock, std::size_t expectedRecords);

    std::vector<std::uint8_t> TakeOutgoing() override;
    void OnReceived(const std::uint8_t* data, std::size_t length) override;
    bool HasFailed() const override { return m_decoder.HasFailed(); }
    std::string GetFailure() const override;
    std::string Summarise() const override;

    // Read from the harness thread while the client thread runs.
    bool IsAuthorised() const override { return m_authorised.load(); }
    std::uint32_t GetTradesReceived() const { return m_trades.load(); }

    // After the client thread has ended.
    std::uint32_t GetQuotesReceived() const { return m_quotes; }
    // Records whose trade message never came (a gap in the sequence) or came out of order.
    std::uint32_t GetGaps() const { return m_gaps; }
    std::uint32_t GetOutOfOrder() const { return m_outOfOrder; }
    // Delays of the trade messages, in microseconds.
    const std::vector<std::uint32_t>& GetDelays() const { return m_delays; }

private:
    void OnMessage(const RealTimeMessage& message, std::uint32_t receivedAt);

    const CBenchClock& m_clock;
    CRealTimeMessageDecoder m_decoder;
    std::vector<std::uint8_t> m_outgoing;
    std::atomic<bool> m_authorised{false};
    std::atomic<std::uint32_t> m_trades{0};
    std::uint32_t m_quotes = 0;
    std::uint32_t m_nextSequence = 0;
    std::uint32_t m_gaps = 0;
    std::uint32_t m_outOfOrder = 0;
    std::vector<std::uint32_t> m_delays;
};
