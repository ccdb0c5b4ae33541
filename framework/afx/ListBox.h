#pragma once

#include "framework/afx/Wnd.h"

#include <string>
#include <vector>

// A list box of a dialog: bound by DDX_Control, or wrapping a handle for one call.
class CListBox : public CWnd {
public:
    CListBox() = default;
    explicit CListBox(HWND list) { Attach(list); }
    ~CListBox() override
    {
        if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) != this) {
            Detach();
        }
    }

    int AddString(const std::string& text) const
    {
        return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    int DeleteString(int index) const { return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))); }
    void ResetContent() const { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    int SetTopIndex(int index) const { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
    std::string GetText(int index) const
    {
        const LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
        if (length < 0) {
            return std::string();
        }
        std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
        return buffer.data();
    }
};
