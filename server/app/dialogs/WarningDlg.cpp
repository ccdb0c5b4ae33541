#include "server/app/dialogs/WarningDlg.h"

#include "framework/afx/DataExchange.h"
#include "server/app/dialogs/DialogsRes.h"

CWarningDlg::CWarningDlg(CWnd* parent) : CDialog(IDD_WARNING, parent) {}

void CWarningDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_WARNING_TEXT, m_text);
}

BOOL CWarningDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The focus on OK, so the text is not shown selected and Enter closes the box.
    GotoDlgCtrl(GetDlgItem(IDOK));
    return FALSE;
}
