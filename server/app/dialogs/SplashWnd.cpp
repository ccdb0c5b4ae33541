#include "server/app/dialogs/SplashWnd.h"

#include "framework/afx/WinApp.h"
#include "server/app/dialogs/SplashRules.h"

bool CSplashWnd::s_enabled = false;
CSplashWnd* CSplashWnd::s_current = nullptr;

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd()
{
    if (m_bitmap != nullptr) {
        ::DeleteObject(m_bitmap);
    }
    if (m_mark != nullptr) {
        ::DeleteObject(m_mark);
    }
}

void CSplashWnd::EnableSplashScreen(bool enable)
{
    s_enabled = enable;
}

void CSplashWnd::ShowSplashScreen(CWnd* parent)
{
    if (!s_enabled || s_current != nullptr) {
        return;
    }
    auto* splash = new CSplashWnd();
    s_current = splash;
    if (!splash->Create(parent)) {
        // A window that got as far as WM_NCDESTROY has deleted its object already.
        if (s_current == splash) {
            s_current = nullptr;
            delete splash;
        }
        return;
    }
    splash->UpdateWindow();
}

BOOL CSplashWnd::PreTranslateAppMessage(MSG* msg)
{
    if (!CSplashRules::HidesSplash(msg->message, s_current != nullptr)) {
        return FALSE;
    }
    s_current->HideSplashScreen();
    return TRUE;
}

BOOL CSplashWnd::Create(CWnd* parent)
{
    HINSTANCE module = AfxGetInstanceHandle();
    m_bitmap = ::LoadBitmapA(module, MAKEINTRESOURCEA(CSplashRules::kBitmap));
    if (m_bitmap == nullptr) {
        return FALSE;
    }
    m_mark = ::LoadBitmapA(module, MAKEINTRESOURCEA(CSplashRules::kSecondBitmap));
    BITMAP info = {};
    ::GetObjectA(m_bitmap, sizeof info, &info);
    const RECT rect = {0, 0, info.bmWidth, info.bmHeight};
    return CreateEx(0, RegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), "", WS_POPUP | WS_VISIBLE, rect,
                    parent != nullptr ? parent->GetSafeHwnd() : nullptr, 0);
}

int CSplashWnd::OnCreate(CREATESTRUCTA*)
{
    CenterWindow();
    SetTimer(CSplashRules::kTimerId, CSplashRules::kTimeoutMs);
    return 0;
}

void CSplashWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    HDC memory = ::CreateCompatibleDC(dc);
    if (memory != nullptr) {
        BITMAP info = {};
        ::GetObjectA(m_bitmap, sizeof info, &info);
        HGDIOBJ old = ::SelectObject(memory, m_bitmap);
        ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
    }
    ::EndPaint(m_hWnd, &paint);
}

void CSplashWnd::OnTimer(UINT_PTR id)
{
    if (id == CSplashRules::kTimerId) {
        HideSplashScreen();
    }
}

void CSplashWnd::HideSplashScreen()
{
    DestroyWindow();
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->GetSafeHwnd() != nullptr) {
        main->UpdateWindow();
    }
}

void CSplashWnd::PostNcDestroy()
{
    if (s_current == this) {
        s_current = nullptr;
    }
    delete this;
}
