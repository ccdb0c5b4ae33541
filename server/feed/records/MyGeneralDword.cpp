#include "server/feed/records/MyGeneralDword.h"

std::uint32_t MYGENERALDWORD::GetWord(std::size_t offset) const
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        word |= static_cast<std::uint32_t>(bytes.at(offset + i)) << (8 * i);
    }
    return word;
}

std::int32_t MYGENERALDWORD::GetPrice(int index) const
{
    return static_cast<std::int32_t>(GetWord(kPricesOffset + 4 * static_cast<std::size_t>(index)));
}

void MYGENERALDWORD::SetPrice(int index, std::int32_t mantissa)
{
    const std::size_t offset = kPricesOffset + 4 * static_cast<std::size_t>(index);
    const auto word = static_cast<std::uint32_t>(mantissa);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<std::uint8_t>(word >> (8 * i));
    }
}
