// Reads arbitrary bytes as what a history port sends the charting client: the echo of its
// authorisation, then length-prefixed records, in pieces of any size. Nothing may crash, read
// past a record or hold more than one record's bytes.
#include "neighbours/chart-client/HistoryChartSession.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Ask = CHistoryChartSession::Ask;
    std::size_t printed = 0;
    CHistoryChartSession session("Fuzz", {{Ask::Kind::daily, "MSFT"}, {Ask::Kind::ticks, "IBM"}, {Ask::Kind::bars, "ES"}},
                                 5, 1704488400, [&printed](const std::string& line) { printed += line.size(); });
    std::size_t p = 0;
    while (p < size && !session.HasFailed()) {
        // One control byte gives the size of the next piece (1 to 1021).
        const std::size_t control = data[p++];
        const std::size_t length = std::min<std::size_t>(control * 4u + 1u, size - p);
        session.OnReceived(data + p, length);
        session.TakeOutgoing();
        p += length;
    }
    (void)session.Summarise();
    return printed == static_cast<std::size_t>(-1) ? 1 : 0;
}
