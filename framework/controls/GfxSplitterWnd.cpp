#include "framework/controls/GfxSplitterWnd.h"

#include <windowsx.h>

namespace {

const int kBarWidth = 5;
const int kMinimumColumn = 20;

}  // namespace

CGfxSplitterWnd::CGfxSplitterWnd()
    : m_layout(kBarWidth, kMinimumColumn), m_left(nullptr), m_shown(-1), m_leftWidth(150), m_grabOffset(-1)
{
}

BOOL CGfxSplitterWnd::Create(HWND parent, UINT id, const RECT& rect)
{
    const char* windowClass = RegisterWndClass(0, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE)));
    return CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

void CGfxSplitterWnd::SetLeftPane(CWnd* pane)
{
    m_left = pane;
    RecalcLayout();
}

void CGfxSplitterWnd::SetColumnWidths(int left, int)
{
    m_leftWidth = left < 0 ? 0 : left;
    RecalcLayout();
}

BOOL CGfxSplitterWnd::AddView(int id, CWnd* view)
{
    if (view == nullptr) {
        return FALSE;
    }
    for (const View& existing : m_views) {
        if (existing.id == id) {
            return FALSE;
        }
    }
    m_views.push_back(View{id, view});
    if (m_shown < 0) {
        m_shown = id;
    } else if (view->m_hWnd != nullptr) {
        view->ShowWindow(SW_HIDE);
    }
    RecalcLayout();
    return TRUE;
}

BOOL CGfxSplitterWnd::ShowView(int id)
{
    CWnd* target = nullptr;
    for (const View& view : m_views) {
        if (view.id == id) {
            target = view.window;
        }
    }
    if (target == nullptr) {
        return FALSE;
    }
    m_shown = id;
    RecalcLayout();
    for (const View& view : m_views) {
        if (view.window != target && view.window->m_hWnd != nullptr) {
            view.window->ShowWindow(SW_HIDE);
        }
    }
    if (target->m_hWnd != nullptr) {
        target->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

CWnd* CGfxSplitterWnd::GetShownView() const
{
    for (const View& view : m_views) {
        if (view.id == m_shown) {
            return view.window;
        }
    }
    return nullptr;
}

controls::Rect CGfxSplitterWnd::Client() const
{
    RECT client = {};
    if (m_hWnd != nullptr) {
        GetClientRect(&client);
    }
    return controls::Rect{client.left, client.top, client.right, client.bottom};
}

void CGfxSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr) {
        return;
    }
    const controls::Rect client = Client();
    if (m_left != nullptr && m_left->m_hWnd != nullptr) {
        const controls::Rect pane = m_layout.LeftPane(client, m_leftWidth);
        m_left->MoveWindow(pane.left, pane.top, pane.Width(), pane.Height());
    }
    CWnd* shown = GetShownView();
    if (shown != nullptr && shown->m_hWnd != nullptr) {
        const controls::Rect pane = m_layout.RightPane(client, m_leftWidth);
        shown->MoveWindow(pane.left, pane.top, pane.Width(), pane.Height());
    }
    Invalidate(FALSE);
}

void CGfxSplitterWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}

void CGfxSplitterWnd::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    const controls::Rect bar = m_layout.Bar(Client(), m_leftWidth);
    RECT rect = {bar.left, bar.top, bar.right, bar.bottom};
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_3DFACE));
    ::DrawEdge(dc, &rect, EDGE_RAISED, BF_LEFT | BF_RIGHT);
    ::EndPaint(m_hWnd, &paint);
}

BOOL CGfxSplitterWnd::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    const int x = GET_X_LPARAM(lParam);
    switch (message) {
    case WM_LBUTTONDOWN: {
        const controls::Rect bar = m_layout.Bar(Client(), m_leftWidth);
        if (x >= bar.left && x < bar.right) {
            m_grabOffset = x - bar.left;
            ::SetCapture(m_hWnd);
        }
        *result = 0;
        return TRUE;
    }
    case WM_MOUSEMOVE:
        if (m_grabOffset >= 0) {
            m_leftWidth = m_layout.LeftWidthForBar(x, m_grabOffset, Client().Width());
            RecalcLayout();
        }
        *result = 0;
        return TRUE;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (m_grabOffset >= 0) {
            m_grabOffset = -1;
            if (message == WM_LBUTTONUP) {
                ::ReleaseCapture();
            }
        }
        *result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}
