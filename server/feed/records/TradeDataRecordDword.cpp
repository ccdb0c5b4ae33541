#include "server/feed/records/TradeDataRecordDword.h"

#include "framework/afx/Archive.h"
#include "server/feed/records/PriceScaling.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPriceDecimals = 5;
// Integer parts that fit in 32 bits lie strictly between these.
constexpr double kBelowInt32 = -2147483649.0;
constexpr double kAboveInt32 = 2147483648.0;
// A size or volume beyond this does not fit its 32-bit field.
constexpr double kAboveUInt32 = 4294967296.0;
// Below this a value prints as zero at five decimals.
constexpr double kPrintsAsZero = 0.000005;

static_assert(CTradeDataRecordDword::kFixedArchiveSize == 16 * 4 + 1 + 4 + 4 + 12 + 2 * 4 + 4 * 4);
static_assert(CTradeDataRecordDword::kReservedArchiveSize ==
              CTradeDataRecordDword::kFixedArchiveSize + 1 + CTradeDataRecordDword::kReservedSymbolLength);

bool IsSizeBit(std::uint32_t bit)
{
    using R = CTradeDataRecordDword;
    return bit == R::askSizeBit || bit == R::bidSizeBit || bit == R::sessionVolumeBit || bit == R::tradeVolumeBit;
}

bool FitsInt32(std::int64_t value)
{
    return value >= INT32_MIN && value <= INT32_MAX;
}

std::uint32_t PowerOfTen(int exponent)
{
    std::uint32_t result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= 10;
    }
    return result;
}

}  // namespace

COleDateTime CTradeDataRecordDword::InvalidTime()
{
    COleDateTime time;
    time.SetStatus(COleDateTime::invalid);
    return time;
}

CTradeDataRecordDword& CTradeDataRecordDword::operator=(const CTradeDataRecordDword& other)
{
    if (this == &other) {
        return *this;
    }
    m_symbol = other.m_symbol;
    m_tradePrice = other.m_tradePrice;
    m_ask = other.m_ask;
    m_bid = other.m_bid;
    m_open = other.m_open;
    m_high = other.m_high;
    m_low = other.m_low;
    m_sparePrice = other.m_sparePrice;
    m_previousClose = other.m_previousClose;
    m_change = other.m_change;
    m_tradeVolume = other.m_tradeVolume;
    m_sessionVolume = other.m_sessionVolume;
    m_spareSize = other.m_spareSize;
    m_askSize = other.m_askSize;
    m_bidSize = other.m_bidSize;
    m_tradeBase = other.m_tradeBase;
    m_askBidBase = other.m_askBidBase;
    m_symbolKind = other.m_symbolKind;
    m_fieldMask = other.m_fieldMask;
    m_secondMask = other.m_secondMask;
    m_time = other.m_time;
    m_orderId = other.m_orderId;
    m_spareWord = other.m_spareWord;
    std::copy(std::begin(other.m_reserved), std::end(other.m_reserved), std::begin(m_reserved));
    return *this;
}

const char* CTradeDataRecordDword::GetFieldName(std::uint32_t maskBit)
{
    switch (maskBit) {
    case askSizeBit: return "Ask size";
    case bidSizeBit: return "Bid size";
    case openInterestBit: return "Open interest";
    case sessionVolumeBit: return "Trade session volume";
    case tradeVolumeBit: return "Trade volume";
    case changeBit: return "Change";
    case previousCloseBit: return "Previous day close";
    case openBit: return "Open";
    case lowBit: return "Low";
    case highBit: return "High";
    case askBit: return "Ask";
    case bidBit: return "Bid";
    case tradePriceBit: return "Trade price";
    default: return "";
    }
}

bool CTradeDataRecordDword::PriceToDword(double value, std::int32_t& mantissa, std::uint32_t& divisor)
{
    mantissa = 0;
    divisor = 0;
    // Only a finite value with a 32-bit integer part is printed: its text has at most 18
    // characters, so the buffer cannot overflow.
    if (!std::isfinite(value) || value <= kBelowInt32 || value >= kAboveInt32) {
        return false;
    }
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.*f", kPriceDecimals, value);
    if (length <= 0 || length >= static_cast<int>(sizeof text)) {
        return false;
    }
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    std::int64_t digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        digits = digits * 10 + (*p - '0');
    }
    // The decimals without their trailing zeros.
    int decimals = 0;
    if (*p == '.') {
        const char* fraction = ++p;
        const char* end = text + length;
        while (end > fraction && end[-1] == '0') {
            --end;
        }
        for (; p < end; ++p, ++decimals) {
            digits = digits * 10 + (*p - '0');
        }
    }
    std::int64_t result = negative ? -digits : digits;
    // Cut the last digits until the mantissa fits.
    while (decimals > 0 && !FitsInt32(result)) {
        result /= 10;
        --decimals;
    }
    if (!FitsInt32(result)) {
        return false;
    }
    mantissa = static_cast<std::int32_t>(result);
    divisor = result == 0 ? 1 : PowerOfTen(decimals);
    return true;
}

