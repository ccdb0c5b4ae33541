#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTraceSwitches.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

class CTradeDataRecordDword;
class IRealTimeTrace;

// Builds the messages every authorised client gets from one quote record: the quote message
// (kind 18296) and the trade message (kind 18016), the same layout with a different kind code.
// The buffer is reused from message to message.
class CDodureTradeMessage {
public:
    static constexpr std::size_t kBufferSize = ruv_realtime::kTradeMessageFixedSize + ruv_realtime::kMaxSymbolLength;
    using Clock = std::function<std::uint32_t()>;

    // Detailed trace switches and their sink; without a sink nothing is traced.
    explicit CDodureTradeMessage(RealTimeTraceSwitches switches = {}, IRealTimeTrace* trace = nullptr);
    virtual ~CDodureTradeMessage() = default;

    // Fills the buffer from the record: kind kQuoteKind or kTradeKind (any other leaves the kind
    // code zero); the sequence goes into bytes 12-15, which each send replaces by the client
    // word. A symbol longer than kMaxSymbolLength is not sent: false, and the length is 0.
    bool BuildTradeMessage(const CTradeDataRecordDword& record, std::uint32_t sequence, std::uint32_t kind);

    const std::uint8_t* GetMessage() const { return m_buffer.data(); }
    std::uint8_t* GetMessage() { return m_buffer.data(); }
    std::uint32_t GetLength() const { return m_length; }

    // The time source of the frames' time word (UTC seconds since 1970); the system clock by
    // default.
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // The price-scale code of a divisor (GetPriceScaleCode).
    static std::uint8_t PriceBaseCode(std::uint32_t divisor);

private:
    void TraceRecord(const CTradeDataRecordDword& record, std::uint32_t mask, std::int32_t change) const;

    RealTimeTraceSwitches m_switches;
    IRealTimeTrace* m_trace;
    Clock m_clock;
    std::uint32_t m_length = 0;
    std::array<std::uint8_t, kBufferSize> m_buffer{};
};
