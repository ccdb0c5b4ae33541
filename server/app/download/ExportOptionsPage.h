#pragma once

#include "framework/afx/PropertyPage.h"

#include <functional>

class CPropertySheet;

// What the three "Download options" pages share: the wizard buttons each one shows, and its
// values taken and stored both when it is left and when Finish is pressed on it.
class CExportOptionsPage : public CPropertyPage {
public:
    CExportOptionsPage(UINT templateId, DWORD wizardButtons) : CPropertyPage(templateId), m_wizardButtons(wizardButtons)
    {
    }

    CPropertySheet* m_pSheet = nullptr;
    // Asked after the page took its values on Finish; false keeps the wizard open.
    std::function<bool()> m_canFinish;

protected:
    // False keeps the page open (a refused value).
    virtual bool TakeValues() = 0;

    BOOL OnSetActive() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnKillActive() override { return TakeValues() ? TRUE : FALSE; }
    BOOL OnWizardFinish() override { return TakeValues() && (!m_canFinish || m_canFinish()) ? TRUE : FALSE; }

private:
    static constexpr UINT kShowSheetTitle = WM_APP + 1;

    DWORD m_wizardButtons;
    bool m_shown = false;
};
