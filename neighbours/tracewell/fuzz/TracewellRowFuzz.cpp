// Blocks other processes send the viewer by WM_COPYDATA.
#include "neighbours/tracewell/TracewellRow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)CTracewellRow::FromCopyData(data, size, "%d/%m/%Y %H:%M:%S");
    std::vector<std::uint8_t> block(data, data + size);
    block.resize(4016);
    (void)CTracewellRow::FromCopyData(block.data(), block.size(), "%d/%m/%Y %H:%M:%S");
    return 0;
}
