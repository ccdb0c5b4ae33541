#pragma once

#include <array>
#include <cstdint>
#include <string>

// How formulas name the fields of another symbol's quote: the formula library passes a field
// code, formula texts and reference keys use a keyword, and the quote record a mask bit.
//   code  keyword             bit        code  keyword           bit
//    0    "ask"               8192        6    "high"            4096
//    1    "bid"               16384       7    "low"             2048
//    2    "trade"             32768       8    "sessionvolume"   16
//    3    "oi"                8           9    "tradevolume"     32
//    4    "previousdayclose"  256        10    "asksize"         2
//    5    "open"              1024       11    "bidsize"         4
//   -1    "default"           524288     (a reference that names no field)
inline constexpr std::int32_t kFieldCodeDefault = -1;
inline constexpr std::int32_t kFieldCodeCount = 12;
inline constexpr std::uint32_t kDefaultFieldBit = 0x80000;

// The keyword of a code; empty for any other code.
std::string GetFieldKeyword(std::int32_t code);
// The mask bit of a code (kDefaultFieldBit for -1); 0 for any other code.
std::uint32_t GetFieldBit(std::int32_t code);
// The keyword of a mask bit; empty for a bit no code has.
std::string GetBitKeyword(std::uint32_t bit);
// Whether a formula may refer to the field of a code by itself: not "oi", whose bit is named
// but which no quote record carries (a formula waiting for it would never compute).
bool IsReferableField(std::int32_t code);

// The display name of a price-type key ("Ask size", ... "Trade price"); empty for any other.
std::string GetPriceTypeName(std::uint32_t key);

// The order in which a formula for all price types computes the fields, by code.
inline constexpr std::array<std::int32_t, kFieldCodeCount> kAllTypesCodeOrder = {10, 11, 9, 8, 3, 0, 1, 2, 5, 6, 7, 4};
