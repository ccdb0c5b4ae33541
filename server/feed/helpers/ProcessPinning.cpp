#include "server/feed/helpers/ProcessPinning.h"

#include "server/feed/helpers/ProcessAffinity.h"

#include <algorithm>
#include <cctype>

bool CProcessPinning::IsTraderProcess(const std::string& path)
{
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper.find("ZORV.EXE") != std::string::npos || upper.find("JAVAW.EXE") != std::string::npos;
}

bool CProcessPinning::PinIfTrader(std::uint32_t processId, const std::string& path, IProcessAffinity& affinity)
{
    if (!IsTraderProcess(path) || !affinity.Open(processId)) {
        return false;
    }
    std::uint64_t mask = 0;
    const bool pinned = affinity.GetMask(mask) && NeedsPinning(mask) && affinity.SetMask(1);
    affinity.Close();
    return pinned;
}
