#pragma once

#include <cstddef>

// Where each field of the 1,554-byte download order lies. The server writes the order and
// hands it to the loader as raw bytes (WM_COPYDATA code 2); both sides read and write it field
// by field at these offsets, little-endian, with no gaps between fields.
namespace SIBLoadLayout {

struct Field {
    std::size_t offset;
    std::size_t width;
    constexpr std::size_t End() const { return offset + width; }
};

inline constexpr Field kUseRTH{0, 4};
inline constexpr Field kRangeType{4, 4};
inline constexpr Field kFirstDate{8, 8};
inline constexpr Field kLastDate{16, 8};
inline constexpr Field kForceTrades{24, 4};
inline constexpr Field kMultiplyPrices{28, 4};
inline constexpr Field kDividePrices{32, 4};
inline constexpr Field kInvertPrices{36, 4};
inline constexpr Field kMultiplier{40, 8};
inline constexpr Field kDivisor{48, 8};
inline constexpr Field kNumerator{56, 8};
inline constexpr Field kConvertZone{64, 4};
inline constexpr Field kAddTimeOffset{68, 4};
inline constexpr Field kTimeOffset{72, 4};
inline constexpr Field kTextLayout{76, 4};
inline constexpr Field kTimeZone{80, 255};
inline constexpr Field kSeparator{335, 25};
inline constexpr Field kDecimals{360, 4};
inline constexpr Field kExportMode{364, 4};
inline constexpr Field kDataTypes{368, 4};
inline constexpr Field kDaysBack{372, 4};
inline constexpr Field kDataKind{376, 25};
inline constexpr Field kSymbolName{401, 255};
inline constexpr Field kStrike{656, 8};
inline constexpr Field kContractSymbol{664, 255};
inline constexpr Field kExchange{919, 25};
inline constexpr Field kExpiry{944, 25};
inline constexpr Field kSecType{969, 25};
inline constexpr Field kRight{994, 25};
inline constexpr Field kCurrency{1019, 25};
inline constexpr Field kLocalSymbol{1044, 255};
inline constexpr Field kMultiplierText{1299, 255};

inline constexpr std::size_t kSize = 1554;

// Every field starts where the previous one ends, and the last one ends at the record's size.
inline constexpr Field kInOrder[] = {
    kUseRTH, kRangeType, kFirstDate, kLastDate, kForceTrades, kMultiplyPrices, kDividePrices, kInvertPrices,
    kMultiplier, kDivisor, kNumerator, kConvertZone, kAddTimeOffset, kTimeOffset, kTextLayout, kTimeZone,
    kSeparator, kDecimals, kExportMode, kDataTypes, kDaysBack, kDataKind, kSymbolName, kStrike,
    kContractSymbol, kExchange, kExpiry, kSecType, kRight, kCurrency, kLocalSymbol, kMultiplierText};

constexpr bool IsPacked()
{
    std::size_t next = 0;
    for (const Field& field : kInOrder) {
        if (field.offset != next) {
            return false;
        }
        next = field.End();
    }
    return next == kSize;
}
static_assert(IsPacked(), "the order's fields must follow each other without gaps up to 1,554 bytes");

}  // namespace SIBLoadLayout
