// Reads arbitrary bytes as what a client sends to the simulator, from its first byte on, in
// pieces: the handshake in either form, then requests framed or plain. Nothing may crash,
// hang or grow without bound.
//
// The first byte sets the piece size and the server version, and its top bit turns history
// pacing on. The session runs under a script whose rules answer some symbols (AAPL, DROP,
// IBM, SCRIPTED, PACED) and the connect, so that requests reach the scripted answers as well
// as the default ones.
#include "neighbours/tws-simulator/SimPacingOptions.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/SimSession.h"
#include "neighbours/tws-simulator/SimShared.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char kScript[] = R"(tick-interval 100
on connect once
    tick #7 bid 1.25 100
    wait 200
    error #7 2104 "Market data farm connection is OK"
on mktdata AAPL
    tick bid 185.5 200
    tick ask 185.75 300
    wait 250
    tick last 185.6 100
    tick #12 volume 12000
    walk
on mktdata DROP once
    wait 100
    drop
on contract IBM once
    details secType=STK exchange=SMART currency=USD longName="International \"Big\" Blue" minTick=0.01
    wait 50
    details-end
on contract ES
    default
on history SCRIPTED
    wait 10
    bar 20240102 1.5 2 1 1.75 1000 1.6 12
    bar 20240103 1.75 2.5 1.5 2 2000
    history
on history PACED
    error 162 Historical data request pacing violation
)";

// Parsed once: every session gets a copy, as every simulator run reads its script once.
const CSimScript& Script()
{
    static const CSimScript script = [] {
        CSimScript parsed;
        std::string error;
        if (!CSimScript::Parse(kScript, parsed, error)) {
            __builtin_trap();  // the harness's own script must read
        }
        return parsed;
    }();
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 32;
    CSimShared shared(100 + data[0] % 77, Script(), [] { return std::int64_t{1704488400}; });
    SimPacingOptions pacing;
    pacing.enforce = (data[0] & 0x80) != 0;
    shared.GetPacing().Configure(pacing);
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
