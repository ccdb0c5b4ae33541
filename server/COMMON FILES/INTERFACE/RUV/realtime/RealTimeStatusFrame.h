#pragma once

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"

#include <array>
#include <cstdint>

// The canned status frame ("MESSAGE_STATUS") the servers send every minute and on request.
// Bytes 12-15 take each client's word and 16-19 the time when it is sent.
class CRealTimeStatusFrame {
public:
    using Bytes = std::array<std::uint8_t, ruv_realtime::kStatusFrameSize>;
    static Bytes Build();
};
