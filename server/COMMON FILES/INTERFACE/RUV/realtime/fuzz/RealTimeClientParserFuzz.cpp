// Feeds arbitrary bytes, cut into reads of varying size, to two clients of one parser with all
// tracing on: reassembly and parsing must never read outside the data, hold more than the
// longest accepted record, or answer anything but a whole authorisation record.
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientSink.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeTrace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class CheckingSink : public IRealTimeClientSink {
public:
    void SendToThisClient(const std::uint8_t* data, std::size_t length) override
    {
        if (length != ruv_realtime::kLongAuthorisationLength && length != ruv_realtime::kShortAuthorisationLength) {
            std::abort();
        }
        volatile std::uint8_t last = data[length - 1];
        (void)last;
    }
    void SendStatusFrameToThisClient() override {}
};

class CountingTrace : public IRealTimeTrace {
public:
    void Trace(const char*, const char*, const std::string& text) override { total += text.size(); }
    std::size_t total = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CountingTrace trace;
    const CRealTimeClientParser parser({true, true}, &trace);
    CRealTimeClientState clients[2];
    CheckingSink sink;
    std::size_t p = 0;
    while (p < size) {
        // Each read: one byte gives its size (1 to 256) and, by its top bit, the client.
        const std::uint8_t control = data[p++];
        const std::size_t length = std::min<std::size_t>((control & 0x7F) * 2 + 1, size - p);
        CRealTimeClientState& client = clients[control >> 7];
        parser.GlueData(client, data + p, length, sink);
        if (client.GetStream().GetPendingSize() > ruv_realtime::kMaxRecordLength) {
            std::abort();
        }
        p += length;
    }
    return 0;
}
