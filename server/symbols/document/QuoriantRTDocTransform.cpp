// The quote path inside the document: feed records become fields of the collected symbols'
// quote records, rescaled, derived, filtered and published to the changed-records array.
#include "server/symbols/document/QuoriantRTDoc.h"

#include "framework/afx/Archive.h"
#include "server/feed/records/PriceScaling.h"
#include "server/feed/records/VendorData.h"
#include "server/symbols/document/RequestKey.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using R = CTradeDataRecordDword;

constexpr std::uint32_t kPriceBits =
    R::askBit | R::bidBit | R::tradePriceBit | R::openBit | R::highBit | R::lowBit | R::changeBit | R::previousCloseBit;
constexpr std::size_t kFilterSymbolSize = 256;
constexpr std::size_t kFilterMaskOffset = 344;
static_assert(kFilterMaskOffset + 4 == CQuoriantRTDoc::kFilterRecordSize, "the filter record is 348 bytes");
static_assert(8 + kFilterSymbolSize == 264, "prices follow the 256-byte symbol");

bool Has(const R& quote, std::uint32_t bit)
{
    return (quote.m_fieldMask & bit) != 0;
}

void Clear(R& quote, std::uint32_t bits)
{
    quote.m_fieldMask &= ~bits;
}

std::uint32_t CutToSize(double size)
{
    if (!(size > 0.0)) {
        return 0;
    }
    if (size >= 4294967295.0) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(size);
}

// mantissa * factor when the product stays a signed 32-bit number.
bool Scale(std::int32_t mantissa, std::uint32_t factor, std::int32_t& out)
{
    const std::int64_t product = static_cast<std::int64_t>(mantissa) * factor;
    if (product > std::numeric_limits<std::int32_t>::max() || product < std::numeric_limits<std::int32_t>::min()) {
        return false;
    }
    out = static_cast<std::int32_t>(product);
    return true;
}

bool ScaleAll(std::initializer_list<std::int32_t*> prices, std::uint32_t factor)
{
    std::int32_t scaled[8] = {};
    std::size_t i = 0;
    for (std::int32_t* price : prices) {
        if (!Scale(*price, factor, scaled[i++])) {
            return false;
        }
    }
    i = 0;
    for (std::int32_t* price : prices) {
        *price = scaled[i++];
    }
    return true;
}

double Quotient(std::int32_t mantissa, std::uint32_t base)
{
    return base == 0 ? 0.0 : static_cast<double>(mantissa) / static_cast<double>(base);
}

void PutDouble(std::uint8_t* at, double value)
{
    CArchive ar(CArchive::store, at, 8);
    ar << value;
}

void PutWord(std::uint8_t* at, std::uint32_t value)
{
    CArchive ar(CArchive::store, at, 4);
    ar << value;
}

}  // namespace

void CQuoriantRTDoc::ProcessRecordBatch(const CVendorData* records, int count, RecordArray*& out)
{
    const CBatchClock::CBatch batch(m_clock);
    for (int i = 0; records != nullptr && i < count; ++i) {
        if (m_busy == 0) {
            TransformQuotes(&records[i], out);
        }
    }
}

void CQuoriantRTDoc::TransformQuotes(const CVendorData* record, RecordArray*& out)
{
    CBusyScope busy(m_busy);
    const std::size_t firstNew = m_changedRecords.size();
    if (record != nullptr) {
        // Nothing in a transformation adds or releases entries, so the index's list stands.
        for (const CCollectionIndex::Entry entry : m_collectionIndex.WithKey(BuildRequestKey(*record))) {
            for (CSymbolConfig& config : entry->symbols) {
                TransformForEntry(*record, *entry, config);
            }
        }
    }
    RunEngineOver(firstNew);
    out = m_changedRecords.empty() ? nullptr : &m_changedRecords;
}

void CQuoriantRTDoc::RunEngineOver(std::size_t firstNew)
{
    // Only this record's updates: earlier ones already reached the composites.
    if (m_changedRecords.size() <= firstNew) {
        return;
    }
    const RecordArray fresh(m_changedRecords.begin() + static_cast<std::ptrdiff_t>(firstNew), m_changedRecords.end());
    if (m_formulaEngine.ProcessQuotes(fresh, [this](const std::string& name) { return GetQuoteByName(name); })) {
        RecordArray& composites = m_formulaEngine.GetRecords();
        m_changedRecords.insert(m_changedRecords.end(), composites.begin(), composites.end());
        composites.clear();
    }
}

