#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"

#include "framework/afx/Archive.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"

using namespace ruv_realtime;

namespace {

// The time word the frame is built with, until it is stamped.
constexpr std::uint32_t kBuiltTime = 0x3738B5FC;
constexpr char kTitle[] = "MESSAGE_STATUS";
constexpr char kText[] = "Status.";
// The bytes after the status text, as the clients expect them.
constexpr std::uint8_t kTail[] = {0x20, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x00, 0x00, 0x02, 0x00, 0x43, 0x41};

}  // namespace

CRealTimeStatusFrame::Bytes CRealTimeStatusFrame::Build()
{
    Bytes frame{};
    CArchive ar(CArchive::store, frame.data(), frame.size());
    CRealTimeFrame::WriteHeader(ar, 0, kStatusFrameSize, 0, kBuiltTime);
    ar << kPayloadMarker << static_cast<std::uint32_t>(kStatusFrameSize - kFrameHeaderSize) << std::uint32_t{1};
    ar << std::uint16_t{7} << std::uint16_t{62} << std::uint16_t{15} << std::uint16_t{1};
    ar.Write(kTitle, sizeof kTitle);
    ar << std::uint16_t{15} << std::uint16_t{1} << std::uint16_t{9};
    ar.Write(kText, sizeof kText - 1);
    ar.Write(kTail, sizeof kTail);
    static_assert(40 + sizeof kTitle + 6 + (sizeof kText - 1) + sizeof kTail == 80);
    return frame;
}
