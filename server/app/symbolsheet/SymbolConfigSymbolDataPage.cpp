#include "server/app/symbolsheet/SymbolConfigSymbolDataPage.h"

#include "framework/afx/ComboBox.h"
#include "framework/afx/DataExchange.h"
#include "server/app/symbolsheet/SymbolConfigSheet.h"
#include "server/app/symbolsheet/SymbolSheetRes.h"
#include "server/app/symbolsheet/WeekdayFlags.h"
#include "server/symbols/config/SymbolConfig.h"

namespace {

constexpr int kPriceSources[] = {IDC_PRICE_ASK, IDC_PRICE_BID, IDC_PRICE_MID};
constexpr int kVolumeSources[] = {IDC_VOLUME_ASK, IDC_VOLUME_BID, IDC_VOLUME_MID, IDC_VOLUME_SESSION};

}  // namespace

CSymbolConfigSymbolDataPage::CSymbolConfigSymbolDataPage() : CPropertyPage(IDD_SYMBOL_DATA) {}

CSymbolConfig* CSymbolConfigSymbolDataPage::Config() const
{
    CSymbolConfigSheet* sheet = CSymbolConfigSheet::Of(*this);
    return sheet != nullptr ? sheet->m_pSymbolConfig : nullptr;
}

void CSymbolConfigSymbolDataPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_CALC_PRICE, m_calcTradePrice);
    DDX_Radio(dx, IDC_PRICE_ASK, m_tradePriceSource);
    DDX_Check(dx, IDC_CALC_VOLUME, m_calcTradeVolume);
    DDX_Radio(dx, IDC_VOLUME_ASK, m_tradeVolumeSource);
    DDX_Check(dx, IDC_MULTIPLY_PRICE, m_multiplyPrice);
    DDX_Text(dx, IDC_MULTIPLY_VALUE, m_multiplyValue);
    DDX_Check(dx, IDC_DIVIDE_PRICE, m_dividePrice);
    DDX_Text(dx, IDC_DIVIDE_VALUE, m_divideValue);
    DDX_Check(dx, IDC_DIVIDE_BY_PRICE, m_divideByPrice);
    DDX_Text(dx, IDC_DIVIDE_BY_VALUE, m_divideByValue);
    DDX_Check(dx, IDC_OMIT_ZERO_VOLUME, m_omitZeroVolumeTrade);
    DDX_Check(dx, IDC_OMIT_ZERO_ASK, m_omitZeroSizeAsk);
    DDX_Check(dx, IDC_OMIT_ZERO_BID, m_omitZeroSizeBid);
    DDX_Check(dx, IDC_USE_FILTER, m_useDataFilter);
    DDX_Check(dx, IDC_SCHEDULE_ENABLED, m_scheduleEnabled);
    DDX_DateTimeCtrl(dx, IDC_SCHEDULE_FROM, m_fromTime);
    DDX_DateTimeCtrl(dx, IDC_SCHEDULE_TO, m_toTime);
    // "Sunday" to "Saturday" are seven consecutive ids.
    for (int day = 0; day < 7; ++day) {
        DDX_Check(dx, IDC_SCHEDULE_SUNDAY + day, m_weekdays[static_cast<std::size_t>(day)]);
    }
}

BOOL CSymbolConfigSymbolDataPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CSymbolConfigSheet* sheet = CSymbolConfigSheet::Of(*this);
    if (sheet != nullptr && sheet->m_pFilterLibraries != nullptr) {
        CComboBox list(GetDlgItem(IDC_FILTER_LIST));
        for (const CDataDll& library : *sheet->m_pFilterLibraries) {
            if (library.hModule != nullptr) {
                list.AddString(library.path);
            }
        }
    }
    return TRUE;
}

BOOL CSymbolConfigSymbolDataPage::OnSetActive()
{
    if (const CSymbolConfig* config = Config()) {
        Load(*config);
        CComboBox list(GetDlgItem(IDC_FILTER_LIST));
        list.SetCurSel(config->dataFilter.path.empty() ? -1 : list.FindStringExact(-1, config->dataFilter.path));
    }
    UpdateData(FALSE);
    ApplyEnabling();
    return CPropertyPage::OnSetActive();
}

BOOL CSymbolConfigSymbolDataPage::OnKillActive()
{
    if (!UpdateData(TRUE)) {
        return FALSE;
    }
    if (CSymbolConfig* config = Config()) {
        Store(*config);
        CComboBox list(GetDlgItem(IDC_FILTER_LIST));
        const int selected = list.GetCurSel();
        if (selected >= 0) {
            config->dataFilter.path = list.GetLBText(selected);
        }
    }
    return TRUE;
}

