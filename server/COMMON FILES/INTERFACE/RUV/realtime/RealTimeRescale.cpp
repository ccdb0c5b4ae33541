#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeRescale.h"

#include "server/feed/records/TradeDataRecordDword.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr std::uint32_t kClientBase = 100000;

// Divides each mantissa by base / kClientBase (truncating towards zero) when the base is finer.
void Rescale(std::uint32_t& base, std::initializer_list<std::int32_t*> mantissas)
{
    if (base <= kClientBase) {
        return;
    }
    const std::int64_t divisor = base / kClientBase;
    for (std::int32_t* mantissa : mantissas) {
        *mantissa = static_cast<std::int32_t>(*mantissa / divisor);
    }
    base = kClientBase;
}

}  // namespace

void RescaleToClientBases(CTradeDataRecordDword& record)
{
    Rescale(record.m_tradeBase, {&record.m_tradePrice, &record.m_open, &record.m_high, &record.m_low,
                                 &record.m_previousClose, &record.m_change});
    Rescale(record.m_askBidBase, {&record.m_ask, &record.m_bid});
}
