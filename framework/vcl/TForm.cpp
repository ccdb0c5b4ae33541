#include "framework/vcl/TForm.h"

#include "framework/afx/WindowMessageBox.h"

// A form whose object goes first has its window destroyed by the base class, when OnDestroy is
// no longer ours: it leaves the stay-on-top forms here.
TForm::~TForm()
{
    if (FStayOnTop && m_hWnd != nullptr) {
        AfxKeepOnTop(m_hWnd, false);
    }
}

HFONT TForm::DefaultFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

BOOL TForm::CreateForm(const std::string& caption, int width, int height, bool stayOnTop)
{
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT | (stayOnTop ? WS_EX_TOPMOST : 0);
    const RECT place = {0, 0, width, height};
    const char* cls = RegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    if (!CreateEx(exStyle, cls, caption.c_str(), style, place, nullptr, 0)) {
        return FALSE;
    }
    FStayOnTop = stayOnTop;
    if (FStayOnTop) {
        AfxKeepOnTop(m_hWnd, true);
    }
    return TRUE;
}

LRESULT TForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (FStayOnTop && message == AfxOnTopChangedMessage()) {
        AfxPlaceOnTop(m_hWnd);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void TForm::OnDestroy()
{
    if (FStayOnTop) {
        AfxKeepOnTop(m_hWnd, false);
    }
    CWnd::OnDestroy();
}

SIZE TForm::ClientSize() const
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    return {client.right, client.bottom};
}

int TForm::ShowModal()
{
    FModalResult = mrNone;
    if (FStayOnTop) {
        // Shown in its band: below a box of a worker thread that opened first.
        AfxPlaceOnTop(m_hWnd);
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow(m_hWnd);
    if (FStayOnTop) {
        // What the show asked of the display goes out first (a wait of no time hands the
        // driver's queue over), then the open boxes come to its front after the form.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
        AfxShowOwnerlessBoxesInFront();
    }
    MSG msg;
    while (FModalResult == mrNone && IsWindow(m_hWnd)) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The application was told to end: leave the loop, and let the outer one see it too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            FModalResult = mrCancel;
            break;
        }
        if ((msg.hwnd == m_hWnd || IsChild(m_hWnd, msg.hwnd)) && PreTranslateMessage(&msg)) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (IsWindow(m_hWnd)) {
        ShowWindow(SW_HIDE);
    }
    return FModalResult;
}

BOOL TForm::PreTranslateMessage(MSG* msg)
{
    // Tab between controls, Enter and Escape as in a dialog.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        FModalResult = mrCancel;
        return TRUE;
    }
    return IsDialogMessageA(m_hWnd, msg);
}

HWND TForm::AddButton(UINT id, const std::string& text, int x, int y, int width, int height, int modalResult,
                      DWORD extraStyle)
{
    HWND button = CreateWindowExA(0, "BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | extraStyle, x, y,
                                  width, height, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                  AfxGetInstanceHandle(), nullptr);
    ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
    if (modalResult != mrNone) {
        FButtonResults[id] = modalResult;
    }
    return button;
}

HWND TForm::AddLabel(UINT id, const std::string& text, int x, int y, int width, int height, HFONT font)
{
    HWND label = CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, x, y,
                                 width, height, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                 AfxGetInstanceHandle(), nullptr);
    ::SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font : DefaultFont()), FALSE);
    return label;
}

void TForm::SetTimer(UINT id, UINT intervalMs, std::function<void()> onTimer)
{
    FTimers[id] = Timer{intervalMs, std::move(onTimer)};
}

void TForm::EnableTimer(UINT id, bool enabled)
{
    const auto it = FTimers.find(id);
    if (it == FTimers.end()) {
        return;
    }
    if (enabled) {
        CWnd::SetTimer(id, it->second.Interval);
    } else {
        KillTimer(id);
    }
}

void TForm::OnTimer(UINT_PTR id)
{
    const auto it = FTimers.find(static_cast<UINT>(id));
    if (it != FTimers.end() && it->second.OnTimer) {
        it->second.OnTimer();
    }
}

BOOL TForm::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (lParam == 0 && (id == IDOK || id == IDCANCEL)) {
        // Enter and Escape through IsDialogMessage.
        const auto it = FButtonResults.find(id);
        if (id == IDCANCEL) {
            FModalResult = mrCancel;
        } else if (it != FButtonResults.end()) {
            FModalResult = it->second;
        }
        return TRUE;
    }
    if (code == BN_CLICKED) {
        const auto it = FButtonResults.find(id);
        if (it != FButtonResults.end()) {
            FModalResult = it->second;
        } else {
            OnButton(id);
        }
        return TRUE;
    }
    return OnControlCommand(id, code);
}

void TForm::OnClose() { FModalResult = mrCancel; }
