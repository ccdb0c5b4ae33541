// Reads arbitrary bytes as what TWS sends after the handshake, at a version taken from the
// first byte: whole messages through the decoder, and the stream through the client's frame
// reading in pieces. Nothing may crash, hang, read out of bounds or allocate by an unchecked
// count; malformed input is dropped or refused.
#include "framework/tws/EWrapper.h"
#include "framework/tws/TwsClientSession.h"
#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsMessageDecoder.h"
#include "framework/tws/TwsProtocol.h"

#include <cstddef>
#include <cstdint>

namespace {

// Touches what it is given, so the decoder's results are used.
class CSink : public EWrapper {
public:
    std::size_t seen = 0;
    void tickPrice(TickerId, TickType, double price, int) override { seen += price > 0; }
    void tickSize(TickerId, TickType, int size) override { seen += size > 0; }
    void error(int, int, const std::string& text) override { seen += text.size(); }
    void contractDetails(int, const ContractDetails& details) override
    {
        seen += details.contract.symbol.size() + details.secIdList.size();
    }
    void historicalData(TickerId, const std::string& date, double, double, double, double, int, int, double,
                        int) override
    {
        seen += date.size();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const int span = tws::kMaxClientVersion - tws::kMinClientVersion + 1;
    const int version = tws::kMinClientVersion + data[0] % span;
    const std::size_t piece = 1 + data[1] % 64;
    data += 2;
    size -= 2;

    CSink sink;
    CTwsMessageDecoder decoder(version, sink);
    try {
        decoder.Decode(data, size);
    } catch (const CTwsDecodeError&) {
    }

    CTwsClientSession session(sink);
    session.BeginHandshake();
    std::string reason;
    session.Accept({version, "fuzz"}, 1, reason);
    for (std::size_t at = 0; at < size; at += piece) {
        const std::size_t count = size - at < piece ? size - at : piece;
        if (session.Receive(data + at, count) == CTwsClientSession::ReceiveResult::broken) {
            session.Broken();
            break;
        }
    }
    return 0;
}
