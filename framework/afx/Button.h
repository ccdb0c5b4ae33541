#pragma once

#include "framework/afx/Wnd.h"

// A button control of a dialog: bound by DDX_Control, or wrapping a handle for one call.
class CButton : public CWnd {
public:
    CButton() = default;
    explicit CButton(HWND button) { Attach(button); }
    ~CButton() override { ReleaseWrapped(); }

    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    void Click() const { SendMessage(BM_CLICK); }

private:
    void ReleaseWrapped()
    {
        if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) != this) {
            Detach();
        }
    }
};
