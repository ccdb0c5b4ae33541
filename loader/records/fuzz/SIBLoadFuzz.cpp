// Download orders arrive from another process as raw bytes: reading any block must either
// refuse it or give an order whose own raw form reads back to the same order.
#include "loader/records/SIBLoad.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Short inputs are widened to the record's size too, so the fuzzer reaches the field checks.
    std::array<std::uint8_t, SIBLoad::kSize> block{};
    const std::size_t copied = size < block.size() ? size : block.size();
    for (std::size_t i = 0; i < copied; ++i) {
        block[i] = data[i];
    }
    SIBLoad order(COleDateTime(0.0));
    std::string why;
    SIBLoad::FromBytes(data, size, order, why);
    if (!SIBLoad::FromBytes(block.data(), block.size(), order, why)) {
        return 0;
    }
    SIBLoad again(COleDateTime(0.0));
    if (!SIBLoad::FromBytes(order.ToBytes().data(), SIBLoad::kSize, again, why) || again.ToBytes() != order.ToBytes()) {
        std::abort();
    }
    return 0;
}
