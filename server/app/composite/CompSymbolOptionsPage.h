#pragma once

#include "framework/afx/PropertyPage.h"

#include <cstdint>

class CFormulaSymbol;

// "Calculation options" of the composite-symbol sheet: compute at every tick, or every so many
// milliseconds (10 to 3,600,000).
class CCompSymbolOptionsPage : public CPropertyPage {
public:
    static constexpr unsigned kMinPeriodMs = 10;
    static constexpr unsigned kMaxPeriodMs = 3600000;

    CCompSymbolOptionsPage();

    CFormulaSymbol* m_pSymbol = nullptr;
    int m_calcMode = -1;
    unsigned int m_periodMs = 0;

protected:
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;
};
