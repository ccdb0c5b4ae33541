#pragma once

#include "framework/afx/Wnd.h"

class CDataExchange;

// A dialog from a resource template, modal (DoModal) or modeless (Create). The window is
// subclassed as it initialises, so the handlers of CWnd apply; OK and Cancel run OnOK and
// OnCancel, other button clicks OnButtonClicked. DoDataExchange moves values between the
// controls and the members: towards the controls in OnInitDialog, back with validation in
// OnOK, which keeps the dialog open when a value is refused.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or the EndDialog value; -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // Modeless: the window stays until EndDialog or DestroyWindow.
    virtual BOOL Create(UINT templateId = 0, CWnd* parent = nullptr);
    void EndDialog(int result);
    int GetResult() const { return m_result; }
    UINT GetTemplateId() const { return m_templateId; }

    // TRUE: every value went across; FALSE: a refused value (the user was told).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Control helpers.
    void CheckDlgButton(int id, UINT check) const;
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId) const;
    void GotoDlgCtrl(HWND control) const;
    void EnableDlgItem(int id, BOOL enable) const { ::EnableWindow(GetDlgItem(id), enable); }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Returns TRUE to let the system put the focus on the first control.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    // A click on a button other than OK and Cancel; TRUE when handled.
    virtual BOOL OnButtonClicked(UINT id);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_templateId;
    HWND m_parent;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND OwnerWindow() const;

    bool m_modal = false;
    int m_result = 0;
};
