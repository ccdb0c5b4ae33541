#pragma once

#include <windows.h>

#include <string>

// A window handle in a small class with virtual handlers. Windows made by Create/CreateEx use
// our own window procedure; existing windows (controls of a dialog, common controls) are
// subclassed. Either way every message reaches WindowProc on the window's own thread, which
// offers it to the handlers below and passes what they leave to Default().
//
// Notifications of child controls (WM_COMMAND with a control handle, WM_NOTIFY, WM_DRAWITEM,
// WM_MEASUREITEM) are first offered to the child's own object (OnChildNotify), so a control
// class keeps its own behaviour wherever it is placed.
class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object of a window made or subclassed here; nullptr for any other window.
    static CWnd* FromHandlePermanent(HWND hWnd);

    // A window of our own class (registered once per module, arrow cursor, no background
    // brush unless given). `parent` may be null; `idOrMenu` is the child id or the menu handle.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                  HWND parent, UINT_PTR idOrMenu, void* param = nullptr);
    // The same from a filled CREATESTRUCT (position and size may be CW_USEDEFAULT).
    BOOL CreateEx(const CREATESTRUCTA& cs);
    // A window of a class registered elsewhere (a common control): created, then subclassed.
    BOOL CreateControl(DWORD exStyle, const char* className, const char* title, DWORD style, const RECT& rect,
                       HWND parent, UINT id);
    // Registers a class of ours with the given style, cursor and brush; returns its name.
    static const char* RegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                        HICON icon = nullptr);

    // Takes over an existing window (a dialog control, say) until UnsubclassWindow or its end.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT id, HWND parent);
    HWND UnsubclassWindow();
    // Binds or releases the handle without touching the window procedure.
    void Attach(HWND hWnd) { m_hWnd = hWnd; }
    HWND Detach();

    virtual BOOL DestroyWindow();

    // Offered every message the application's loop takes for this window or one of its
    // children, before it is translated and dispatched; TRUE when it was handled here (an
    // accelerator, a dialog's keyboard navigation) and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // The window procedure of this object: handlers first, then Default().
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The previous procedure (subclassed windows) or DefWindowProc, for the message being handled.
    LRESULT Default();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // --- thin wrappers of what the windows use ---
    BOOL ShowWindow(int show) const { return ::ShowWindow(m_hWnd, show); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) const { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    void UpdateWindow() const { ::UpdateWindow(m_hWnd); }
    void Invalidate(BOOL erase = TRUE) const { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) const
    {
        ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE) const
    {
        MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
    }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void SetWindowText(const std::string& text) const { ::SetWindowTextA(m_hWnd, text.c_str()); }
    std::string GetWindowText() const;
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    void SetDlgItemText(int id, const std::string& text) const { ::SetDlgItemTextA(m_hWnd, id, text.c_str()); }
    std::string GetDlgItemText(int id) const;
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) const { return ::SetTimer(m_hWnd, id, elapseMs, nullptr); }
    BOOL KillTimer(UINT_PTR id) const { return ::KillTimer(m_hWnd, id); }
    void SetFont(HFONT font, BOOL redraw = TRUE) const { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void CenterWindow(HWND alternateOwner = nullptr) const;

protected:
    // Handlers. Return FALSE (or -1 from OnCreate) where the Win32 message says so; a handler
    // that wants the default processing calls Default() itself.
    virtual int OnCreate(CREATESTRUCTA* create);
    virtual void OnDestroy();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnPaint();
    virtual void OnClose();
    // A menu item, accelerator or control notification; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification this control sent to its parent, offered back to the control first.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Any other message; TRUE with *result set when handled.
    virtual BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // After the last message of the window (WM_NCDESTROY). Self-deleting windows override it.
    virtual void PostNcDestroy();

    // The message being handled, for Default().
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const CurrentMessage& GetCurrentMessage() const { return m_current; }

private:
    static LRESULT CALLBACK StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void Bind(HWND hWnd);
    void Unbind();

    WNDPROC m_superProc;  // previous procedure of a subclassed window; null for our own class
    CurrentMessage m_current;
};

// The module this code is linked into (a DLL and its program each register their own classes).
HINSTANCE AfxGetInstanceHandle();