void CTradeDataRecordDword::RescaleBase(std::int32_t& value, std::uint32_t& base, bool askBid)
{
    std::uint32_t& recordBase = askBid ? m_askBidBase : m_tradeBase;
    if (base == recordBase || base == 0 || recordBase == 0) {
        return;
    }
    std::int32_t* askBidPrices[] = {&m_ask, &m_bid};
    std::int32_t* tradePrices[] = {&m_tradePrice, &m_open,          &m_high,  &m_low,
                                   &m_sparePrice, &m_previousClose, &m_change};
    std::int32_t* const* first = askBid ? std::begin(askBidPrices) : std::begin(tradePrices);
    std::int32_t* const* last = askBid ? std::end(askBidPrices) : std::end(tradePrices);

    const std::uint32_t coarser = std::min(base, recordBase);
    std::uint32_t common = std::max(base, recordBase);
    auto allFit = [&](std::uint32_t candidate) {
        return FitsOnDivisor(value, base, candidate) &&
               std::all_of(first, last, [&](const std::int32_t* price) {
                   return FitsOnDivisor(*price, recordBase, candidate);
               });
    };
    while (common > coarser && !allFit(common)) {
        common /= 10;
    }
    value = MoveToDivisor(value, base, common);
    base = common;
    for (auto it = first; it != last; ++it) {
        **it = MoveToDivisor(**it, recordBase, common);
    }
    recordBase = common;
}

void CTradeDataRecordDword::SetFieldByMask(std::uint32_t maskBit, std::uint32_t intValue, double value)
{
    std::int32_t mantissa = 0;
    std::uint32_t divisor = 0;
    if (IsSizeBit(maskBit)) {
        // Sizes are stored from intValue; the value only says whether the size is zero.
        if (!std::isfinite(value) || value <= -1.0 || value >= kAboveUInt32) {
            return;
        }
        mantissa = std::fabs(value) < kPrintsAsZero ? 0 : 1;
    } else if (!PriceToDword(value, mantissa, divisor)) {
        return;
    }
    if (mantissa == 0 && (m_fieldMask & maskBit) != 0) {
        m_fieldMask &= ~maskBit;
        return;
    }
    StoreField(maskBit, intValue, mantissa, divisor);
}

void CTradeDataRecordDword::StoreField(std::uint32_t maskBit, std::uint32_t intValue, std::int32_t mantissa,
                                       std::uint32_t divisor)
{
    switch (maskBit) {
    case askSizeBit: m_askSize = intValue; break;
    case bidSizeBit: m_bidSize = intValue; break;
    case sessionVolumeBit: m_sessionVolume = intValue; break;
    case tradeVolumeBit: m_tradeVolume = intValue; break;
    case changeBit:
        // The change does not set the trade base.
        RescaleBase(mantissa, divisor, false);
        m_change = mantissa;
        break;
    case previousCloseBit:
    case openBit:
    case lowBit:
    case highBit: {
        RescaleBase(mantissa, divisor, false);
        if (m_tradeBase == 0) {
            m_tradeBase = divisor;
        }
        std::int32_t& field = maskBit == previousCloseBit ? m_previousClose
                              : maskBit == openBit        ? m_open
                              : maskBit == lowBit         ? m_low
                                                          : m_high;
        field = mantissa;
        break;
    }
    case askBit:
    case bidBit:
        if (mantissa == 0) {
            return;
        }
        RescaleBase(mantissa, divisor, true);
        (maskBit == askBit ? m_ask : m_bid) = mantissa;
        m_askBidBase = divisor;
        break;
    case tradePriceBit:
        if (mantissa == 0) {
            return;
        }
        RescaleBase(mantissa, divisor, false);
        m_tradePrice = mantissa;
        m_tradeBase = divisor;
        break;
    default: return;
    }
    m_fieldMask |= maskBit;
}

std::uint32_t CTradeDataRecordDword::GetArchiveSize() const
{
    std::uint32_t size = kReservedArchiveSize;
    for (const CRuvRealTimeRequest& request : m_attachedRequests) {
        size += 4 + request.GetArchiveSize();
    }
    return size;
}

void CTradeDataRecordDword::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_symbol << m_tradePrice << m_ask << m_bid << m_open << m_high << m_low << m_sparePrice
           << m_previousClose << m_change << m_tradeVolume << m_sessionVolume << m_spareSize << m_askSize
           << m_bidSize << m_tradeBase << m_askBidBase << m_symbolKind << m_fieldMask << m_secondMask << m_time
           << m_orderId << m_spareWord;
        for (std::uint32_t word : m_reserved) {
            ar << word;
        }
    } else {
        ar >> m_symbol >> m_tradePrice >> m_ask >> m_bid >> m_open >> m_high >> m_low >> m_sparePrice >>
            m_previousClose >> m_change >> m_tradeVolume >> m_sessionVolume >> m_spareSize >> m_askSize >>
            m_bidSize >> m_tradeBase >> m_askBidBase >> m_symbolKind >> m_fieldMask >> m_secondMask >> m_time >>
            m_orderId >> m_spareWord;
        for (std::uint32_t& word : m_reserved) {
            ar >> word;
        }
    }
}
