#include "server/app/download/SelectDirectExportOptionsPage.h"

#include "framework/afx/DataExchange.h"
#include "server/app/download/DownloadRes.h"
#include "server/app/download/ExportOptionKey.h"

CSelectDirectExportOptionsPage::CSelectDirectExportOptionsPage() : CExportOptionsPage(IDD_EXPORT_DIRECT, PSWIZB_BACK | PSWIZB_FINISH) {}

BOOL CSelectDirectExportOptionsPage::OnInitDialog()
{
    CExportOptionsPage::OnInitDialog();
    m_zones.Fill(GetDlgItem(IDC_ZONE), m_options.m_defaultTimeZone);
    CExportOptionKey key;
    if (key.IsOpen()) {
        m_values.Load(key.Store());
        m_add = static_cast<int>(m_values.addSeconds);
        m_seconds = m_values.seconds;
        m_convert = static_cast<int>(m_values.convertToUtc);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CSelectDirectExportOptionsPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_AS_TRADE, m_asTrade);
    DDX_Check(dx, IDC_CONVERT_UTC, m_convert);
    DDX_Check(dx, IDC_ADD_SECONDS, m_add);
    DDX_Text(dx, IDC_SECONDS, m_seconds);
}

BOOL CSelectDirectExportOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ZONE && HIWORD(wParam) == CBN_SELCHANGE) {
        m_timeZone = m_zones.TakeChoice(GetDlgItem(IDC_ZONE), m_options);
        return TRUE;
    }
    return CExportOptionsPage::OnCommand(wParam, lParam);
}

bool CSelectDirectExportOptionsPage::TakeValues()
{
    if (!UpdateData(TRUE)) {
        return false;
    }
    m_timeZone = m_zones.TakeChoice(GetDlgItem(IDC_ZONE), m_options);
    m_values.addSeconds = m_add != 0;
    m_values.seconds = m_seconds;
    m_values.convertToUtc = m_convert != 0;
    return true;
}

void CSelectDirectExportOptionsPage::StoreValues()
{
    CExportOptionKey key;
    if (key.IsOpen()) {
        m_values.Store(key.Store());
    }
}
