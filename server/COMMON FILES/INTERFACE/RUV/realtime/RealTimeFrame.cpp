#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"
#include "server/feed/records/MyGeneralDword.h"

#include <chrono>
#include <cmath>

using namespace ruv_realtime;

namespace {

// Distance of a checked word from the frame's end, and the bit it sets in the word that starts
// MYGENERALDWORD::kSize bytes before the end (the record's first word).
struct GetBit {
    std::size_t distance;
    std::uint32_t bit;
};

constexpr GetBit kGetBits[] = {
    {186, 0x20000000}, {190, 0x40000000}, {138, 0x00020000}, {142, 0x00040000},
    {194, 0x80000000}, {154, 0x00200000}, {150, 0x00100000},
};

}  // namespace

std::uint32_t CRealTimeFrame::CurrentTime()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return RoundSeconds(static_cast<double>(ms) / 1000.0);
}

std::uint32_t CRealTimeFrame::RoundSeconds(double secondsSince1970)
{
    // Beyond this no 32-bit word means anything; keep the conversion below defined.
    if (!std::isfinite(secondsSince1970) || std::fabs(secondsSince1970) > 1e15) {
        return 0;
    }
    const double rounded = std::trunc(secondsSince1970 + (secondsSince1970 < 0 ? -0.5 : 0.5));
    // The word holds the low 32 bits of the count, whichever side of 1970.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded));
}

void CRealTimeFrame::WriteHeader(CArchive& ar, std::uint32_t command, std::uint32_t length, std::uint32_t clientWord,
                                 std::uint32_t time)
{
    ar << kFrameMarker << command << length << clientWord << time;
}

void CRealTimeFrame::StampTime(std::uint8_t* frame, std::size_t length, std::uint32_t seconds)
{
    if (length >= kTimeOffset + 4) {
        CRecordPatch(frame, length).PutU32(kTimeOffset, seconds);
    }
}

void CRealTimeFrame::StampClientWord(std::uint8_t* frame, std::size_t length, std::uint32_t word)
{
    if (length >= kClientWordOffset + 4) {
        CRecordPatch(frame, length).PutU32(kClientWordOffset, word);
    }
}

bool CRealTimeFrame::CarriesGeneralDword(const std::uint8_t* frame, std::size_t length)
{
    if (length < kQuoteFrameFixedSize + 1) {
        return false;
    }
    const CRecordView view(frame, length);
    const std::size_t symbolLength = length - kQuoteFrameFixedSize;
    return view.GetU32(0) == kFrameMarker && view.GetU32(kLengthOffset) == length &&
           view.GetU16(kTypeOffset) == kQuoteFrameType && view.GetU16(kSymbolSizeOffset) == symbolLength + 1;
}

bool CRealTimeFrame::ApplyGetBits(std::uint8_t* frame, std::size_t length)
{
    if (!CarriesGeneralDword(frame, length)) {
        return false;
    }
    const CRecordView view(frame, length);
    const std::size_t recordStart = length - MYGENERALDWORD::kSize;
    std::uint32_t first = view.GetU32(recordStart);
    for (const GetBit& get : kGetBits) {
        if (view.GetU32(length - get.distance) != 0) {
            first |= get.bit;
        }
    }
    CRecordPatch(frame, length).PutU32(recordStart, first);
    return true;
}

std::vector<std::uint8_t> CRealTimeFrame::BuildClientFrame(std::uint32_t command, const std::string& text,
                                                           std::uint32_t time)
{
    const auto length = static_cast<std::uint32_t>(kFrameHeaderSize + text.size() + 1);
    CArchive ar;
    WriteHeader(ar, command, length, 0, time);
    ar.Write(text.c_str(), text.size() + 1);
    return ar.GetBuffer();
}
