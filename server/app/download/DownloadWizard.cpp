#include "server/app/download/DownloadWizard.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/MessageBox.h"
#include "server/app/download/DownloadOrderBuilder.h"
#include "server/app/download/DownloadSettingsCheck.h"

CDownloadWizard::CDownloadWizard(CWnd* parent, std::uint32_t mode) : m_mode(mode), m_sheet("Download options", parent)
{
    m_sheet.SetWizardMode();
    m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_data.m_pSheet = m_text.m_pSheet = m_direct.m_pSheet = &m_sheet;
    m_sheet.AddPage(&m_data);
    CExportOptionsPage& last = mode == CDownloadOrderBuilder::kTextMode ? static_cast<CExportOptionsPage&>(m_text)
                                                                        : static_cast<CExportOptionsPage&>(m_direct);
    m_sheet.AddPage(&last);
    last.m_canFinish = [this] { return CanFinish(); };
}

bool CDownloadWizard::Run(SDownloadSettings& settings)
{
    if (m_sheet.DoModal() != ID_WIZFINISH) {
        return false;
    }
    Collect(settings);
    return true;
}

bool CDownloadWizard::CanFinish() const
{
    SDownloadSettings settings;
    Collect(settings);
    const std::string refusal = CDownloadSettingsCheck::Refusal(settings, m_mode);
    if (refusal.empty()) {
        return true;
    }
    AfxMessageBox(refusal);
    return false;
}

void CDownloadWizard::Collect(SDownloadSettings& settings) const
{
    const SExportDataValues& d = m_data.m_values;
    settings.regularHoursOnly = d.regularHoursOnly;
    settings.rangeKind = d.rangeKind;
    settings.firstDate = m_data.m_firstDate;
    settings.lastDate = m_data.m_lastDate;
    settings.oneDay = d.oneDay != 0;
    settings.oneMinute = d.oneMinute != 0;
    settings.fiveMinutes = d.fiveMinutes != 0;
    settings.oneTick = d.oneTick != 0;
    settings.daysBack = d.daysBack;
    settings.recordType = m_data.m_recordType;
    settings.textFormat = m_text.m_values.format;
    settings.textDigits = m_text.m_values.digits;
    settings.textSeparator = m_text.m_values.separator;
    settings.textTimeZone = m_text.m_timeZone;
    settings.asTrade = m_direct.m_asTrade != 0;
    settings.convertToUtc = m_direct.m_values.convertToUtc != 0;
    settings.addSeconds = m_direct.m_values.addSeconds != 0;
    settings.seconds = m_direct.m_values.seconds;
    settings.directTimeZone = m_direct.m_timeZone;
}