void CQuoriantRTDoc::TransformForEntry(const CVendorData& record, CExecutingRealTimeRequest& entry,
                                       CSymbolConfig& config)
{
    if (DetailedTraceOn()) {
        WriteToLog("", "Symbol (TS//MS) found: " + config.tsSymbol);
    }
    if (config.schedule.scheduleEnabled != 0 && !InSchedule(config)) {
        return;
    }
    CTradeDataRecordDword* quote = entry.FindQuote(config.tsSymbol);
    if (quote == nullptr) {
        return;
    }
    const std::uint32_t previousSessionVolume = quote->m_sessionVolume;
    quote->m_time = m_clock.Utc();
    quote->m_fieldMask = 0;
    quote->m_secondMask = 0;
    ApplyFields(record, config, *quote);
    if (quote->m_fieldMask == 0) {
        return;
    }
    KeepStoredValuesVisible(*quote);
    MergeBases(*quote);
    CalculateTradePrice(config, *quote);
    CalculateTradeVolume(config, *quote, previousSessionVolume);
    ApplyOmitRules(config, *quote);
    if (quote->m_fieldMask == 0) {
        return;
    }
    if (config.useDataFilter != 0 && !CallFilterDll(*quote, &config.dataFilter)) {
        return;
    }
    quote->m_symbolKind = static_cast<std::uint8_t>(config.symbolKind & 0xFF);
    m_changedRecords.push_back(*quote);
    ++config.quoteCount;
}

bool CQuoriantRTDoc::InSchedule(CSymbolConfig& config)
{
    if (DetailedTraceOn()) {
        WriteToLog("", "Symbol has schedule.");
    }
    const COleDateTime now = m_clock.Local();
    SScheduleInfo& schedule = config.schedule;
    bool inside = false;
    if (now.IsValid()) {
        // The weekday flags are the rule's; SScheduleInfo keeps them in its base.
        const int day = now.GetDayOfWeek();
        const std::uint32_t flags[] = {schedule.sunday,   schedule.monday, schedule.tuesday, schedule.wednesday,
                                       schedule.thursday, schedule.friday, schedule.saturday};
        if (day >= 1 && day <= 7 && flags[day - 1] != 0) {
            for (COleDateTime* end : {&schedule.fromTime, &schedule.toTime}) {
                COleDateTime onToday;
                if (!end->IsValid() || onToday.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(),
                                                           end->GetHour(), end->GetMinute(), end->GetSecond()) != 0) {
                    onToday.SetStatus(COleDateTime::invalid);
                }
                *end = onToday;
            }
            inside = schedule.fromTime.IsValid() && schedule.toTime.IsValid() && schedule.fromTime <= now &&
                     now <= schedule.toTime;
        }
    }
    if (!inside && DetailedTraceOn()) {
        WriteToLog("", "The quote is out of schedule.");
    }
    return inside;
}

void CQuoriantRTDoc::ApplyFields(const CVendorData& record, CSymbolConfig& config, CTradeDataRecordDword& quote)
{
    for (const CVendorField& field : record.m_fields) {
        std::uint32_t bit = 0;
        if (!config.collectionTemplate.GetTsField(field.m_kind, bit)) {
            continue;
        }
        ApplyField(config, quote, bit, field.m_size, field.m_value);
    }
}

void CQuoriantRTDoc::ApplyField(const CSymbolConfig& c, CTradeDataRecordDword& quote, std::uint32_t bit,
                                std::uint32_t size, double price)
{
    const bool replacing = c.multiplyPrice != 0 || c.dividePrice != 0 || c.divideByPrice != 0;
    if (!replacing || (bit & kPriceBits) == 0) {
        SetQuoteField(quote, bit, size, price);
        return;
    }
    bool applied = false;
    double newPrice = price;
    double newSize = size;
    if (c.multiplyPrice != 0) {
        newPrice = price * c.multiplyValue;
        newSize = size * c.multiplyValue;
        applied = true;
    }
    if (c.dividePrice != 0 && c.divideValue != 0.0) {
        newPrice = price / c.divideValue;
        newSize = size / c.divideValue;
        applied = true;
    }
    if (c.divideByPrice != 0 && price != 0.0 && size != 0) {
        newPrice = c.divideByValue / price;
        newSize = c.divideByValue / size;
        applied = true;
    }
    if (applied) {
        SetQuoteField(quote, bit, CutToSize(newSize), newPrice);
    }
}

