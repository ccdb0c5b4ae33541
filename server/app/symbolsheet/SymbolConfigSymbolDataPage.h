#pragma once

#include "framework/afx/OleDateTime.h"
#include "framework/afx/PropertyPage.h"

#include <array>
#include <string>

class CSymbolConfig;

// "Data": trade price and volume replacing, price factors, the omit switches, the data-filter
// library and the collection schedule of one symbol. The framework's data exchange refuses a
// factor that is not a number; nothing else is checked.
class CSymbolConfigSymbolDataPage : public CPropertyPage {
public:
    CSymbolConfigSymbolDataPage();

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    CSymbolConfig* Config() const;
    void Load(const CSymbolConfig& config);
    void Store(CSymbolConfig& config) const;
    // Each check box enables the controls it switches.
    void ApplyEnabling();

    int m_calcTradePrice = 0;
    int m_tradePriceSource = 0;
    int m_calcTradeVolume = 0;
    int m_tradeVolumeSource = 0;
    int m_multiplyPrice = 0;
    double m_multiplyValue = 1.0;
    int m_dividePrice = 0;
    double m_divideValue = 1.0;
    int m_divideByPrice = 0;
    double m_divideByValue = 1.0;
    int m_omitZeroVolumeTrade = 0;
    int m_omitZeroSizeAsk = 0;
    int m_omitZeroSizeBid = 0;
    int m_useDataFilter = 0;
    int m_scheduleEnabled = 0;
    COleDateTime m_fromTime;
    COleDateTime m_toTime;
    std::array<int, 7> m_weekdays{};
};
