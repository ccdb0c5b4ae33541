#pragma once

#include "framework/afx/Dialog.h"

class CPropertySheet;

// A page of a property sheet or wizard, from a dialog template. The sheet asks the page when
// it is shown (OnSetActive), when it is left (OnKillActive: FALSE keeps it; the default takes
// the controls' values back through UpdateData), on OK (OnApply), on Cancel (OnCancel), and
// in a wizard on Back, Next and Finish.
class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId);

    CPropertySheet* GetSheet() const { return m_pSheet; }
    // The sheet's Apply button follows this flag.
    void SetModified(BOOL changed = TRUE);

    // TRUE to show the page. The default refreshes the controls after the first showing.
    virtual BOOL OnSetActive();
    // TRUE to let the page go.
    virtual BOOL OnKillActive();
    // OK or Apply; TRUE when the values were taken. The default runs OnOK.
    virtual BOOL OnApply();
    void OnOK() override;
    void OnCancel() override;
    // FALSE keeps the sheet open when Cancel is pressed.
    virtual BOOL OnQueryCancel();
    // -1 stays, 0 goes to the neighbouring page, another value is the template id of the page
    // to show.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // FALSE keeps the wizard open; the default takes the controls' values back.
    virtual BOOL OnWizardFinish();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend class CPropertySheet;
    static INT_PTR CALLBACK PageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    CPropertySheet* m_pSheet = nullptr;
    bool m_firstSetActive = true;
};
