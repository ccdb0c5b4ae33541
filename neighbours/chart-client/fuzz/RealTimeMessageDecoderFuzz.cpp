// Feeds arbitrary bytes, cut into reads of varying size, to the charting client's decoder and
// prints every message it decodes: nothing may read outside the data or fail to format.
#include "neighbours/chart-client/ChartMessageFormat.h"
#include "neighbours/chart-client/RealTimeMessageDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CRealTimeMessageDecoder decoder;
    std::size_t total = 0;
    std::size_t p = 0;
    while (p < size) {
        const std::size_t control = data[p++];
        const std::size_t length = std::min<std::size_t>(control * 4u + 1u, size - p);
        decoder.Feed(data + p, length, [&](const RealTimeMessage& message) {
            total += CChartMessageFormat::Line(message).size();
        });
        p += length;
    }
    return total == static_cast<std::size_t>(-1) ? 1 : 0;
}
