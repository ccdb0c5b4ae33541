#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The integer quote record the real-time server puts into its quote frames: a packed
// 202-byte layout, little-endian, filled by GFLOAT2INTLONG. It is kept as its bytes, so
// it goes onto the wire as it stands.
struct MYGENERALDWORD {
    static constexpr std::size_t kSize = 202;
    // Ten i32 mantissas on one common divisor.
    static constexpr std::size_t kPricesOffset = 8;
    static constexpr int kPriceCount = 10;
    // The price-scale code of that divisor, written twice.
    static constexpr std::size_t kScaleCodeOffset = 84;
    static constexpr std::size_t kScaleCodeCopyOffset = 85;

    std::int32_t GetPrice(int index) const;
    void SetPrice(int index, std::int32_t mantissa);
    std::uint32_t GetWord(std::size_t offset) const;

    std::array<std::uint8_t, kSize> bytes{};
};

static_assert(sizeof(MYGENERALDWORD) == MYGENERALDWORD::kSize);
static_assert(MYGENERALDWORD::kPricesOffset + 4 * MYGENERALDWORD::kPriceCount == 48);