BOOL CSymbolConfigSymbolDataPage::OnButtonClicked(UINT id)
{
    switch (id) {
    case IDC_CALC_PRICE:
    case IDC_CALC_VOLUME:
    case IDC_MULTIPLY_PRICE:
    case IDC_DIVIDE_PRICE:
    case IDC_DIVIDE_BY_PRICE:
    case IDC_USE_FILTER:
    case IDC_SCHEDULE_ENABLED:
        UpdateData(TRUE);
        ApplyEnabling();
        return TRUE;
    default:
        return CPropertyPage::OnButtonClicked(id);
    }
}

void CSymbolConfigSymbolDataPage::ApplyEnabling()
{
    for (const int id : kPriceSources) {
        EnableDlgItem(id, m_calcTradePrice != 0);
    }
    for (const int id : kVolumeSources) {
        EnableDlgItem(id, m_calcTradeVolume != 0);
    }
    EnableDlgItem(IDC_MULTIPLY_VALUE, m_multiplyPrice != 0);
    EnableDlgItem(IDC_DIVIDE_VALUE, m_dividePrice != 0);
    EnableDlgItem(IDC_DIVIDE_BY_VALUE, m_divideByPrice != 0);
    EnableDlgItem(IDC_FILTER_LIST, m_useDataFilter != 0);
    EnableDlgItem(IDC_SCHEDULE_FROM, m_scheduleEnabled != 0);
    EnableDlgItem(IDC_SCHEDULE_TO, m_scheduleEnabled != 0);
    for (int day = 0; day < 7; ++day) {
        EnableDlgItem(IDC_SCHEDULE_SUNDAY + day, m_scheduleEnabled != 0);
    }
}

void CSymbolConfigSymbolDataPage::Load(const CSymbolConfig& config)
{
    m_calcTradePrice = config.calcTradePrice != 0;
    m_tradePriceSource = static_cast<int>(config.tradePriceSource);
    m_calcTradeVolume = config.calcTradeVolume != 0;
    m_tradeVolumeSource = static_cast<int>(config.tradeVolumeSource);
    m_multiplyPrice = config.multiplyPrice != 0;
    m_multiplyValue = config.multiplyValue;
    m_dividePrice = config.dividePrice != 0;
    m_divideValue = config.divideValue;
    m_divideByPrice = config.divideByPrice != 0;
    m_divideByValue = config.divideByValue;
    m_omitZeroVolumeTrade = config.omitZeroVolumeTrade != 0;
    m_omitZeroSizeAsk = config.omitZeroSizeAsk != 0;
    m_omitZeroSizeBid = config.omitZeroSizeBid != 0;
    m_useDataFilter = config.useDataFilter != 0;
    m_scheduleEnabled = config.schedule.scheduleEnabled != 0;
    m_fromTime = config.schedule.fromTime;
    m_toTime = config.schedule.toTime;
    m_weekdays = CWeekdayFlags::Get(config.schedule);
}

void CSymbolConfigSymbolDataPage::Store(CSymbolConfig& config) const
{
    config.calcTradePrice = m_calcTradePrice != 0;
    // A group with no button checked keeps the stored choice.
    if (m_tradePriceSource >= 0) {
        config.tradePriceSource = static_cast<std::uint32_t>(m_tradePriceSource);
    }
    config.calcTradeVolume = m_calcTradeVolume != 0;
    if (m_tradeVolumeSource >= 0) {
        config.tradeVolumeSource = static_cast<std::uint32_t>(m_tradeVolumeSource);
    }
    config.multiplyPrice = m_multiplyPrice != 0;
    config.multiplyValue = m_multiplyValue;
    config.dividePrice = m_dividePrice != 0;
    config.divideValue = m_divideValue;
    config.divideByPrice = m_divideByPrice != 0;
    config.divideByValue = m_divideByValue;
    config.omitZeroVolumeTrade = m_omitZeroVolumeTrade != 0;
    config.omitZeroSizeAsk = m_omitZeroSizeAsk != 0;
    config.omitZeroSizeBid = m_omitZeroSizeBid != 0;
    config.useDataFilter = m_useDataFilter != 0;
    config.schedule.scheduleEnabled = m_scheduleEnabled != 0;
    config.schedule.fromTime = m_fromTime;
    config.schedule.toTime = m_toTime;
    CWeekdayFlags::Set(m_weekdays, config.schedule);
}
