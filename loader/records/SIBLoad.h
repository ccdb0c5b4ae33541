#pragma once

#include "framework/afx/OleDateTime.h"
#include "loader/records/SIBLoadLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// One download order: what to fetch for one symbol, over which span, and how to export it.
// The server builds it and sends its 1,554-byte form; the loader reads that form back with
// FromBytes, which refuses anything it could not safely work with.
class SIBLoad {
public:
    static constexpr std::size_t kSize = SIBLoadLayout::kSize;

    // Data-type bits of m_dataTypes.
    static constexpr std::uint32_t kTicks = 1;
    static constexpr std::uint32_t kOneMinute = 2;
    static constexpr std::uint32_t kFiveMinutes = 4;
    static constexpr std::uint32_t kDaily = 8;
    static constexpr std::uint32_t kAllTypes = kTicks | kOneMinute | kFiveMinutes | kDaily;

    // Export modes.
    static constexpr std::uint32_t kDirectOutput = 0;
    static constexpr std::uint32_t kTextFile = 2;
    static constexpr std::uint32_t kTextAndDirect = 3;

    // Text layouts.
    static constexpr std::uint32_t kHeaderLayout = 0;
    static constexpr std::uint32_t kSeparatorLayout = 1;

    static constexpr std::uint32_t kMaxDecimals = 10;
    // A days-back order reaching further than this is refused: no broker keeps such history,
    // and the span would leave the range of dates.
    static constexpr std::uint32_t kMaxDaysBack = 36500;
    // A price factor in use must be positive and lie within these magnitudes: beyond them a
    // broker's price turns into an infinite or vanishing number in the export, and a factor of 0
    // or below makes prices of nothing, or turns the bar upside down (its high below its low).
    static constexpr double kMaxPriceFactor = 1e9;
    static constexpr double kMinPriceFactor = 1e-9;

    // The defaults, with the range ending at `now` and starting 5 days earlier.
    explicit SIBLoad(const COleDateTime& now);
    // The defaults with the local clock.
    SIBLoad();
    virtual ~SIBLoad() = default;
    SIBLoad(const SIBLoad&) = default;
    SIBLoad& operator=(const SIBLoad&) = default;

    // The raw form. Every text is cut to its field's width minus one, so it stays terminated.
    std::array<std::uint8_t, kSize> ToBytes() const;

    // Reads a raw order. False, with the reason in `why`, for anything but exactly kSize bytes,
    // a text that runs to the end of its field, an export mode, range type, data-type mask or
    // text layout (of a text export) the loader does not know, dates and factors that are no
    // numbers, or a factor in use outside kMinPriceFactor..kMaxPriceFactor (0 and negative ones
    // too); `out` is then unchanged.
    // The number of decimals is clamped to 0..kMaxDecimals.
    static bool FromBytes(const void* data, std::size_t size, SIBLoad& out, std::string& why);

    std::uint32_t m_useRTH = 0;
    std::uint32_t m_rangeType = 0;  // 0 days back, 1 date range
    COleDateTime m_firstDate;
    COleDateTime m_lastDate;
    std::uint32_t m_forceTrades = 0;
    std::uint32_t m_multiplyPrices = 0;
    std::uint32_t m_dividePrices = 0;
    std::uint32_t m_invertPrices = 0;
    double m_multiplier = 1.0;
    double m_divisor = 1.0;
    double m_numerator = 1.0;
    std::uint32_t m_convertZone = 0;
    std::uint32_t m_addTimeOffset = 0;
    std::int32_t m_timeOffset = 0;
    std::uint32_t m_textLayout = kSeparatorLayout;
    std::string m_timeZone;
    std::string m_separator;
    std::uint32_t m_decimals = 5;
    std::uint32_t m_exportMode = kDirectOutput;
    std::uint32_t m_dataTypes = kAllTypes;
    std::uint32_t m_daysBack = 1;
    std::string m_dataKind = "TRADES";
    std::string m_symbolName;
    double m_strike = 0.0;
    std::string m_contractSymbol;
    std::string m_exchange;
    std::string m_expiry;
    std::string m_secType;
    std::string m_right;
    std::string m_currency;
    std::string m_localSymbol;
    std::string m_multiplierText;

private:
    // Reads every field of a raw form whose size is already checked; false when a text is not
    // terminated inside its field.
    bool ReadFields(const std::uint8_t* bytes, std::string& why);
    // The checks of values FromBytes makes after reading.
    bool CheckValues(std::string& why) const;
};
