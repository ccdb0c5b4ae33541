#include "server/app/dialogs/WaitAppDlg.h"

#include "server/app/dialogs/DialogsRes.h"
#include "server/app/dialogs/WaitAppText.h"
#include "server/app/frame/CopyDataPayload.h"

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
    // The name arrives by value; a block that is refused shows the bare line.
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    const std::string name = CCopyDataPayload::Text(data->lpData, data->cbData).value_or(std::string());
    SetDlgItemText(IDC_WAIT_TEXT, kWaitAppText + name);
    ::UpdateWindow(GetDlgItem(IDC_WAIT_TEXT));
    *result = TRUE;
    return TRUE;
}
