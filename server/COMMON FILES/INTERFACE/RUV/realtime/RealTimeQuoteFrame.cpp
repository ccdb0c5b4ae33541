#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeQuoteFrame.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/MyGeneralFloat.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"
#include "server/feed/records/MyGeneralDword.h"
#include "server/feed/records/PriceScaling.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <array>
#include <string>

using namespace ruv_realtime;

namespace {

using R = CTradeDataRecordDword;

// Float quote block words rewritten before the conversion, so that the integer record comes
// out in the layout the clients read.
constexpr std::size_t kFloatTimeMarkerOffset = 126;
constexpr std::size_t kFloatBlanksOffset = 136;
constexpr std::size_t kFloatTailWordOffset = 142;
constexpr std::uint32_t kFloatTailWord = 0x01407000;
constexpr std::uint8_t kQuoteTimeMarker = 0x42;
constexpr std::uint8_t kBlanks[4] = {0x20, 0x20, 0x20, 0x20};

// Integer record offsets of the frame's time word, and of the kind code's two parts.
constexpr std::size_t kRecordTimeOffsets[] = {106, 190, 194};
constexpr std::uint8_t kUpdateKindCode[2] = {0x46, 0x60};
constexpr std::uint32_t kTradeFrameBit = 0x1000;

struct FloatPrices {
    double trade = 0;
    double bid = 0;
    double ask = 0;
};

FloatPrices ReadPrices(const std::uint8_t* block)
{
    FloatPrices prices;
    CArchive ar(block + 8, 24);
    ar >> prices.trade >> prices.bid >> prices.ask;
    return prices;
}

void PrepareBlock(std::uint8_t* block, std::uint32_t mask)
{
    CRecordPatch patch(block, kFloatQuoteBlockSize);
    patch.PutU32(0, (mask << 16) | kBlockTag);
    patch.PutU32(4, kBlockWord);
    patch.PutU8(kFloatTimeMarkerOffset, kQuoteTimeMarker);
    patch.PutBytes(kFloatBlanksOffset, kBlanks, sizeof kBlanks);
    patch.PutU32(kFloatTailWordOffset, kFloatTailWord);
}

std::vector<std::uint8_t> WriteFrame(const std::string& symbol, const MYGENERALDWORD& record, std::uint32_t now)
{
    const auto length = static_cast<std::uint32_t>(kQuoteFrameFixedSize + symbol.size());
    CArchive ar;
    CRealTimeFrame::WriteHeader(ar, 0, length, 0, now);
    ar << kPayloadMarker << static_cast<std::uint32_t>(length - kFrameHeaderSize) << std::uint32_t{1};
    ar << kQuoteFrameType << static_cast<std::uint16_t>(length - 32) << static_cast<std::uint16_t>(symbol.size() + 1)
       << std::uint16_t{1};
    ar.Write(symbol.c_str(), symbol.size() + 1);
    ar.Write(record.bytes.data(), record.bytes.size());
    return ar.GetBuffer();
}

}  // namespace

std::vector<CRealTimeQuoteFrame::Frame> CRealTimeQuoteFrame::Build(const MYGENERALFLOAT& element, std::uint32_t now)
{
    std::vector<Frame> frames;
    if (element.symbol.size() > kMaxSymbolLength) {
        return frames;
    }
    std::array<std::uint8_t, kFloatQuoteBlockSize> block = element.block;
    const std::uint32_t mask = CRecordView(block.data(), block.size()).GetU16(0);
    const FloatPrices prices = ReadPrices(block.data());
    PrepareBlock(block.data(), mask);
    MYGENERALDWORD record;
    if (!GFLOAT2INTLONG(block.data(), &record)) {
        return frames;
    }
    std::vector<std::uint8_t> frame = WriteFrame(element.symbol, record, now);
    const std::size_t start = kSymbolOffset + element.symbol.size() + 1;
    CRecordPatch patch(frame.data() + start, MYGENERALDWORD::kSize);

    bool quoteSent = false;
    if (((mask & R::askBit) != 0 && prices.ask != 0) || ((mask & R::bidBit) != 0 && prices.bid != 0)) {
        patch.PutBytes(kBlockKindOffset, kQuoteKindCode, kKindCodeSize);
        for (std::size_t offset : kRecordTimeOffsets) {
            patch.PutU32(offset, now);
        }
        frames.push_back(Frame{frame, false});
        quoteSent = true;
    }
    const bool trade = (mask & R::tradePriceBit) != 0 && prices.trade > 0;
    if (trade || !quoteSent) {
        if (trade) {
            patch.PutBytes(kBlockKindOffset, kTradeKindCode, kKindCodeSize);
        } else {
            patch.PutBytes(kBlockKindOffset, kUpdateKindCode, sizeof kUpdateKindCode);
        }
        patch.PutU32(0, record.GetWord(0) | kTradeFrameBit);
        frames.push_back(Frame{frame, trade});
    }
    return frames;
}
