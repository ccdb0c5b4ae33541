#include "framework/testing/Controls.h"

namespace gui_driver {

namespace {

constexpr UINT kAnswerTimeoutMs = 5000;

WPARAM CommandParam(int id, int code)
{
    return MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code));
}

LPARAM PointParam(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

// SendMessage that gives up on a hung program; 0 then.
LRESULT SendWithTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &result)) {
        return 0;
    }
    return static_cast<LRESULT>(result);
}

// Asked in UTF-16: Wine hands a cross-process CB_GETLBTEXT from an ANSI caller the combo's
// UTF-16 text unconverted.
std::string GetComboItem(HWND combo, int index)
{
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutW(combo, CB_GETLBTEXTLEN, index, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &length) ||
        static_cast<LRESULT>(length) <= 0) {
        return std::string();
    }
    std::wstring wide(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG,
                               kAnswerTimeoutMs, &copied) ||
        static_cast<LRESULT>(copied) <= 0) {
        return std::string();
    }
    const int size = static_cast<int>(copied < length ? copied : length);
    std::string text(static_cast<size_t>(size) * 2, '\0');
    text.resize(::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, text.data(), static_cast<int>(text.size()),
                                      nullptr, nullptr));
    return text;
}

}  // namespace

void PostCommand(HWND window, int id, int code, HWND control)
{
    ::PostMessageA(window, WM_COMMAND, CommandParam(id, code), reinterpret_cast<LPARAM>(control));
}

LRESULT SendCommand(HWND window, int id, int code, HWND control)
{
    return ::SendMessageA(window, WM_COMMAND, CommandParam(id, code), reinterpret_cast<LPARAM>(control));
}

void ClickButton(HWND button)
{
    ::PostMessageA(button, BM_CLICK, 0, 0);
}

bool IsChecked(HWND button)
{
    return SendWithTimeout(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool SetCheck(HWND button, bool checked, DWORD timeoutMs)
{
    if (IsChecked(button) != checked) {
        ClickButton(button);
    }
    return WaitUntil([&] { return IsChecked(button) == checked; }, timeoutMs);
}

void ClickAt(HWND window, POINT point)
{
    ::PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
    ::PostMessageA(window, WM_LBUTTONUP, 0, PointParam(point));
}

void DoubleClickAt(HWND window, POINT point)
{
    ClickAt(window, point);
    ::PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(point));
    ::PostMessageA(window, WM_LBUTTONUP, 0, PointParam(point));
}

bool SetText(HWND window, const std::string& text)
{
    return SendWithTimeout(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != 0;
}

std::string GetText(HWND window)
{
    const LRESULT length = SendWithTimeout(window, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0) {
        return std::string();
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT copied = SendWithTimeout(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

bool SelectComboItem(HWND combo, int index)
{
    if (SendWithTimeout(combo, CB_SETCURSEL, index, 0) != index) {
        return false;
    }
    SendWithTimeout(::GetParent(combo), WM_COMMAND, CommandParam(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo));
    return true;
}

bool SelectComboText(HWND combo, const std::string& text)
{
    const std::vector<std::string> items = GetComboItems(combo);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i] == text) {
            return SelectComboItem(combo, static_cast<int>(i));
        }
    }
    return false;
}

std::vector<std::string> GetComboItems(HWND combo)
{
    std::vector<std::string> items;
    const LRESULT count = SendWithTimeout(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        items.push_back(GetComboItem(combo, static_cast<int>(i)));
    }
    return items;
}

}  // namespace gui_driver
