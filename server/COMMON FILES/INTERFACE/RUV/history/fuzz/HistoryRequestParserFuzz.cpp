// Feeds arbitrary bytes, cut into reads of varying size, to two history clients of one parser
// with all tracing on and a zone with daylight saving. Reads may be given a request signature
// so parsing gets past it often. Parsing must never read outside the data, hold more than the
// longest accepted record, keep more pending requests than the cap, send anything but the
// echo or the "$TSDAYS" answer, or post anything but the two raw request forms.
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryRequestParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryTrace.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvDailyRequest.h"
#include "server/COMMON FILES/INTERFACE/RUV/records/RuvTickRequest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxPending = 8;

class CheckingSink : public IHistoryClientSink {
public:
    int SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        if (length != ruv_history::kAuthorisationSize && length != ruv_history::kTsDaysReplySize) {
            std::abort();
        }
        volatile std::uint8_t last = data[length - 1];
        (void)last;
        return 0;
    }
    void PostToMainWindow(std::uint32_t code, const std::uint8_t* data, std::size_t length) override
    {
        const bool daily = code == CRuvDailyRequest::kCopyDataCode && length == CRuvDailyRequest::kRawSize;
        const bool tick = code == CRuvTickRequest::kCopyDataCode && length == CRuvTickRequest::kRawSize;
        if (!daily && !tick) {
            std::abort();
        }
        volatile std::uint8_t last = data[length - 1];
        (void)last;
    }
};

class CountingTrace : public IHistoryTrace {
public:
    void Trace(const char*, const char*, const std::string& text) override { total += text.size(); }
    void Log(const std::string& text) override { total += text.size(); }
    std::size_t total = 0;
};

TimeZoneInfo EasternLikeZone()
{
    TimeZoneInfo zone;
    zone.bias = 300;
    zone.daylightBias = -60;
    zone.daylightDate.wMonth = 3;
    zone.daylightDate.wDay = 2;
    zone.standardDate.wMonth = 11;
    zone.standardDate.wDay = 1;
    return zone;
}

void Check(const CHistoryClientState& client)
{
    if (client.GetHeldBytes().size() > ruv_history::kMaxRecordLength ||
        client.GetPendingDaily().size() > kMaxPending || client.GetPendingTick().size() > kMaxPending) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TimeZoneInfo zone = EasternLikeZone();
    CountingTrace trace;
    const CHistoryRequestParser parser(HistoryTraceSwitches{true, true}, &trace, &zone);
    CHistoryClientState clients[2] = {CHistoryClientState(1, kMaxPending), CHistoryClientState(2, kMaxPending)};
    CheckingSink sink;
    std::size_t p = 0;
    while (p < size) {
        // Each read: one control byte gives the client (top bit), whether the read starts with
        // a request signature and the -999 mark (next bit), and the size (1 to 1024, scaled).
        const std::uint8_t control = data[p++];
        const std::size_t length = std::min<std::size_t>((control & 0x3F) * 16 + 1, size - p);
        CHistoryClientState& client = clients[control >> 7];
        std::vector<std::uint8_t> read(data + p, data + p + length);
        if ((control & 0x40) != 0 && read.size() >= 24) {
            std::memcpy(read.data(), ruv_history::kSignature, ruv_history::kSignatureSize);
            const std::uint32_t mark = static_cast<std::uint32_t>(ruv_history::kDataRequestMark);
            for (int i = 0; i < 4; ++i) {
                read[20 + i] = static_cast<std::uint8_t>(mark >> (8 * i));
            }
        }
        parser.GlueData(client, read.data(), read.size(), sink);
        Check(client);
        p += length;
    }
    return 0;
}
