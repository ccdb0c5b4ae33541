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
    // mantissa / divisor as the price it is, whatever divisor it came on: two decimals at least,
    // more where the price has them ("405.20", "-1.50", "215.36333"). The server sends a record's
    // prices on the finest base the record has held, so one price may come as 21536 on 100 and
    // as 21536000 on 100000; both print "215.36". "mantissa/?" when the divisor is unknown.
    static std::string Decimal(std::int32_t mantissa, std::uint32_t divisor);
    static std::string TimeText(const RealTimeMessage::Time& time);
};
