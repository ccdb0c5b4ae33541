#include "server/app/options/ZorvPropertyCommonPage.h"

#include "framework/afx/DataExchange.h"
#include "framework/afx/FileDialog.h"
#include "server/app/options/OptionsRes.h"

CZorvPropertyCommonPage::CZorvPropertyCommonPage() : COptionSetPage(IDD_OPTIONS_COMMON) {}

void CZorvPropertyCommonPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Radio(dx, IDC_RECONNECT, m_values.reconnectAction);
    DDX_Check(dx, IDC_AUTO_LOAD, m_values.autoLoad);
    DDX_Text(dx, IDC_DEFAULT_CFG, m_values.defaultCfg);
    DDV_MaxChars(dx, m_values.defaultCfg, SCommonPageValues::kMaxOptionText);
    DDX_Check(dx, IDC_AUTO_CONNECT, m_values.autoConnect);
    DDX_Radio(dx, IDC_SORT_VENDOR, m_values.sortDirection);
    DDX_Check(dx, IDC_COMMON_DEBUG, m_values.debug);
}

void CZorvPropertyCommonPage::ShowOptions(const COptionValues& options)
{
    m_values = SCommonPageValues::FromOptions(options);
}

BOOL CZorvPropertyCommonPage::OnSetActive()
{
    COptionSetPage::OnSetActive();
    EnableControls();
    return TRUE;
}

BOOL CZorvPropertyCommonPage::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_AUTO_LOAD:
        m_values.autoLoad = IsDlgButtonChecked(IDC_AUTO_LOAD) == BST_CHECKED ? 1 : 0;
        EnableControls();
        return TRUE;
    case IDC_BROWSE_CFG:
        OnBrowse();
        return TRUE;
    default:
        return FALSE;
    }
}

void CZorvPropertyCommonPage::EnableControls()
{
    const BOOL enable = SCommonPageValues::IsAutoLoadPartEnabled(m_values.autoLoad) ? TRUE : FALSE;
    EnableDlgItem(IDC_BROWSE_CFG, enable);
    EnableDlgItem(IDC_AUTO_CONNECT, enable);
}

void CZorvPropertyCommonPage::OnBrowse()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    CFileDialog chooser(TRUE, std::string(), "*.qvs", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::string(), this);
    chooser.m_title = "Please select Quoriant RT symbol set file";
    if (chooser.DoModal() == IDOK) {
        m_values.defaultCfg = chooser.GetPathName();
    }
    UpdateData(FALSE);
    EnableControls();
}
