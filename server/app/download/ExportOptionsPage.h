#pragma once

#include "framework/afx/PropertyPage.h"

#include <functional>

class CPropertySheet;

// What the three "Download options" pages share: the wizard buttons each one shows, and its
// values taken and stored both when it is left and when Finish, pressed on it, is taken.
class CExportOptionsPage : public CPropertyPage {
public:
    CExportOptionsPage(UINT templateId, DWORD wizardButtons) : CPropertyPage(templateId), m_wizardButtons(wizardButtons)
    {
    }

    CPropertySheet* m_pSheet = nullptr;
    // Asked after the page took its values on Finish; false keeps the wizard open.
    std::function<bool()> m_canFinish;

protected:
    // Takes the controls' values; false keeps the page open (a refused value).
    virtual bool TakeValues() = 0;
    // Writes the taken values to the registry.
    virtual void StoreValues() = 0;

    BOOL OnSetActive() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnKillActive() override;
    // Values that Finish refuses are not stored: the user may cancel rather than put them right.
    BOOL OnWizardFinish() override;

private:
    static constexpr UINT kShowSheetTitle = WM_APP + 1;

    DWORD m_wizardButtons;
    bool m_shown = false;
};
