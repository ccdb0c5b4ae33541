#pragma once

#include "neighbours/chart-client/RealTimeMessage.h"

#include <cstdint>
#include <string>

// The lines the charting client prints.
class CChartMessageFormat {
public:
    // One message: kind, symbol, the fields its mask holds (prices as decimals, then sizes),
    // the quote's time (UTC) and the time it was sent.
    static std::string Line(const RealTimeMessage& message);
    // mantissa / divisor with the divisor's decimals ("405.25", "-1.50"); "mantissa/?" when
    // the divisor is unknown.
    static std::string Decimal(std::int32_t mantissa, std::uint32_t divisor);
    static std::string TimeText(const RealTimeMessage::Time& time);
};