void CQuoriantRTDoc::SetQuoteField(CTradeDataRecordDword& quote, std::uint32_t bit, std::uint32_t size, double price)
{
    std::int32_t m = 0;
    std::uint32_t d = 0;
    // A price that is not a number or does not fit a 32-bit mantissa is dropped.
    if (!Double2Dword(&price, &m, &d, bit == R::changeBit ? 4 : 5)) {
        return;
    }
    if (m == 0 && Has(quote, bit)) {
        Clear(quote, bit);
        return;
    }
    switch (bit) {
    case R::askSizeBit: quote.m_askSize = size; break;
    case R::bidSizeBit: quote.m_bidSize = size; break;
    case R::sessionVolumeBit: quote.m_sessionVolume = size; break;
    case R::tradeVolumeBit: quote.m_tradeVolume = size; break;
    case R::changeBit:
        quote.RescaleBase(m, d, false);
        quote.m_change = m;
        break;
    case R::previousCloseBit:
    case R::openBit:
    case R::lowBit:
    case R::highBit: {
        quote.RescaleBase(m, d, false);
        if (quote.m_tradeBase == 0) {
            quote.m_tradeBase = d;
        }
        std::int32_t& field = bit == R::previousCloseBit ? quote.m_previousClose
                              : bit == R::openBit        ? quote.m_open
                              : bit == R::lowBit         ? quote.m_low
                                                         : quote.m_high;
        field = m;
        break;
    }
    case R::askBit:
    case R::bidBit:
        if (m == 0) {
            return;
        }
        quote.RescaleBase(m, d, true);
        (bit == R::askBit ? quote.m_ask : quote.m_bid) = m;
        quote.m_askBidBase = d;
        break;
    case R::tradePriceBit:
        if (m == 0) {
            return;
        }
        quote.RescaleBase(m, d, false);
        quote.m_tradePrice = m;
        quote.m_tradeBase = d;
        break;
    default: return;
    }
    quote.m_fieldMask |= bit;
}

void CQuoriantRTDoc::KeepStoredValuesVisible(CTradeDataRecordDword& q)
{
    const std::pair<std::int32_t, std::uint32_t> stored[] = {
        {q.m_open, R::openBit}, {q.m_high, R::highBit}, {q.m_low, R::lowBit}, {q.m_change, R::changeBit},
        {q.m_previousClose, R::previousCloseBit}};
    for (const auto& [value, bit] : stored) {
        if (value != 0) {
            q.m_fieldMask |= bit;
        }
    }
}

void CQuoriantRTDoc::MergeBases(CTradeDataRecordDword& q)
{
    // Only two set, different bases are merged: a base of 0 has nothing on it, and merging
    // with it would multiply the other side's prices by zero. Bases are powers of ten, so
    // the finer one is a whole multiple of the coarser. A merge that would overflow a
    // mantissa is left undone; the two bases stay correct on their own.
    const std::uint32_t trade = q.m_tradeBase;
    const std::uint32_t askBid = q.m_askBidBase;
    if (trade == 0 || askBid == 0 || trade == askBid) {
        return;
    }
    if (trade < askBid) {
        if (ScaleAll({&q.m_change, &q.m_sparePrice, &q.m_high, &q.m_low, &q.m_open, &q.m_previousClose,
                      &q.m_tradePrice},
                     askBid / trade)) {
            q.m_tradeBase = askBid;
        }
    } else if (ScaleAll({&q.m_ask, &q.m_bid}, trade / askBid)) {
        q.m_askBidBase = trade;
    }
}

void CQuoriantRTDoc::CalculateTradePrice(const CSymbolConfig& c, CTradeDataRecordDword& q)
{
    if (c.calcTradePrice == 0) {
        return;
    }
    Clear(q, R::tradePriceBit);
    if (!Has(q, R::askBit) && !Has(q, R::bidBit)) {
        Clear(q, R::tradeVolumeBit);
        return;
    }
    const double ask = static_cast<std::uint32_t>(q.m_ask);
    const double bid = static_cast<std::uint32_t>(q.m_bid);
    double mantissa = 0.0;
    if (c.tradePriceSource == 0 && Has(q, R::askBit)) {
        mantissa = ask;
    } else if (c.tradePriceSource == 1 && Has(q, R::bidBit)) {
        mantissa = bid;
    } else if (c.tradePriceSource == 2 && q.m_ask != 0 && q.m_bid != 0) {
        mantissa = (ask + bid) * 0.5;
    }
    const double value = q.m_askBidBase == 0 ? 0.0 : mantissa / q.m_askBidBase;
    if (value != 0.0) {
        SetQuoteField(q, R::tradePriceBit, 0, value);
    }
}

