// The record SendData hands to the platform's supplier: the platform reads it as its own
// binary structure, so it is written byte by byte at the platform's offsets. On the shipped
// 32-bit build it is 40 bytes; the block address is a pointer of the process, so a 64-bit
// build (tests only) widens that field to 8 bytes and the count moves to 40 (48 in all).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace SupplierPacket {

constexpr std::size_t NameOffset = 4;
constexpr std::size_t NameWidth = 20;  // zero-terminated: at most 19 characters
constexpr std::size_t ExchangeOffset = 24;
constexpr std::size_t CategoryOffset = 25;
constexpr std::size_t ZeroByteOffset = 26;
constexpr std::size_t DataKindOffset = 27;
constexpr std::size_t RecordTypeOffset = 28;
constexpr std::size_t BlockOffset = 32;

constexpr std::size_t CountOffset(std::size_t pointerWidth)
{
    return BlockOffset + pointerWidth;
}

constexpr std::size_t Size(std::size_t pointerWidth)
{
    return CountOffset(pointerWidth) + (pointerWidth == 8 ? 8 : 4);
}

constexpr std::size_t NativeSize = Size(sizeof(void*));
static_assert(Size(4) == 40, "the platform's 32-bit supplier packet is 40 bytes");

struct Fields {
    std::string ansiName;  // 8-bit name in the ANSI code page
    std::int16_t exchangeCode = 0;
    std::uint8_t category = 0;
    std::uint8_t dataKind = 0;
    std::uint8_t recordType = 0;
    std::uint64_t blockAddress = 0;
    std::int32_t recordCount = 0;
};

// Fills `out` (Size(pointerWidth) bytes), every reserved byte zero. False, with nothing
// written, when the name does not fit its field with its terminator or holds a zero byte.
bool Build(const Fields& fields, std::size_t pointerWidth, std::uint8_t* out);

}  // namespace SupplierPacket
