#include "loader/records/SIBLoad.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

using SIBLoadLayout::Field;

std::uint64_t ReadLittle(const std::uint8_t* bytes, const Field& field)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < field.width; ++i) {
        value |= static_cast<std::uint64_t>(bytes[field.offset + i]) << (8 * i);
    }
    return value;
}

void WriteLittle(std::uint8_t* bytes, const Field& field, std::uint64_t value)
{
    for (std::size_t i = 0; i < field.width; ++i) {
        bytes[field.offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t ReadU32(const std::uint8_t* bytes, const Field& field)
{
    static_assert(sizeof(std::uint32_t) == 4);
    return static_cast<std::uint32_t>(ReadLittle(bytes, field));
}

double ReadDouble(const std::uint8_t* bytes, const Field& field)
{
    return std::bit_cast<double>(ReadLittle(bytes, field));
}

// False when the field holds no terminating zero.
bool ReadText(const std::uint8_t* bytes, const Field& field, std::string& text)
{
    const auto* begin = reinterpret_cast<const char*>(bytes + field.offset);
    const void* zero = std::memchr(begin, 0, field.width);
    if (zero == nullptr) {
        return false;
    }
    text.assign(begin, static_cast<const char*>(zero));
    return true;
}

void WriteU32(std::uint8_t* bytes, const Field& field, std::uint32_t value) { WriteLittle(bytes, field, value); }

void WriteDouble(std::uint8_t* bytes, const Field& field, double value)
{
    WriteLittle(bytes, field, std::bit_cast<std::uint64_t>(value));
}

// The rest of the field stays zero (the buffer starts zeroed).
void WriteText(std::uint8_t* bytes, const Field& field, const std::string& text)
{
    const std::size_t length = text.size() < field.width ? text.size() : field.width - 1;
    std::memcpy(bytes + field.offset, text.data(), length);
}

bool IsPositiveFactor(std::uint32_t used, double factor) { return used == 0 || factor > 0.0; }

bool IsUsableFactor(std::uint32_t used, double factor)
{
    return used == 0 || (factor >= SIBLoad::kMinPriceFactor && factor <= SIBLoad::kMaxPriceFactor);
}

bool IsUsableDate(double days)
{
    return std::isfinite(days) && days >= COleDateTime::kMinDate && days <= COleDateTime::kMaxDate;
}

}  // namespace

SIBLoad::SIBLoad(const COleDateTime& now) : m_firstDate(now - COleDateTimeSpan(5.0)), m_lastDate(now) {}

SIBLoad::SIBLoad() : SIBLoad(COleDateTime::Now()) {}

std::array<std::uint8_t, SIBLoad::kSize> SIBLoad::ToBytes() const
{
    namespace L = SIBLoadLayout;
    std::array<std::uint8_t, kSize> raw{};
    std::uint8_t* b = raw.data();
    WriteU32(b, L::kUseRTH, m_useRTH);
    WriteU32(b, L::kRangeType, m_rangeType);
    WriteDouble(b, L::kFirstDate, m_firstDate.m_dt);
    WriteDouble(b, L::kLastDate, m_lastDate.m_dt);
    WriteU32(b, L::kForceTrades, m_forceTrades);
    WriteU32(b, L::kMultiplyPrices, m_multiplyPrices);
    WriteU32(b, L::kDividePrices, m_dividePrices);
    WriteU32(b, L::kInvertPrices, m_invertPrices);
    WriteDouble(b, L::kMultiplier, m_multiplier);
    WriteDouble(b, L::kDivisor, m_divisor);
    WriteDouble(b, L::kNumerator, m_numerator);
    WriteU32(b, L::kConvertZone, m_convertZone);
    WriteU32(b, L::kAddTimeOffset, m_addTimeOffset);
    WriteU32(b, L::kTimeOffset, static_cast<std::uint32_t>(m_timeOffset));
    WriteU32(b, L::kTextLayout, m_textLayout);
    WriteText(b, L::kTimeZone, m_timeZone);
    WriteText(b, L::kSeparator, m_separator);
    WriteU32(b, L::kDecimals, m_decimals);
    WriteU32(b, L::kExportMode, m_exportMode);
    WriteU32(b, L::kDataTypes, m_dataTypes);
    WriteU32(b, L::kDaysBack, m_daysBack);
    WriteText(b, L::kDataKind, m_dataKind);
    WriteText(b, L::kSymbolName, m_symbolName);
    WriteDouble(b, L::kStrike, m_strike);
    WriteText(b, L::kContractSymbol, m_contractSymbol);
    WriteText(b, L::kExchange, m_exchange);
    WriteText(b, L::kExpiry, m_expiry);
    WriteText(b, L::kSecType, m_secType);
    WriteText(b, L::kRight, m_right);
    WriteText(b, L::kCurrency, m_currency);
    WriteText(b, L::kLocalSymbol, m_localSymbol);
    WriteText(b, L::kMultiplierText, m_multiplierText);
    return raw;
}

bool SIBLoad::FromBytes(const void* data, std::size_t size, SIBLoad& out, std::string& why)
{
    if (data == nullptr || size != kSize) {
        why = "the order has " + std::to_string(data == nullptr ? 0 : size) + " bytes, not " + std::to_string(kSize);
        return false;
    }
    SIBLoad order(COleDateTime(0.0));
    if (!order.ReadFields(static_cast<const std::uint8_t*>(data), why) || !order.CheckValues(why)) {
        return false;
    }
    if (order.m_decimals > kMaxDecimals) {
        order.m_decimals = kMaxDecimals;
    }
    out = order;
    return true;
}

bool SIBLoad::ReadFields(const std::uint8_t* b, std::string& why)
{
    namespace L = SIBLoadLayout;
    m_useRTH = ReadU32(b, L::kUseRTH);
    m_rangeType = ReadU32(b, L::kRangeType);
    m_firstDate = COleDateTime(ReadDouble(b, L::kFirstDate));
    m_lastDate = COleDateTime(ReadDouble(b, L::kLastDate));
    m_forceTrades = ReadU32(b, L::kForceTrades);
    m_multiplyPrices = ReadU32(b, L::kMultiplyPrices);
    m_dividePrices = ReadU32(b, L::kDividePrices);
    m_invertPrices = ReadU32(b, L::kInvertPrices);
    m_multiplier = ReadDouble(b, L::kMultiplier);
    m_divisor = ReadDouble(b, L::kDivisor);
    m_numerator = ReadDouble(b, L::kNumerator);
    m_convertZone = ReadU32(b, L::kConvertZone);
    m_addTimeOffset = ReadU32(b, L::kAddTimeOffset);
    m_timeOffset = static_cast<std::int32_t>(ReadU32(b, L::kTimeOffset));
    m_textLayout = ReadU32(b, L::kTextLayout);
    m_decimals = ReadU32(b, L::kDecimals);
    m_exportMode = ReadU32(b, L::kExportMode);
    m_dataTypes = ReadU32(b, L::kDataTypes);
    m_daysBack = ReadU32(b, L::kDaysBack);
    m_strike = ReadDouble(b, L::kStrike);

    const struct {
        const Field& field;
        std::string& text;
        const char* name;
    } texts[] = {
        {L::kTimeZone, m_timeZone, "time zone"},          {L::kSeparator, m_separator, "separator"},
        {L::kDataKind, m_dataKind, "data kind"},          {L::kSymbolName, m_symbolName, "symbol name"},
        {L::kContractSymbol, m_contractSymbol, "symbol"}, {L::kExchange, m_exchange, "exchange"},
        {L::kExpiry, m_expiry, "expiry"},                 {L::kSecType, m_secType, "security type"},
        {L::kRight, m_right, "right"},                    {L::kCurrency, m_currency, "currency"},
        {L::kLocalSymbol, m_localSymbol, "local symbol"}, {L::kMultiplierText, m_multiplierText, "multiplier"},
    };
    for (const auto& t : texts) {
        if (!ReadText(b, t.field, t.text)) {
            why = std::string("the ") + t.name + " text is not terminated";
            return false;
        }
    }
    return true;
}

bool SIBLoad::CheckValues(std::string& why) const
{
    if (m_exportMode != kDirectOutput && m_exportMode != kTextFile && m_exportMode != kTextAndDirect) {
        why = "unknown export mode " + std::to_string(m_exportMode);
    } else if (m_dataTypes == 0 || (m_dataTypes & ~kAllTypes) != 0) {
        why = "unknown data types " + std::to_string(m_dataTypes);
    } else if (m_rangeType > 1) {
        why = "unknown range type " + std::to_string(m_rangeType);
    } else if (m_rangeType == 0 && m_daysBack > kMaxDaysBack) {
        why = "days back " + std::to_string(m_daysBack) + " out of range";
    } else if (!IsUsableDate(m_firstDate.m_dt) || !IsUsableDate(m_lastDate.m_dt)) {
        why = "the date range holds no valid dates";
    } else if (!std::isfinite(m_multiplier) || !std::isfinite(m_divisor) || !std::isfinite(m_numerator) ||
               !std::isfinite(m_strike)) {
        why = "a price factor or the strike is not a number";
    } else if (!IsPositiveFactor(m_multiplyPrices, m_multiplier) || !IsPositiveFactor(m_dividePrices, m_divisor) ||
               !IsPositiveFactor(m_invertPrices, m_numerator)) {
        why = "a price factor is 0 or below";
    } else if (!IsUsableFactor(m_multiplyPrices, m_multiplier) || !IsUsableFactor(m_dividePrices, m_divisor) ||
               !IsUsableFactor(m_invertPrices, m_numerator)) {
        why = "a price factor is out of range";
    } else if (m_exportMode != kDirectOutput && m_textLayout != kHeaderLayout && m_textLayout != kSeparatorLayout) {
        // Such a file would hold no row.
        why = "unknown text layout " + std::to_string(m_textLayout);
    } else {
        return true;
    }
    return false;
}
