#pragma once

#include <cstddef>
#include <cstdint>

struct MYGENERALDWORD;

// Prices reach the charting clients as 32-bit integers over a decimal divisor, with a
// one-byte price-scale code naming the divisor. These conversions are shared by every path
// that builds such prices; they keep no state.

// Bytes of the float quote block of a float quote (ten doubles and the words around them).
inline constexpr std::size_t kFloatQuoteBlockSize = 168;
// Number of doubles in the float quote block, from offset 8 on.
inline constexpr int kFloatQuotePriceCount = 10;

// Writes *value as *mantissa / *divisor with at most maxDecimals decimals (0 to 9), rounding
// to the nearest integer (ties to even) and dropping trailing zeros: the largest number of
// decimals at which the value fits in 32 bits. A value that is not finite or does not fit
// in 32 bits even with divisor 1 is rejected: the result is false and both outputs are 0.
bool Double2Dword(const double* value, std::int32_t* mantissa, std::uint32_t* divisor, int maxDecimals);

// The price-scale code of a divisor (101 to 114); 0 for a divisor without a code.
std::uint8_t GetPriceScaleCode(std::uint32_t divisor);

// Converts the kFloatQuoteBlockSize-byte float quote block at source into the integer quote
// record: its ten prices on one common divisor, the other fields copied. False when either
// pointer is null (traced as "GFLOAT2INTLONG fault").
bool GFLOAT2INTLONG(const std::uint8_t* source, MYGENERALDWORD* target);

// Whether mantissa / from, moved onto the divisor `to`, still fits in 32 bits. Moving onto a
// coarser divisor always fits: digits are dropped.
bool FitsOnDivisor(std::int32_t mantissa, std::uint32_t from, std::uint32_t to);

// mantissa / from moved onto the divisor `to`: multiplied by to / from when `to` is finer,
// otherwise divided by from / to with the dropped digits cut (towards zero). The caller
// checks FitsOnDivisor first.
std::int32_t MoveToDivisor(std::int32_t mantissa, std::uint32_t from, std::uint32_t to);
