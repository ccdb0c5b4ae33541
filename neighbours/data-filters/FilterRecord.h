#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// The record the server hands to a data filter's "DoFilter": 348 bytes, packed, little-endian.
// Offsets: 0 time (OLE date, UTC), 8 symbol (256 bytes, zero-terminated), 264 trade price,
// 272 ask, 280 bid, 288 open, 296 high, 304 low, 312 previous close, 320 change (doubles),
// 328 trade volume, 332 session volume, 336 ask size, 340 bid size, 344 field mask (32-bit).
// "DoFilter" returns 0 to drop the update and any other value to keep it.
namespace filter_record {

inline constexpr std::size_t kSize = 348;
inline constexpr std::size_t kSymbolOffset = 8;
inline constexpr std::size_t kSymbolSize = 256;

inline std::string Symbol(const void* record)
{
    const char* symbol = static_cast<const char*>(record) + kSymbolOffset;
    return std::string(symbol, strnlen(symbol, kSymbolSize));
}

}  // namespace filter_record
