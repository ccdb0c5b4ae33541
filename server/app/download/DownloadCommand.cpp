#include "server/app/download/DownloadCommand.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/PropertySheet.h"
#include "server/app/commands/CommandDialogs.h"
#include "server/app/download/DownloadOrderBuilder.h"
#include "server/app/download/FennickHandOver.h"
#include "server/app/download/SelectDataExportOptionsPage.h"
#include "server/app/download/SelectDirectExportOptionsPage.h"
#include "server/app/download/SelectTextExportOptionsPage.h"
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
    if (!AskOptions(mode, settings) || positions.empty()) {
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

bool CDownloadCommand::AskOptions(std::uint32_t mode, SDownloadSettings& settings)
{
    CPropertySheet sheet("Download options", m_frame);
    sheet.SetWizardMode();
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CSelectDataExportOptionsPage data;
    CSelectTextExportOptionsPage text;
    CSelectDirectExportOptionsPage direct;
    data.m_pSheet = text.m_pSheet = direct.m_pSheet = &sheet;
    sheet.AddPage(&data);
    if (mode == CDownloadOrderBuilder::kTextMode) {
        sheet.AddPage(&text);
    } else {
        sheet.AddPage(&direct);
    }
    if (sheet.DoModal() != ID_WIZFINISH) {
        return false;
    }
    const SExportDataValues& d = data.m_values;
    settings.regularHoursOnly = d.regularHoursOnly;
    settings.rangeKind = d.rangeKind;
    settings.firstDate = data.m_firstDate;
    settings.lastDate = data.m_lastDate;
    settings.oneDay = d.oneDay != 0;
    settings.oneMinute = d.oneMinute != 0;
    settings.fiveMinutes = d.fiveMinutes != 0;
    settings.oneTick = d.oneTick != 0;
    settings.daysBack = d.daysBack;
    settings.recordType = data.m_recordType;
    settings.textFormat = text.m_values.format;
    settings.textDigits = text.m_values.digits;
    settings.textSeparator = text.m_values.separator;
    settings.textTimeZone = text.m_timeZone;
    settings.asTrade = direct.m_asTrade != 0;
    settings.convertToUtc = direct.m_values.convertToUtc != 0;
    settings.addSeconds = direct.m_values.addSeconds != 0;
    settings.seconds = direct.m_values.seconds;
    settings.directTimeZone = direct.m_timeZone;
    return true;
}
