// Fixed-width little-endian fields of the plug-in's byte records.
#pragma once

#include <cstdint>

namespace LittleEndian {

inline std::int32_t ReadInt32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

inline void WriteUInt(std::uint8_t* p, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline void WriteInt32(std::uint8_t* p, std::int32_t value)
{
    WriteUInt(p, static_cast<std::uint32_t>(value), 4);
}

}  // namespace LittleEndian
