#include "server/COMMON FILES/INTERFACE/RUV/realtime/DodureTradeMessage.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTrace.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"
#include "server/feed/records/PriceScaling.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <cstdio>
#include <string>

using namespace ruv_realtime;

namespace {

using R = CTradeDataRecordDword;

constexpr std::uint8_t kTradeTimeMarker = 0x42;
constexpr std::uint8_t kBlank = 0x20;

// Second, minute, hour, day and month, one byte each (0xFF for a part that cannot be taken),
// then the year (0xFFFF likewise).
void WriteTimeParts(CArchive& ar, const COleDateTime& time)
{
    // The parts are COleDateTime::kError (-1) when the date is not valid.
    const int parts[] = {time.GetSecond(), time.GetMinute(), time.GetHour(), time.GetDay(), time.GetMonth()};
    for (int part : parts) {
        ar << static_cast<std::uint8_t>(part);
    }
    ar << static_cast<std::uint16_t>(time.GetYear());
}

void WriteZeros(CArchive& ar, std::size_t count)
{
    static constexpr std::uint8_t kZeros[16] = {};
    while (count > 0) {
        const std::size_t part = count < sizeof kZeros ? count : sizeof kZeros;
        ar.Write(kZeros, part);
        count -= part;
    }
}

// The change sent: the record's own, else trade price minus previous close (both present),
// which also adds the change bit.
std::int32_t EffectiveChange(const R& record, std::uint32_t& mask)
{
    if (record.m_change != 0) {
        return record.m_change;
    }
    if (record.m_previousClose == 0 || record.m_tradePrice == 0) {
        return 0;
    }
    mask |= R::changeBit;
    // Two's complement difference: the word wraps instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(record.m_tradePrice) -
                                     static_cast<std::uint32_t>(record.m_previousClose));
}

void WriteQuoteBlock(CArchive& ar, const R& record, std::uint32_t mask, std::int32_t change, std::uint32_t kind)
{
    ar << kBlockTag << static_cast<std::uint16_t>(mask) << kBlockWord;
    ar << record.m_tradePrice << record.m_bid << record.m_ask << record.m_high << record.m_low << record.m_open
       << record.m_open << record.m_previousClose << change << std::uint32_t{0};
    ar << record.m_tradeVolume << record.m_sessionVolume << record.m_spareSize << record.m_bidSize << record.m_askSize;
    WriteZeros(ar, 16);
    ar << CDodureTradeMessage::PriceBaseCode(record.m_tradeBase) << CDodureTradeMessage::PriceBaseCode(record.m_askBidBase)
       << kTradeTimeMarker;
    WriteTimeParts(ar, record.m_time);
    ar << std::uint16_t{0};
    for (int i = 0; i < 4; ++i) {
        ar << kBlank;
    }
    if (kind == kQuoteKind) {
        ar.Write(kQuoteKindCode, kKindCodeSize);
    } else if (kind == kTradeKind) {
        ar.Write(kTradeKindCode, kKindCodeSize);
    } else {
        WriteZeros(ar, kKindCodeSize);
    }
    WriteZeros(ar, 15);
    WriteTimeParts(ar, record.m_time);
}

std::string FieldValue(const R& record, std::uint32_t bit, std::int32_t change)
{
    switch (bit) {
    case R::askSizeBit: return std::to_string(record.m_askSize);
    case R::bidSizeBit: return std::to_string(record.m_bidSize);
    case R::sessionVolumeBit: return std::to_string(record.m_sessionVolume);
    case R::tradeVolumeBit: return std::to_string(record.m_tradeVolume);
    case R::changeBit: return std::to_string(change);
    case R::previousCloseBit: return std::to_string(record.m_previousClose);
    case R::openBit: return std::to_string(record.m_open);
    case R::lowBit: return std::to_string(record.m_low);
    case R::highBit: return std::to_string(record.m_high);
    case R::askBit: return std::to_string(record.m_ask);
    case R::bidBit: return std::to_string(record.m_bid);
    case R::tradePriceBit: return std::to_string(record.m_tradePrice);
    default: return std::string();
    }
}

}  // namespace

CDodureTradeMessage::CDodureTradeMessage(RealTimeTraceSwitches switches, IRealTimeTrace* trace)
    : m_switches(switches), m_trace(trace), m_clock(&CRealTimeFrame::CurrentTime)
{
    CRecordPatch fixed(m_buffer.data(), m_buffer.size());
    fixed.PutU32(0, kFrameMarker);
    fixed.PutU32(kPayloadOffset, kPayloadMarker);
    fixed.PutU32(28, 1);
    fixed.PutU16(kTypeOffset, kTradeMessageType);
    fixed.PutU16(kBlockWordOffset, kTradeMessageBlockWord);
    fixed.PutU16(38, 1);
}

bool CDodureTradeMessage::BuildTradeMessage(const CTradeDataRecordDword& record, std::uint32_t sequence,
                                            std::uint32_t kind)
{
    const std::size_t symbolLength = record.m_symbol.size();
    if (symbolLength > kMaxSymbolLength) {
        m_length = 0;
        return false;
    }
    const auto length = static_cast<std::uint32_t>(kTradeMessageFixedSize + symbolLength);
    std::uint32_t mask = record.m_fieldMask;
    const std::int32_t change = EffectiveChange(record, mask);

    m_buffer.fill(0);
    CArchive ar(CArchive::store, m_buffer.data(), m_buffer.size());
    CRealTimeFrame::WriteHeader(ar, 0, length, sequence, m_clock());
    ar << kPayloadMarker << static_cast<std::uint32_t>(length - kFrameHeaderSize) << std::uint32_t{1};
    ar << kTradeMessageType << kTradeMessageBlockWord << static_cast<std::uint16_t>(symbolLength + 1) << std::uint16_t{1};
    ar.Write(record.m_symbol.c_str(), symbolLength + 1);
    WriteQuoteBlock(ar, record, mask, change, kind);
    m_length = length;
    TraceRecord(record, mask, change);
    return true;
}

std::uint8_t CDodureTradeMessage::PriceBaseCode(std::uint32_t divisor)
{
    return GetPriceScaleCode(divisor);
}

void CDodureTradeMessage::TraceRecord(const CTradeDataRecordDword& record, std::uint32_t mask, std::int32_t change) const
{
    if (!m_switches.detailed || m_trace == nullptr) {
        return;
    }
    const std::string time = record.m_time.Format("%d/%m/%Y;%H:%M:%S");
    std::string line = record.m_symbol + ";" + (time.empty() ? "Invalid date" : time) + ";";
    for (std::uint32_t bit : R::kSettableBits) {
        if ((mask & bit) != 0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%x", bit);
            line += std::string(hex) + ":" + FieldValue(record, bit, change) + ";";
        }
    }
    line += std::to_string(record.m_tradeBase) + "|" + std::to_string(record.m_askBidBase) + "|";
    m_trace->Trace("CDodureTradeMessage", "", line);
}
