#pragma once

#include "neighbours/chart-client/RealTimeMessage.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeRecordStream.h"

#include <cstddef>
#include <cstdint>
#include <functional>

class CRecordView;

// Decodes the byte stream the real-time server sends on one connection: records split over
// reads are put together first; anything that is not a whole record of the protocol is
// skipped. A record announcing more than the protocol's longest is not waited for: the
// decoder fails, and the connection is to be closed.
class CRealTimeMessageDecoder {
public:
    using Handler = std::function<void(const RealTimeMessage&)>;

    void Feed(const std::uint8_t* data, std::size_t length, const Handler& handler);
    bool HasFailed() const { return m_stream.HasFailed(); }
    std::uint32_t GetRejectedLength() const { return m_stream.GetRejectedLength(); }

    // One whole record.
    static RealTimeMessage Decode(CRealTimeRecordStream::Kind kind, const std::uint8_t* record, std::size_t length);
    // The divisor a price-scale code names; 0 for none.
    static std::uint32_t DivisorOfCode(std::uint8_t code);

private:
    static void DecodeFrame(const CRecordView& frame, RealTimeMessage& message);
    static bool DecodeQuoteBlock(const CRecordView& frame, std::size_t start, RealTimeMessage& message);

    CRealTimeRecordStream m_stream;
};
