#include "server/app/dialogs/AppDlg.h"

#include "framework/afx/DataExchange.h"
#include "framework/afx/FileDialog.h"
#include "server/app/dialogs/AppDlgRules.h"
#include "server/app/dialogs/DialogsRes.h"
#include "server/app/dialogs/FileExists.h"

CAppDlg::CAppDlg(CWnd* parent) : CDialog(IDD_APP, parent) {}

void CAppDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_MULTIPLE_INSTANCES, m_allowMultiplyInstances);
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_PATH, m_path);
    DDX_Check(dx, IDC_WAIT_FOR_START, m_waitForStart);
    DDX_Text(dx, IDC_PAUSE, m_pause);
}

BOOL CAppDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableControls();
    return TRUE;
}

void CAppDlg::EnableControls()
{
    EnableDlgItem(IDC_NAME, CAppDlgRules::IsNameEnabled(m_editMode != 0));
    EnableDlgItem(IDC_PAUSE, CAppDlgRules::IsPauseEnabled(m_waitForStart != 0));
}

BOOL CAppDlg::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_WAIT_FOR_START:
        // Only the check box: a half-typed pause is not judged before OK.
        m_waitForStart = IsDlgButtonChecked(IDC_WAIT_FOR_START) == BST_CHECKED ? 1 : 0;
        EnableControls();
        return TRUE;
    case IDC_BROWSE:
        OnBrowse();
        return TRUE;
    default:
        return FALSE;
    }
}

void CAppDlg::OnBrowse()
{
    // What was typed so far survives the refill below.
    if (!UpdateData(TRUE)) {
        return;
    }
    CFileDialog chooser(TRUE, std::string(), "*.exe", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::string(), this);
    if (chooser.DoModal() == IDOK) {
        const std::string chosen = chooser.GetPathName();
        CAppDlgRules::TakeBrowsedFile(chosen, FileExists(chosen), m_path);
    }
    UpdateData(FALSE);
    EnableControls();
}

void CAppDlg::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    if (CAppDlgRules::CheckOk(m_name, m_path, m_waitForStart != 0, m_pause)) {
        EndDialog(IDOK);
    }
}
