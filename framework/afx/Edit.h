#pragma once

#include "framework/afx/Wnd.h"

// An edit control of a dialog: bound by DDX_Control, or wrapping a handle for one call.
class CEdit : public CWnd {
public:
    CEdit() = default;
    explicit CEdit(HWND edit) { Attach(edit); }
    ~CEdit() override
    {
        if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) != this) {
            Detach();
        }
    }

    void SetLimitText(UINT count) const { SendMessage(EM_LIMITTEXT, count); }
    void SetSel(int start, int end) const { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    void SetReadOnly(BOOL readOnly = TRUE) const { SendMessage(EM_SETREADONLY, readOnly); }
};