void CQuoriantRTDoc::CalculateTradeVolume(const CSymbolConfig& c, CTradeDataRecordDword& q,
                                          std::uint32_t previousSessionVolume)
{
    if (c.calcTradeVolume == 0 || !Has(q, R::tradePriceBit)) {
        return;
    }
    std::int64_t volume = 0;
    switch (c.tradeVolumeSource) {
    case 0:
        if (Has(q, R::askSizeBit)) {
            volume = q.m_askSize;
        }
        break;
    case 1:
        if (Has(q, R::bidSizeBit)) {
            volume = q.m_bidSize;
        }
        break;
    case 2:
        if (Has(q, R::askSizeBit) || Has(q, R::bidSizeBit)) {
            volume = static_cast<std::uint32_t>(q.m_askSize + q.m_bidSize) >> 1;
        }
        break;
    case 3:
        if (Has(q, R::sessionVolumeBit)) {
            Clear(q, R::tradeVolumeBit);
            volume = static_cast<std::int64_t>(q.m_sessionVolume) - previousSessionVolume;
            if (volume < 0) {
                volume = 0;
            }
        }
        break;
    default: break;
    }
    if (volume != 0) {
        // Stored directly: through SetQuoteField a volume without a price would clear the bit
        // when the update already carried a trade size, losing both sizes.
        q.m_tradeVolume = static_cast<std::uint32_t>(volume);
        q.m_fieldMask |= R::tradeVolumeBit;
    }
}

void CQuoriantRTDoc::ApplyOmitRules(const CSymbolConfig& c, CTradeDataRecordDword& q)
{
    if (c.omitZeroSizeAsk != 0 && (q.m_askSize == 0 || !Has(q, R::askSizeBit))) {
        Clear(q, R::askBit | R::askSizeBit);
    }
    if (c.omitZeroSizeBid != 0 && (q.m_bidSize == 0 || !Has(q, R::bidSizeBit))) {
        Clear(q, R::bidBit | R::bidSizeBit);
    }
    if (c.omitZeroVolumeTrade != 0 && (q.m_tradeVolume == 0 || !Has(q, R::tradeVolumeBit))) {
        Clear(q, R::tradePriceBit | R::tradeVolumeBit | R::sessionVolumeBit);
    }
    if (!Has(q, R::tradePriceBit)) {
        Clear(q, R::tradeVolumeBit | R::sessionVolumeBit);
    }
    if (!Has(q, R::askBit)) {
        Clear(q, R::askSizeBit);
    }
    if (!Has(q, R::bidBit)) {
        Clear(q, R::bidSizeBit);
    }
}

std::array<std::uint8_t, CQuoriantRTDoc::kFilterRecordSize> CQuoriantRTDoc::BuildFilterRecord(
    const CTradeDataRecordDword& q)
{
    std::array<std::uint8_t, kFilterRecordSize> block{};
    std::uint8_t* b = block.data();
    PutDouble(b + 0, q.m_time.m_dt);
    // Symbols longer than the field are cut so the terminator always fits.
    std::memcpy(b + 8, q.m_symbol.data(), std::min(q.m_symbol.size(), kFilterSymbolSize - 1));
    PutDouble(b + 264, Quotient(q.m_tradePrice, q.m_tradeBase));
    PutDouble(b + 272, Quotient(q.m_ask, q.m_askBidBase));
    PutDouble(b + 280, Quotient(q.m_bid, q.m_askBidBase));
    PutDouble(b + 288, Quotient(q.m_open, q.m_tradeBase));
    PutDouble(b + 296, Quotient(q.m_high, q.m_tradeBase));
    PutDouble(b + 304, Quotient(q.m_low, q.m_tradeBase));
    PutDouble(b + 312, Quotient(q.m_previousClose, q.m_tradeBase));
    PutDouble(b + 320, Quotient(q.m_change, q.m_tradeBase));
    PutWord(b + 328, q.m_tradeVolume);
    PutWord(b + 332, q.m_sessionVolume);
    PutWord(b + 336, q.m_askSize);
    PutWord(b + 340, q.m_bidSize);
    PutWord(b + kFilterMaskOffset, q.m_fieldMask);
    return block;
}

bool CQuoriantRTDoc::CallFilterDll(CTradeDataRecordDword& quote, const CDataDll* library)
{
    const bool detailed = DetailedTraceOn();
    if (detailed) {
        WriteToLog("", "Entering to Data filter DLL call.");
    }
    std::array<std::uint8_t, kFilterRecordSize> record = BuildFilterRecord(quote);
    bool keep = true;
    if (library != nullptr && library->pfnDoFilter != nullptr && library->hModule != nullptr) {
        if (detailed) {
            WriteToLog("", "Calling dll.");
        }
        const std::optional<std::int32_t> result = m_services.callFilter(library->pfnDoFilter, record.data());
        if (result) {
            keep = *result != 0;
        } else if (detailed) {
            WriteToLog("", "DLL call exception.");
        }
    }
    if (detailed) {
        WriteToLog("", keep ? "DLL returned TRUE." : "DLL returned FALSE.");
    }
    return keep;
}
