// Reads arbitrary text as a simulator script: every line is taken or refused with a reason,
// and what is taken is safe to run (a rule's actions have the arguments they use).
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/SimSession.h"
#include "neighbours/tws-simulator/SimShared.h"

#include "framework/tws/TwsHandshake.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CSimScript script;
    std::string error;
    if (!CSimScript::Parse(std::string(reinterpret_cast<const char*>(data), size), script, error)) {
        if (error.empty()) {
            __builtin_trap();  // a refusal always says why
        }
        return 0;
    }
    // A session that connects and lets the script's connect rules and timers run.
    CSimShared shared(176, script, [] { return std::int64_t{1704488400}; });
    CSimSession session(shared, shared.NextConnection(), 0);
    const std::vector<std::uint8_t> hello = CTwsHandshake::ClientHello(100, 176);
    session.Receive(hello.data(), hello.size(), 0);
    const std::uint8_t startApi[] = {0, 0, 0, 8, '7', '1', 0, '2', 0, '1', 0, 0};
    session.Receive(startApi, sizeof startApi, 0);
    for (std::int64_t now = 0; now <= 60000 && !session.IsClosed(); now += 1000) {
        session.Tick(now);
        session.GetOutput().clear();
    }
    return 0;
}
