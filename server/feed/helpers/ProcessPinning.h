#pragma once

#include <cstdint>
#include <string>

class IProcessAffinity;

// Keeps the server and the workstation's runtime (in which TWS runs) on the first processor,
// so their threads do not migrate between processors.
class CProcessPinning {
public:
    // Whether the executable path names the server ("ZORV.EXE") or the runtime ("JAVAW.EXE"),
    // without regard to case.
    static bool IsTraderProcess(const std::string& path);
    // A mask above 1 allows other processors than the first.
    static bool NeedsPinning(std::uint64_t mask) { return mask > 1; }

    // Pins the process when its path is a trader process; true when its mask was changed.
    static bool PinIfTrader(std::uint32_t processId, const std::string& path, IProcessAffinity& affinity);
};
