#pragma once

#include "server/feed/records/PriceScaling.h"

#include <array>
#include <cstdint>
#include <string>

class CArchive;

// A float quote addressed to one real-time client: the element of the real-time thread's
// float channel. The block is the input of GFLOAT2INTLONG.
struct MYGENERALFLOAT {
    // Archive form: the symbol, the client socket, the block length and the block. A stored
    // length other than the block's size is refused (false): the record cannot be placed.
    bool Serialize(CArchive& ar);
    // Exact size of the archive form.
    std::uint32_t GetArchiveSize() const;

    std::string symbol;
    // The one client that gets this quote.
    std::uint32_t clientSocket = 0;
    // Offset 0: u32 whose low 16 bits carry the quote-record mask bits; 8: ten doubles.
    std::array<std::uint8_t, kFloatQuoteBlockSize> block{};
};
