#include "server/app/dialogs/DllDlg.h"

#include "framework/afx/DataExchange.h"
#include "framework/afx/FileDialog.h"
#include "server/app/dialogs/DialogsRes.h"
#include "server/app/dialogs/DllDlgRules.h"
#include "server/app/dialogs/FileExists.h"

CDllDlg::CDllDlg(CWnd* parent) : CDialog(IDD_DLL, parent) {}

void CDllDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_PATH, m_path);
}

BOOL CDllDlg::OnButtonClicked(UINT id)
{
    if (id != IDC_BROWSE) {
        return FALSE;
    }
    OnBrowse();
    return TRUE;
}

void CDllDlg::OnBrowse()
{
    // A name typed before browsing is kept, so read it first.
    UpdateData(TRUE);
    CFileDialog chooser(TRUE, std::string(), "*.dll", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, std::string(), this);
    chooser.m_title = "Please select Data filter DLL";
    if (chooser.DoModal() == IDOK) {
        const std::string chosen = chooser.GetPathName();
        CDllDlgRules::TakeBrowsedFile(chosen, FileExists(chosen), m_name, m_path);
    }
    UpdateData(FALSE);
}

void CDllDlg::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    if (CDllDlgRules::CheckOk(m_name, m_path)) {
        EndDialog(IDOK);
    }
}
