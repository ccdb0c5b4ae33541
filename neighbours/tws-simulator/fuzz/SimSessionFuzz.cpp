// Reads arbitrary bytes as what a client sends to the simulator, from its first byte on, in
// pieces: the handshake in either form, then requests framed or plain. Nothing may crash,
// hang or grow without bound.
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/SimSession.h"
#include "neighbours/tws-simulator/SimShared.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 32;
    CSimShared shared(100 + data[0] % 77, CSimScript(), [] { return std::int64_t{1704488400}; });
    CSimSession session(shared, shared.NextConnection(), 0);
    std::int64_t now = 0;
    for (std::size_t at = 1; at < size && !session.IsClosed(); at += piece) {
        const std::size_t count = size - at < piece ? size - at : piece;
        session.Receive(data + at, count, now);
        now += 100;
        session.Tick(now);
        session.GetOutput().clear();
    }
    return 0;
}
