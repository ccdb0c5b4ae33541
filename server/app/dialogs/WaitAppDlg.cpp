#include "server/app/dialogs/WaitAppDlg.h"

#include "server/app/CopyDataText.h"
#include "server/app/dialogs/DialogsRes.h"
#include "server/app/dialogs/WaitAppText.h"

CWaitAppDlg::CWaitAppDlg() : CDialog(IDD_WAIT_APP) {}

BOOL CWaitAppDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_WAIT_TEXT, kWaitAppText);
    return TRUE;
}

BOOL CWaitAppDlg::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    if (message != WM_COPYDATA || lParam == 0) {
        return FALSE;
    }
    // The name arrives by value; a block that is no text shows the bare line.
    const std::string name = CopyDataText(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    SetDlgItemText(IDC_WAIT_TEXT, kWaitAppText + name);
    ::UpdateWindow(GetDlgItem(IDC_WAIT_TEXT));
    *result = TRUE;
    return TRUE;
}
