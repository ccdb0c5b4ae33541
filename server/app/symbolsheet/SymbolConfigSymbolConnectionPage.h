#pragma once

#include "framework/afx/OleDateTime.h"
#include "framework/afx/PropertyPage.h"

#include <array>

class CSymbolConfig;

// "Connection": the symbol's "Reconnect when "No data"" rule. The framework's data exchange
// refuses minutes that are not a number; nothing else is checked.
class CSymbolConfigSymbolConnectionPage : public CPropertyPage {
public:
    CSymbolConfigSymbolConnectionPage();

protected:
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    CSymbolConfig* Config() const;
    // "When "No data"" switches every other control of the rule.
    void ApplyEnabling();

    int m_enabled = 0;
    unsigned int m_minutes = 60;
    COleDateTime m_fromTime;
    COleDateTime m_toTime;
    std::array<int, 7> m_weekdays{};
    int m_action = 0;
};
