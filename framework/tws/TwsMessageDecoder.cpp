#include "framework/tws/TwsMessageDecoder.h"

#include "framework/tws/EWrapper.h"
#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsFieldReader.h"
#include "framework/tws/TwsProtocol.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// The version CONTRACT_DATA would carry once TWS stops sending it (164): every field is there.
constexpr int kContractDataFullVersion = 8;

// The message versions from which optional fields appear.
constexpr int kTickPriceSizeVersion = 2;
constexpr int kTickPriceAttribVersion = 3;
constexpr int kErrMsgIdVersion = 2;
constexpr int kContractDataReqIdVersion = 3;
constexpr int kContractDataMagnifierVersion = 2;
constexpr int kContractDataUnderConIdVersion = 4;
constexpr int kContractDataLongNameVersion = 5;
constexpr int kContractDataHoursVersion = 6;
constexpr int kContractDataSecIdVersion = 7;
constexpr int kContractDataEvVersion = 8;
constexpr int kHistoricalEndDateVersion = 2;
constexpr int kHistoricalBarCountVersion = 3;

int ClampToInt(long long value)
{
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The size kind that belongs to a price kind, or NOT_SET. The delayed kinds (66 to 68) are
// not paired: our programs never ask for delayed data.
TickType SizeKindOf(int priceKind)
{
    switch (priceKind) {
    case BID: return BID_SIZE;
    case ASK: return ASK_SIZE;
    case LAST: return LAST_SIZE;
    default: return NOT_SET;
    }
}

// A count of repeated groups. Nothing is reserved by it: a count larger than the groups that
// follow ends in a short read.
int ReadCount(CTwsFieldReader& reader)
{
    const int count = reader.ReadInt();
    if (count < 0) {
        throw CTwsDecodeError("negative count");
    }
    return count;
}

struct Bar {
    std::string date;
    double open = 0, high = 0, low = 0, close = 0, wap = 0;
    int volume = 0, barCount = -1, hasGaps = 0;
};

}  // namespace

CTwsMessageDecoder::CTwsMessageDecoder(int serverVersion, EWrapper& wrapper)
    : m_serverVersion(serverVersion), m_wrapper(wrapper)
{
}

bool CTwsMessageDecoder::Decode(const std::uint8_t* body, std::size_t size)
{
    CTwsFieldReader reader(body, size, m_serverVersion >= tws::kVersionUnicodeTexts);
    switch (reader.ReadInt()) {
    case tws::TICK_PRICE: TickPrice(reader); return true;
    case tws::TICK_SIZE: TickSize(reader); return true;
    case tws::ERR_MSG: ErrorMessage(reader); return true;
    case tws::NEXT_VALID_ID: NextValidId(reader); return true;
    case tws::MANAGED_ACCTS: ManagedAccounts(reader); return true;
    case tws::CONTRACT_DATA: ContractData(reader); return true;
    case tws::CONTRACT_DATA_END: ContractDataEnd(reader); return true;
    case tws::HISTORICAL_DATA: HistoricalData(reader); return true;
    default: return false;
    }
}

int CTwsMessageDecoder::ReadSize(CTwsFieldReader& reader, bool* hasValue) const
{
    if (m_serverVersion >= tws::kVersionFractionalSizes) {
        return ClampToInt(reader.ReadDecimal(hasValue));
    }
    if (hasValue != nullptr) {
        *hasValue = true;
    }
    return reader.ReadInt();
}

void CTwsMessageDecoder::TickPrice(CTwsFieldReader& reader)
{
    const int version = reader.ReadInt();
    const TickerId tickerId = reader.ReadInt();
    const int kind = reader.ReadInt();
    const double price = reader.ReadDouble();
    bool hasSize = false;
    int size = 0;
    if (version >= kTickPriceSizeVersion) {
        size = ReadSize(reader, &hasSize);
    }
    int canAutoExecute = 0;
    if (version >= kTickPriceAttribVersion) {
        // Before 109 the field is canAutoExecute itself; from then on a mask whose bit 0 it is.
        canAutoExecute = reader.ReadInt() & 1;
    }
    m_wrapper.tickPrice(tickerId, static_cast<TickType>(kind), price, canAutoExecute);
    // An empty (unset) size is no size: the price waits for its size tick as in version 1.
    const TickType sizeKind = SizeKindOf(kind);
    if (hasSize && sizeKind != NOT_SET) {
        m_wrapper.tickSize(tickerId, sizeKind, size);
    }
}

void CTwsMessageDecoder::TickSize(CTwsFieldReader& reader)
{
    reader.ReadInt();  // version
    const TickerId tickerId = reader.ReadInt();
    const int kind = reader.ReadInt();
    const int size = ReadSize(reader);
    m_wrapper.tickSize(tickerId, static_cast<TickType>(kind), size);
}

void CTwsMessageDecoder::ErrorMessage(CTwsFieldReader& reader)
{
    const int version = reader.ReadInt();
    if (version < kErrMsgIdVersion) {
        const std::string text = reader.ReadString();
        m_wrapper.error(tws::NO_VALID_ID, 0, text);
        return;
    }
    const int id = reader.ReadInt();
    const int code = reader.ReadInt();
    const std::string text = reader.ReadString();
    // From 166 an advancedOrderRejectJson field follows; it concerns orders only.
    m_wrapper.error(id, code, text);
}

void CTwsMessageDecoder::NextValidId(CTwsFieldReader& reader)
{
    reader.ReadInt();  // version
    const OrderId orderId = reader.ReadInt();
    m_wrapper.nextValidId(orderId);
}

void CTwsMessageDecoder::ManagedAccounts(CTwsFieldReader& reader)
{
    reader.ReadInt();  // version
    const std::string accounts = reader.ReadString();
    m_wrapper.managedAccounts(accounts);
}

