#include "server/feed/records/PriceScaling.h"

#include "server/feed/logging/LogTrace.h"
#include "server/feed/records/MyGeneralDword.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr int kQuoteDecimals = 5;
// A u32 divisor holds at most 10^9.
constexpr int kMaxDecimals = 9;

// Where the float quote block's fields land in the integer record.
constexpr std::size_t kPricesSource = 8;
constexpr std::size_t kHeadWords = 8;  // bytes 0-7, copied as they stand
constexpr std::size_t kMiddleSource = 88;  // bytes 88-123 go to 48-83
constexpr std::size_t kMiddleTarget = 48;
constexpr std::size_t kMiddleLength = 36;
constexpr std::size_t kTailSource = 126;  // bytes 126-167 go to 86-127 (124-125 are not carried)
constexpr std::size_t kTailTarget = 86;
constexpr std::size_t kTailLength = 42;
// Bytes 87-93 of the record appear a second time from 137 on.
constexpr std::size_t kEchoSource = 87;
constexpr std::size_t kEchoTarget = 137;
constexpr std::size_t kEchoLength = 7;

static_assert(kMiddleSource + kMiddleLength == 124);
static_assert(kMiddleTarget + kMiddleLength == MYGENERALDWORD::kScaleCodeOffset);
static_assert(kTailSource + kTailLength == kFloatQuoteBlockSize);
static_assert(kTailTarget + kTailLength == 128);
static_assert(kEchoTarget + kEchoLength == 144);
static_assert(kPricesSource + 8 * kFloatQuotePriceCount == kMiddleSource);

constexpr double kInt32Min = -2147483648.0;
constexpr double kInt32Max = 2147483647.0;

bool FitsInt32(double x)
{
    return x >= kInt32Min && x <= kInt32Max;
}

std::uint32_t PowerOfTen(int exponent)
{
    // Repeated squaring in double precision, truncated: exact for the exponents allowed.
    double result = 1.0;
    double base = 10.0;
    for (int e = exponent; e > 0; e >>= 1) {
        if (e & 1) {
            result *= base;
        }
        base *= base;
    }
    return static_cast<std::uint32_t>(result);
}

double ReadDouble(const std::uint8_t* bytes)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return std::bit_cast<double>(bits);
}

// The finest divisor, up to the finest of the prices', on which every price still fits.
std::uint32_t CommonDivisor(const std::int32_t* mantissas, const std::uint32_t* divisors, int count)
{
    std::uint32_t common = *std::max_element(divisors, divisors + count);
    auto allFit = [&](std::uint32_t candidate) {
        for (int i = 0; i < count; ++i) {
            if (!FitsOnDivisor(mantissas[i], divisors[i], candidate)) {
                return false;
            }
        }
        return true;
    };
    while (common > 1 && !allFit(common)) {
        common /= 10;
    }
    return common;
}

}  // namespace

bool FitsOnDivisor(std::int32_t mantissa, std::uint32_t from, std::uint32_t to)
{
    if (from == 0 || to <= from) {
        return true;
    }
    const std::int64_t moved = static_cast<std::int64_t>(mantissa) * (to / from);
    return moved >= INT32_MIN && moved <= INT32_MAX;
}

std::int32_t MoveToDivisor(std::int32_t mantissa, std::uint32_t from, std::uint32_t to)
{
    if (from == 0 || to == 0 || to == from) {
        return mantissa;
    }
    if (to > from) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(mantissa) * (to / from));
    }
    return static_cast<std::int32_t>(mantissa / static_cast<std::int64_t>(from / to));
}

bool Double2Dword(const double* value, std::int32_t* mantissa, std::uint32_t* divisor, int maxDecimals)
{
    if (mantissa != nullptr) {
        *mantissa = 0;
    }
    if (divisor != nullptr) {
        *divisor = 0;
    }
    if (value == nullptr || mantissa == nullptr || divisor == nullptr || !std::isfinite(*value)) {
        return false;
    }
    std::uint32_t scale = PowerOfTen(std::clamp(maxDecimals, 0, kMaxDecimals));
    // The rounded value is what must fit: rounding can carry past the 32-bit limit.
    double rounded = std::nearbyint(static_cast<double>(scale) * *value);
    while (!FitsInt32(rounded)) {
        if (scale <= 1) {
            return false;
        }
        scale /= 10;
        rounded = std::nearbyint(static_cast<double>(scale) * *value);
    }
    auto result = static_cast<std::int32_t>(rounded);
    if (result == 0) {
        scale = 1;
    }
    while (scale > 1 && result % 10 == 0) {
        result /= 10;
        scale /= 10;
    }
    *mantissa = result;
    *divisor = scale;
    return true;
}

std::uint8_t GetPriceScaleCode(std::uint32_t divisor)
{
    switch (divisor) {
    case 1: return 101;
    case 2: return 102;
    case 4: return 103;
    case 8: return 104;
    case 10: return 105;
    case 16: return 106;
    case 32: return 107;
    case 64: return 108;
    case 100: return 109;
    case 1000: return 110;
    case 10000: return 111;
    case 100000: return 112;
    case 128: return 113;
    case 256: return 114;
    default: return 0;
    }
}

bool GFLOAT2INTLONG(const std::uint8_t* source, MYGENERALDWORD* target)
{
    if (source == nullptr || target == nullptr) {
        LogTrace("", "GFLOAT2INTLONG", "GFLOAT2INTLONG fault");
        return false;
    }
    target->bytes.fill(0);
    std::memcpy(target->bytes.data(), source, kHeadWords);

    std::int32_t mantissas[kFloatQuotePriceCount];
    std::uint32_t divisors[kFloatQuotePriceCount];
    for (int i = 0; i < kFloatQuotePriceCount; ++i) {
        const double price = ReadDouble(source + kPricesSource + 8 * static_cast<std::size_t>(i));
        if (!Double2Dword(&price, &mantissas[i], &divisors[i], kQuoteDecimals)) {
            // A price that cannot be carried goes out as 0 and does not steer the divisor.
            mantissas[i] = 0;
            divisors[i] = 1;
        }
    }
    const std::uint32_t common = CommonDivisor(mantissas, divisors, kFloatQuotePriceCount);
    for (int i = 0; i < kFloatQuotePriceCount; ++i) {
        target->SetPrice(i, MoveToDivisor(mantissas[i], divisors[i], common));
    }

    std::memcpy(target->bytes.data() + kMiddleTarget, source + kMiddleSource, kMiddleLength);
    std::memcpy(target->bytes.data() + kTailTarget, source + kTailSource, kTailLength);
    const std::uint8_t code = GetPriceScaleCode(common);
    target->bytes[MYGENERALDWORD::kScaleCodeOffset] = code;
    target->bytes[MYGENERALDWORD::kScaleCodeCopyOffset] = code;
    std::memcpy(target->bytes.data() + kEchoTarget, target->bytes.data() + kEchoSource, kEchoLength);
    return true;
}
