#include "server/app/download/SelectTextExportOptionsPage.h"

#include "framework/afx/DataExchange.h"
#include "framework/afx/FolderDialog.h"
#include "server/app/download/DownloadRes.h"
#include "server/app/download/ExportOptionKey.h"
#include "server/feed/helpers/ProgramPaths.h"

CSelectTextExportOptionsPage::CSelectTextExportOptionsPage() : CExportOptionsPage(IDD_EXPORT_TEXT, PSWIZB_BACK | PSWIZB_FINISH), m_values(GetInstallPath())
{
}

BOOL CSelectTextExportOptionsPage::OnInitDialog()
{
    CExportOptionsPage::OnInitDialog();
    m_zones.Fill(GetDlgItem(IDC_ZONE), m_options.m_defaultTimeZone);
    CExportOptionKey key;
    if (key.IsOpen()) {
        m_values.Load(key.Store());
        m_folder = m_values.folder;
        m_format = static_cast<int>(m_values.format);
        m_digits = m_values.digits;
        m_separator = m_values.separator;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CSelectTextExportOptionsPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, IDC_METASTOCK, m_format);
    DDX_Text(dx, IDC_DIGITS, m_digits);
    DDX_Text(dx, IDC_SEPARATOR, m_separator);
    DDX_Text(dx, IDC_OUTPUT_FOLDER, m_folder);
}

BOOL CSelectTextExportOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_ZONE && HIWORD(wParam) == CBN_SELCHANGE) {
        m_timeZone = m_zones.TakeChoice(GetDlgItem(IDC_ZONE), m_options);
        return TRUE;
    }
    return CExportOptionsPage::OnCommand(wParam, lParam);
}

BOOL CSelectTextExportOptionsPage::OnButtonClicked(UINT id)
{
    if (id != IDC_BROWSE_FOLDER) {
        return FALSE;
    }
    OnBrowse();
    return TRUE;
}

void CSelectTextExportOptionsPage::OnBrowse()
{
    UpdateData(TRUE);
    // The chooser may move the current folder; the server's relative paths rely on it.
    char current[MAX_PATH] = {};
    const DWORD length = ::GetCurrentDirectoryA(MAX_PATH, current);
    CFolderDialog chooser("Please select directory", m_folder, this);
    if (chooser.DoModal() == IDOK) {
        m_folder = SExportTextValues::ChosenFolder(chooser.GetPathName());
    }
    if (length > 0 && length < MAX_PATH) {
        ::SetCurrentDirectoryA(current);
    }
    UpdateData(FALSE);
}

bool CSelectTextExportOptionsPage::TakeValues()
{
    if (!UpdateData(TRUE)) {
        return false;
    }
    m_timeZone = m_zones.TakeChoice(GetDlgItem(IDC_ZONE), m_options);
    m_values.folder = m_folder;
    m_values.format = m_format < 0 ? 0u : static_cast<std::uint32_t>(m_format);
    m_values.digits = m_digits;
    m_values.separator = m_separator;
    return true;
}

void CSelectTextExportOptionsPage::StoreValues()
{
    CExportOptionKey key;
    if (key.IsOpen()) {
        m_values.Store(key.Store());
    }
}
