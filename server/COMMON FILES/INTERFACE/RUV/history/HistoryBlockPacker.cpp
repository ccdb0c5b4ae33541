#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryBlockPacker.h"

std::vector<std::uint8_t> CHistoryBlockPacker::PackBlock(const std::uint8_t* data, std::size_t size, bool writeSize)
{
    return std::vector<std::uint8_t>();
}
