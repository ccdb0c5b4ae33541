#include "server/app/download/MultiplyDataDlg.h"

#include "framework/afx/ComboBox.h"
#include "framework/afx/DataExchange.h"
#include "server/app/download/DownloadRes.h"
#include "server/app/symbolsheet/SymbolSheetRes.h"

CMultiplyDataDlg::CMultiplyDataDlg(CWnd* parent, std::vector<CDataDll> filterLibraries)
    : CDialog(IDD_MULTIPLY_DATA, parent), m_filterLibraries(std::move(filterLibraries))
{
}

void CMultiplyDataDlg::DoDataExchange(CDataExchange* dx)
{
    CMultiplyDataValues& v = m_values;
    DDX_Check(dx, IDC_CALC_PRICE, v.calcTradePrice);
    DDX_Radio(dx, IDC_PRICE_ASK, v.tradePriceSource);
    DDX_Check(dx, IDC_CALC_VOLUME, v.calcTradeVolume);
    DDX_Radio(dx, IDC_VOLUME_ASK, v.tradeVolumeSource);
    DDX_Check(dx, IDC_MULTIPLY_PRICE, v.multiplyPrice);
    DDX_Text(dx, IDC_MULTIPLY_VALUE, v.multiplyValue);
    DDX_Check(dx, IDC_DIVIDE_PRICE, v.dividePrice);
    DDX_Text(dx, IDC_DIVIDE_VALUE, v.divideValue);
    DDX_Check(dx, IDC_DIVIDE_BY_PRICE, v.divideByPrice);
    DDX_Text(dx, IDC_DIVIDE_BY_VALUE, v.divideByValue);
    DDX_Check(dx, IDC_OMIT_ZERO_VOLUME, v.omitZeroVolumeTrade);
    DDX_Check(dx, IDC_OMIT_ZERO_ASK, v.omitZeroSizeAsk);
    DDX_Check(dx, IDC_OMIT_ZERO_BID, v.omitZeroSizeBid);
    DDX_Check(dx, IDC_USE_FILTER, v.useDataFilter);
    DDX_Check(dx, IDC_SCHEDULE_ENABLED, v.scheduleEnabled);
    DDX_DateTimeCtrl(dx, IDC_SCHEDULE_FROM, v.fromTime);
    DDX_DateTimeCtrl(dx, IDC_SCHEDULE_TO, v.toTime);
    for (int day = 0; day < 7; ++day) {
        DDX_Check(dx, IDC_SCHEDULE_SUNDAY + day, v.weekdays[static_cast<std::size_t>(day)]);
    }
}

BOOL CMultiplyDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_values = CMultiplyDataValues::FromConfig(m_config);
    CComboBox list(GetDlgItem(IDC_FILTER_LIST));
    for (const CDataDll& library : m_filterLibraries) {
        if (library.hModule != nullptr) {
            list.AddString(library.path);
        }
    }
    UpdateData(FALSE);
    ApplyEnabling();
    return TRUE;
}

BOOL CMultiplyDataDlg::OnButtonClicked(UINT id)
{
    if (!CMultiplyDataValues::IsSwitch(static_cast<int>(id))) {
        return CDialog::OnButtonClicked(id);
    }
    UpdateData(TRUE);
    ApplyEnabling();
    return TRUE;
}

void CMultiplyDataDlg::ApplyEnabling()
{
    for (const auto& [id, enabled] : m_values.Enabling()) {
        EnableDlgItem(id, enabled);
    }
}

void CMultiplyDataDlg::OnOK()
{
    // A factor that is not a number is refused by the data exchange, which keeps the dialog.
    if (!UpdateData(TRUE)) {
        return;
    }
    CComboBox list(GetDlgItem(IDC_FILTER_LIST));
    const int selected = list.GetCurSel();
    m_values.ToConfig(m_config, selected >= 0 ? list.GetLBText(selected) : std::string());
    EndDialog(IDOK);
}