void CTwsMessageDecoder::ContractData(CTwsFieldReader& reader)
{
    int version = kContractDataFullVersion;
    if (m_serverVersion < tws::kVersionSizeRules) {
        version = reader.ReadInt();
    }
    int reqId = -1;
    if (version >= kContractDataReqIdVersion) {
        reqId = reader.ReadInt();
    }
    ContractDetails details;
    Contract& contract = details.contract;
    contract.symbol = reader.ReadString();
    contract.secType = reader.ReadString();
    // "20240621", or with the last trade time and zone: "20240621 16:00:00 US/Eastern".
    const std::string lastTrade = reader.ReadString();
    const std::size_t cut = lastTrade.find_first_of(" -");
    contract.expiry = lastTrade.substr(0, cut);
    if (cut != std::string::npos) {
        const std::string rest = lastTrade.substr(cut + 1);
        details.lastTradeTime = rest.substr(0, rest.find(' '));
    }
    contract.strike = reader.ReadDouble();
    contract.right = reader.ReadString();
    contract.exchange = reader.ReadString();
    contract.currency = reader.ReadString();
    contract.localSymbol = reader.ReadString();
    details.marketName = reader.ReadString();
    contract.tradingClass = reader.ReadString();
    contract.conId = reader.ReadLong();
    details.minTick = reader.ReadDouble();
    if (m_serverVersion >= tws::kVersionMdSizeMultiplier && m_serverVersion < tws::kVersionSizeRules) {
        details.mdSizeMultiplier = reader.ReadInt();
    }
    contract.multiplier = reader.ReadString();
    details.orderTypes = reader.ReadString();
    details.validExchanges = reader.ReadString();
    if (version >= kContractDataMagnifierVersion) {
        details.priceMagnifier = reader.ReadInt();
    }
    if (version >= kContractDataUnderConIdVersion) {
        details.underConId = reader.ReadLong();
    }
    if (version >= kContractDataLongNameVersion) {
        details.longName = reader.ReadString();
        contract.primaryExchange = reader.ReadString();
    }
    if (version >= kContractDataHoursVersion) {
        details.contractMonth = reader.ReadString();
        details.industry = reader.ReadString();
        details.category = reader.ReadString();
        details.subcategory = reader.ReadString();
        details.timeZoneId = reader.ReadString();
        details.tradingHours = reader.ReadString();
        details.liquidHours = reader.ReadString();
    }
    if (version >= kContractDataEvVersion) {
        details.evRule = reader.ReadString();
        details.evMultiplier = reader.ReadDouble();
    }
    if (version >= kContractDataSecIdVersion) {
        const int count = ReadCount(reader);
        for (int i = 0; i < count; ++i) {
            std::string tag = reader.ReadString();
            std::string value = reader.ReadString();
            details.secIdList.emplace_back(std::move(tag), std::move(value));
        }
    }
    if (m_serverVersion >= tws::kVersionAggGroup) {
        details.aggGroup = reader.ReadInt();
    }
    if (m_serverVersion >= tws::kVersionUnderlyingInfo) {
        details.underSymbol = reader.ReadString();
        details.underSecType = reader.ReadString();
    }
    if (m_serverVersion >= tws::kVersionMarketRules) {
        details.marketRuleIds = reader.ReadString();
    }
    if (m_serverVersion >= tws::kVersionRealExpirationDate) {
        details.realExpirationDate = reader.ReadString();
    }
    // What versions 152 to 176 add (stock type, size rules) we take to follow here; we read
    // none of it, so its order does not matter to us.
    m_wrapper.contractDetails(reqId, details);
}

void CTwsMessageDecoder::ContractDataEnd(CTwsFieldReader& reader)
{
    reader.ReadInt();  // version
    const int reqId = reader.ReadInt();
    m_wrapper.contractDetailsEnd(reqId);
}

void CTwsMessageDecoder::HistoricalData(CTwsFieldReader& reader)
{
    const bool versioned = m_serverVersion < tws::kVersionSyntRealtimeBars;
    const int version = versioned ? reader.ReadInt() : INT_MAX;
    const TickerId reqId = reader.ReadInt();
    std::string start;
    std::string end;
    if (version >= kHistoricalEndDateVersion) {
        start = reader.ReadString();
        end = reader.ReadString();
    }
    const int count = ReadCount(reader);
    std::vector<Bar> bars;
    for (int i = 0; i < count; ++i) {
        Bar bar;
        bar.date = reader.ReadString();
        bar.open = reader.ReadDouble();
        bar.high = reader.ReadDouble();
        bar.low = reader.ReadDouble();
        bar.close = reader.ReadDouble();
        if (m_serverVersion >= tws::kVersionFractionalSizes) {
            bar.volume = ClampToInt(reader.ReadDecimal());
        } else {
            bar.volume = ClampToInt(versioned ? reader.ReadInt() : reader.ReadLong());
        }
        bar.wap = reader.ReadDouble();
        if (versioned) {
            const std::string gaps = reader.ReadString();
            bar.hasGaps = (gaps == "true" || gaps == "1") ? 1 : 0;
        }
        if (version >= kHistoricalBarCountVersion) {
            bar.barCount = reader.ReadInt();
        }
        bars.push_back(std::move(bar));
    }
    for (const Bar& bar : bars) {
        m_wrapper.historicalData(reqId, bar.date, bar.open, bar.high, bar.low, bar.close, bar.volume, bar.barCount,
                                 bar.wap, bar.hasGaps);
    }
    // Older TWS libraries marked the end of an answer with this extra bar; our programs look
    // for "finished" in the date.
    m_wrapper.historicalData(reqId, "finished-" + start + "-" + end, -1, -1, -1, -1, -1, -1, -1, 0);
}
