#include "server/app/download/MultiplyConnectionDlg.h"

#include "framework/afx/DataExchange.h"
#include "server/app/download/DownloadRes.h"
#include "server/app/symbolsheet/SymbolSheetRes.h"

CMultiplyConnectionDlg::CMultiplyConnectionDlg(CWnd* parent) : CDialog(IDD_MULTIPLY_CONNECTION, parent) {}

void CMultiplyConnectionDlg::DoDataExchange(CDataExchange* dx)
{
    CMultiplyConnectionValues& v = m_values;
    DDX_Check(dx, IDC_RECONNECT_ENABLED, v.enabled);
    DDX_Text(dx, IDC_RECONNECT_MINUTES, v.minutes);
    DDX_DateTimeCtrl(dx, IDC_RECONNECT_FROM, v.fromTime);
    DDX_DateTimeCtrl(dx, IDC_RECONNECT_TO, v.toTime);
    for (int day = 0; day < 7; ++day) {
        DDX_Check(dx, IDC_RECONNECT_SUNDAY + day, v.weekdays[static_cast<std::size_t>(day)]);
    }
    DDX_Radio(dx, IDC_ACTION_REREQUEST, v.action);
}

BOOL CMultiplyConnectionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_values = CMultiplyConnectionValues::FromConfig(m_config);
    UpdateData(FALSE);
    ApplyEnabling();
    return TRUE;
}

BOOL CMultiplyConnectionDlg::OnButtonClicked(UINT id)
{
    if (id != IDC_RECONNECT_ENABLED) {
        return CDialog::OnButtonClicked(id);
    }
    UpdateData(TRUE);
    ApplyEnabling();
    return TRUE;
}

void CMultiplyConnectionDlg::ApplyEnabling()
{
    for (const auto& [id, enabled] : m_values.Enabling()) {
        EnableDlgItem(id, enabled);
    }
}

void CMultiplyConnectionDlg::OnOK()
{
    if (!UpdateData(TRUE)) {
        return;
    }
    m_values.ToConfig(m_config);
    EndDialog(IDOK);
}
