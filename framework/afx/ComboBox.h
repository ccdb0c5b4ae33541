#pragma once

#include "framework/afx/Wnd.h"

#include <string>
#include <vector>

// A combo box of a dialog: bound by DDX_Control, or wrapping a handle for one call.
class CComboBox : public CWnd {
public:
    CComboBox() = default;
    explicit CComboBox(HWND combo) { Attach(combo); }
    ~CComboBox() override
    {
        if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) != this) {
            Detach();
        }
    }

    int AddString(const std::string& text) const
    {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    }
    void ResetContent() const { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    int FindStringExact(int after, const std::string& text) const
    {
        return static_cast<int>(
            SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text.c_str())));
    }
    DWORD_PTR GetItemData(int index) const
    {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    void SetItemData(int index, DWORD_PTR data) const
    {
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data));
    }
    std::string GetLBText(int index) const
    {
        const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        if (length < 0) {
            return std::string();
        }
        std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
        return buffer.data();
    }
};
