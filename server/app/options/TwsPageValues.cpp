#include "server/app/options/TwsPageValues.h"

#include "server/feed/options/OptionValues.h"

namespace {

// A stored number beyond what the edit shows as a whole number is shown as the largest one.
int Shown(std::uint32_t stored)
{
    return stored > static_cast<std::uint32_t>(STwsPageValues::kMaxClientId) ? STwsPageValues::kMaxClientId
                                                                             : static_cast<int>(stored);
}

}  // namespace

STwsPageValues STwsPageValues::FromOptions(const COptionValues& options)
{
    STwsPageValues values;
    values.clientId = Shown(options.m_clientId);
    values.host = options.m_host;
    values.port = Shown(options.m_port);
    values.debug = options.m_ruvSysTrace != 0 ? 1 : 0;
    values.rejectSingleSize = options.m_rejectSingleSize != 0 ? 1 : 0;
    return values;
}

void STwsPageValues::ToOptions(COptionValues& options) const
{
    options.m_clientId = static_cast<std::uint32_t>(clientId < 0 ? 0 : clientId);
    options.m_host = host;
    options.m_port = static_cast<std::uint32_t>(port < kMinPort ? kMinPort : port);
    options.m_ruvSysTrace = debug != 0 ? 1 : 0;
    options.m_rejectSingleSize = rejectSingleSize != 0 ? 1 : 0;
}
