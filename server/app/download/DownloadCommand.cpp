#include "server/app/download/DownloadCommand.h"

#include "server/app/commands/CommandDialogs.h"
#include "server/app/download/DownloadOrderBuilder.h"
#include "server/app/download/DownloadWizard.h"
#include "server/app/download/FennickHandOver.h"
#include "server/app/download/Win32FennickLink.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/timezones/RegistryTimeZoneSource.h"
#include "server/feed/timezones/TimeZoneList.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <vector>

namespace {

// The machine's standard-time name, as the zone list knows it.
std::string MachineStandardName()
{
    TIME_ZONE_INFORMATION zone = {};
    if (::GetTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) {
        return std::string();
    }
    char name[64] = {};
    ::WideCharToMultiByte(CP_ACP, 0, zone.StandardName, -1, name, sizeof name - 1, nullptr, nullptr);
    return name;
}

}  // namespace

void CDownloadCommand::OnPopupDownloadAscii(CQuoriantRTDoc* document, std::uint32_t mode)
{
    if (document == nullptr) {
        return;
    }
    std::vector<std::uint32_t> positions;
    if (!m_chooser.Choose(*document, positions)) {
        return;
    }
    SDownloadSettings settings;
    if (!CDownloadWizard(m_frame, mode).Run(settings) || positions.empty()) {
        return;
    }
    CRegistryTimeZoneSource source;
    CTimeZoneList zones(source);
    CDownloadOrderBuilder::ConvertRangeToUtc(settings, zones, MachineStandardName());

    // The orders are built before the loader starts: its wait must not see the document change.
    const COleDateTime now = COleDateTime::Now();
    const CDownloadOrderBuilder builder(settings, mode);
    std::vector<SIBLoad> orders;
    for (const std::uint32_t position : positions) {
        CSymbolConfig* symbol = nullptr;
        if (position < static_cast<std::uint32_t>(document->GetSymbolCount()) &&
            document->GetSymbolAt(static_cast<int>(position), symbol) && symbol != nullptr) {
            orders.push_back(builder.Build(*symbol, now));
        }
    }
    CWin32FennickLink link;
    CFennickHandOver(link, GetInstallPath(), m_traceProgramPath).Deliver(orders);
}
