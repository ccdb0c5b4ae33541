#include "neighbours/chart-client/RealTimeMessageDecoder.h"

#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"
#include "server/feed/records/PriceScaling.h"

#include "framework/afx/ArchiveException.h"

#include <cstring>
#include <iterator>

using namespace ruv_realtime;

namespace {

using Type = RealTimeMessage::Type;

constexpr std::uint16_t kStatusType = 7;
constexpr char kStatusTitle[] = "MESSAGE_STATUS";
constexpr std::uint8_t kUpdateKindCode[2] = {0x46, 0x60};

// Offsets in the quote block (the first 128 bytes of a MYGENERALDWORD have the same layout).
constexpr std::size_t kPrices = 8;
constexpr std::size_t kSizes = 48;
constexpr std::size_t kTradeCode = 84;
constexpr std::size_t kAskBidCode = 85;
constexpr std::size_t kTimeParts = 87;

bool KindIs(const CRecordView& frame, std::size_t at, const std::uint8_t* code, std::size_t size)
{
    return frame.Has(at, size) && std::memcmp(frame.GetData() + at, code, size) == 0;
}

RealTimeMessage::Time ReadTime(const CRecordView& frame, std::size_t at)
{
    auto part = [&](std::size_t offset) {
        const std::uint8_t value = frame.GetU8(at + offset);
        return value == 0xFF ? -1 : static_cast<int>(value);
    };
    RealTimeMessage::Time time;
    time.second = part(0);
    time.minute = part(1);
    time.hour = part(2);
    time.day = part(3);
    time.month = part(4);
    const std::uint16_t year = frame.GetU16(at + 5);
    time.year = year == 0xFFFF ? -1 : year;
    return time;
}

// The symbol's length from the frame's own words, when they agree with its total length.
bool SymbolLength(const CRecordView& frame, std::size_t fixedSize, std::size_t& symbolLength)
{
    const std::uint16_t withNul = frame.GetU16(kSymbolSizeOffset);
    if (withNul == 0 || frame.GetSize() != fixedSize + withNul - 1) {
        return false;
    }
    symbolLength = withNul - 1u;
    return frame.GetU8(kSymbolOffset + symbolLength) == 0;
}

}  // namespace

void CRealTimeMessageDecoder::Feed(const std::uint8_t* data, std::size_t length, const Handler& handler)
{
    m_stream.Feed(data, length, [&](CRealTimeRecordStream::Kind kind, const std::uint8_t* record, std::size_t size) {
        handler(Decode(kind, record, size));
    });
}

RealTimeMessage CRealTimeMessageDecoder::Decode(CRealTimeRecordStream::Kind kind, const std::uint8_t* record,
                                                std::size_t length)
{
    const CRecordView view(record, length);
    RealTimeMessage message;
    message.length = static_cast<std::uint32_t>(length);
    if (kind == CRealTimeRecordStream::Kind::dbc) {
        message.type = CRealTimeAuthorisation::IsAuthorisation(view) ? Type::echo : Type::record;
        if (message.type == Type::echo) {
            message.text = CRealTimeAuthorisation::GetClientName(view);
        }
        return message;
    }
    message.command = view.GetU32(kCommandOffset);
    message.clientWord = view.GetU32(kClientWordOffset);
    message.sentTime = view.GetU32(kTimeOffset);
    try {
        DecodeFrame(view, message);
    } catch (const CArchiveException&) {
        // A field the frame's own words placed beyond its end: shown as a plain frame.
        RealTimeMessage plain;
        plain.length = message.length;
        plain.command = message.command;
        plain.clientWord = message.clientWord;
        plain.sentTime = message.sentTime;
        return plain;
    }
    return message;
}

void CRealTimeMessageDecoder::DecodeFrame(const CRecordView& frame, RealTimeMessage& message)
{
    message.type = Type::frame;
    if (!frame.Has(kSymbolOffset, 1)) {
        return;
    }
    const std::uint16_t type = frame.GetU16(ruv_realtime::kTypeOffset);
    std::size_t symbolLength = 0;
    if (type == kStatusType && frame.HoldsText(kSymbolOffset, kStatusTitle)) {
        message.type = Type::status;
        message.text = kStatusTitle;
    } else if (type == kTradeMessageType && frame.GetU16(kBlockWordOffset) == kTradeMessageBlockWord &&
               SymbolLength(frame, kTradeMessageFixedSize, symbolLength)) {
        message.symbol = frame.GetText(kSymbolOffset, symbolLength);
        DecodeQuoteBlock(frame, kSymbolOffset + symbolLength + 1, message);
    } else if (type == kQuoteFrameType && SymbolLength(frame, kQuoteFrameFixedSize, symbolLength)) {
        message.symbol = frame.GetText(kSymbolOffset, symbolLength);
        message.perClient = true;
        DecodeQuoteBlock(frame, kSymbolOffset + symbolLength + 1, message);
    }
}

bool CRealTimeMessageDecoder::DecodeQuoteBlock(const CRecordView& frame, std::size_t start, RealTimeMessage& message)
{
    const std::size_t kind = start + kBlockKindOffset;
    if (KindIs(frame, kind, kQuoteKindCode, kKindCodeSize)) {
        message.type = Type::quote;
    } else if (KindIs(frame, kind, kTradeKindCode, kKindCodeSize)) {
        message.type = Type::trade;
    } else if (message.perClient && KindIs(frame, kind, kUpdateKindCode, sizeof kUpdateKindCode)) {
        message.type = Type::update;
    } else {
        return false;
    }
    message.mask = frame.GetU16(start + kBlockMaskOffset);
    std::int32_t* prices[] = {&message.tradePrice, &message.bid, &message.ask, &message.high, &message.low,
                              &message.open, nullptr, &message.previousClose, &message.change};
    for (std::size_t i = 0; i < std::size(prices); ++i) {
        if (prices[i] != nullptr) {
            *prices[i] = static_cast<std::int32_t>(frame.GetU32(start + kPrices + 4 * i));
        }
    }
    message.tradeVolume = frame.GetU32(start + kSizes);
    message.sessionVolume = frame.GetU32(start + kSizes + 4);
    message.bidSize = frame.GetU32(start + kSizes + 12);
    message.askSize = frame.GetU32(start + kSizes + 16);
    message.tradeDivisor = DivisorOfCode(frame.GetU8(start + kTradeCode));
    message.askBidDivisor = DivisorOfCode(frame.GetU8(start + kAskBidCode));
    message.time = ReadTime(frame, start + kTimeParts);
    return true;
}

std::uint32_t CRealTimeMessageDecoder::DivisorOfCode(std::uint8_t code)
{
    static constexpr std::uint32_t kDivisors[] = {1, 2, 4, 8, 10, 16, 32, 64, 100, 1000, 10000, 100000, 128, 256};
    for (std::uint32_t divisor : kDivisors) {
        if (code != 0 && GetPriceScaleCode(divisor) == code) {
            return divisor;
        }
    }
    return 0;
}
