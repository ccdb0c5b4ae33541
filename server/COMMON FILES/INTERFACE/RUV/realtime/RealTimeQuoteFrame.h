#pragma once

#include <cstdint>
#include <vector>

struct MYGENERALFLOAT;

// The frames one float quote sends to its one client: the head, the symbol and the quote as a
// MYGENERALDWORD. A quote frame (not forced) when ask or bid is present; then a trade frame
// (forced) when the trade price is above 0, or else, when no quote frame went, an update frame
// (not forced).
class CRealTimeQuoteFrame {
public:
    struct Frame {
        std::vector<std::uint8_t> bytes;
        bool forced = false;
    };

    // In sending order; none when the quote cannot be converted or its symbol is longer than
    // kMaxSymbolLength. `now` is the frames' time word.
    static std::vector<Frame> Build(const MYGENERALFLOAT& element, std::uint32_t now);
};
