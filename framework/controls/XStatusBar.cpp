#include "framework/controls/XStatusBar.h"

#include "framework/afx/MessageBox.h"
#include "framework/controls/BitmapPlacement.h"
#include "framework/controls/MemoryDC.h"
#include "framework/controls/PaneMode.h"
#include "framework/controls/PaneScroll.h"
#include "framework/controls/SizeGrip.h"
#include "framework/controls/TileLayout.h"
#include "framework/controls/WinRect.h"

#include <windowsx.h>

namespace {

using controls::ToRECT;
using controls::ToRect;

using controls::PaneMode;
using controls::PaneScroll;

// Bitmaps named by panes, loaded once; a bar shows a handful.
const size_t kMaxBitmaps = 64;

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Draw3dRect(HDC dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    FillSolid(dc, RECT{rect.left, rect.top, rect.left + width - 1, rect.top + 1}, topLeft);
    FillSolid(dc, RECT{rect.left, rect.top, rect.left + 1, rect.top + height - 1}, topLeft);
    FillSolid(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
    FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
}

}  // namespace

XStatusBar::XStatusBar() : m_owner(nullptr), m_timer(0), m_paneState(1) {}

XStatusBar::~XStatusBar()
{
    DestroyWindow();
    m_panes.clear();
    for (const auto& entry : m_bitmaps) {
        ::DeleteObject(entry.second);
    }
}

BOOL XStatusBar::Create(CWnd* parent, const UINT* ids, int count, BOOL extended, UINT firstPaneStyle)
{
    m_owner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    // The panes paint over the whole bar; its progress controls must stay out of that paint.
    // The extended bar of other frameworks only changes docking, which this frame does not do.
    (void)extended;
    if (!CStatusBar::Create(parent, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, AFX_IDW_STATUS_BAR) ||
        !SetIndicators(ids, count)) {
        AfxMessageBox("Unable to create Statusbar.");
        return FALSE;
    }
    if (count > 0) {
        SetPaneStyle(0, firstPaneStyle);
    }
    return TRUE;
}

BOOL XStatusBar::SetIndicators(const UINT* ids, int count)
{
    const BOOL result = CStatusBar::SetIndicators(ids, count);
    m_panes.clear();
    if (result) {
        m_panes.resize(static_cast<size_t>(count));
    }
    return result;
}

XPaneInfo* XStatusBar::GetPaneDescription(int index)
{
    return IsPane(index) ? &m_panes[static_cast<size_t>(index)] : nullptr;
}

void XStatusBar::Redraw() const
{
    if (m_hWnd != nullptr) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

BOOL XStatusBar::SetPaneTextColor(int index, COLORREF enabled, COLORREF disabled)
{
    if (!IsPane(index)) {
        return FALSE;
    }
    XPaneInfo& pane = m_panes[static_cast<size_t>(index)];
    pane.textColor[1] = enabled;
    pane.textColor[0] = disabled == static_cast<COLORREF>(-1)
                            ? controls::PaneDescription::HalfIntensity(::GetSysColor(COLOR_MENU))
                            : disabled;
    Redraw();
    return TRUE;
}

BOOL XStatusBar::SetPaneBackColor(int index, COLORREF enabled, COLORREF disabled)
{
    if (!IsPane(index)) {
        return FALSE;
    }
    XPaneInfo& pane = m_panes[static_cast<size_t>(index)];
    pane.backColor[1] = enabled;
    pane.backColor[0] = disabled == static_cast<COLORREF>(-1) ? ::GetSysColor(COLOR_MENU) : disabled;
    Redraw();
    return TRUE;
}

BOOL XStatusBar::SetPaneText(int index, const std::string& enabled, const std::string& disabled)
{
    if (!IsPane(index)) {
        return FALSE;
    }
    XPaneInfo& pane = m_panes[static_cast<size_t>(index)];
    pane.text[1] = enabled;
    pane.text[0] = disabled;
    Redraw();
    return TRUE;
}

BOOL XStatusBar::SetPaneMode(int index, UINT mode)
{
    if (!IsPane(index)) {
        return FALSE;
    }
    XPaneInfo& pane = m_panes[static_cast<size_t>(index)];
    pane.mode = mode;
    const PaneMode decoded(mode);
    if (decoded.HasProgressControl()) {
        pane.CreateProgressCtrl(m_hWnd, decoded.SmoothProgress());
    } else {
        pane.DestroyProgressCtrl();
    }
    Redraw();
    return TRUE;
}

int XStatusBar::SetPaneWidth(int index, int width)
{
    const int old = GetPaneWidth(index);
    if (old >= 0) {
        SetPaneInfo(index, GetItemID(index), GetPaneStyle(index), width);
    }
    return old;
}

int XStatusBar::GetPaneWidth(int index) const
{
    if (!IsPane(index)) {
        return -1;
    }
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    GetPaneInfo(index, id, style, width);
    return width;
}

void XStatusBar::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client = {};
    GetClientRect(&client);
    if (client.right > 0 && client.bottom > 0) {
        CMemoryDC memory(dc, client);
        Paint(memory, client);
    }
    ::EndPaint(m_hWnd, &paint);
}

void XStatusBar::Paint(HDC dc, const RECT& client)
{
    FillSolid(dc, client, ::GetSysColor(COLOR_3DFACE));
    bool animated = false;
    for (int i = 0; i < static_cast<int>(m_panes.size()) && i < GetCount(); ++i) {
        RECT rect = {};
        GetItemRect(i, &rect);
        const UINT style = GetPaneStyle(i);
        if (style & SBPS_POPOUT) {
            Draw3dRect(dc, rect, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
        } else if (!(style & SBPS_NOBORDERS)) {
            Draw3dRect(dc, rect, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHIGHLIGHT));
        }
        m_paneState = (style & SBPS_DISABLED) ? 0 : 1;
        ::InflateRect(&rect, -1, -1);
        if (rect.right <= rect.left || rect.bottom <= rect.top) {
            continue;
        }
        FillSolid(dc, rect, m_panes[static_cast<size_t>(i)].backColor[m_paneState]);
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        PaintPane(dc, i, rect, m_paneState);
        ::RestoreDC(dc, saved);
        animated = animated || PaneMode(m_panes[static_cast<size_t>(i)].mode).IsAnimated();
    }
    if (animated && m_timer == 0) {
        m_timer = SetTimer(kAnimationTimer, kAnimationMs);
    } else if (!animated && m_timer != 0) {
        KillTimer(m_timer);
        m_timer = 0;
    }
    if (ShowsSizeGrip()) {
        PaintSizeGrip(dc, client);
    }
}

bool XStatusBar::ShowsSizeGrip() const
{
    HWND frame = ::GetAncestor(m_hWnd, GA_ROOT);
    if (frame != nullptr && ::IsZoomed(frame)) {
        return false;
    }
    HWND parent = ::GetParent(m_hWnd);
    RECT own = {};
    RECT area = {};
    if (parent == nullptr || !::GetWindowRect(m_hWnd, &own) || !::GetClientRect(parent, &area)) {
        return true;
    }
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&own), 2);
    return own.bottom >= area.bottom;
}

void XStatusBar::PaintPane(HDC dc, int index, const RECT& rect, int state)
{
    XPaneInfo& pane = m_panes[static_cast<size_t>(index)];
    switch (PaneMode(pane.mode).GetKind()) {
    case PaneMode::kText:
        PaintText(dc, index, pane, rect, state);
        break;
    case PaneMode::kBitmap:
        PaintBitmap(dc, pane, rect, state);
        break;
    case PaneMode::kProgress:
        if (pane.GetProgressCtrl() != nullptr) {
            ::MoveWindow(pane.GetProgressCtrl(), rect.left - 1, rect.top - 1, rect.right - rect.left + 2,
                         rect.bottom - rect.top + 2, FALSE);
        }
        break;
    case PaneMode::kNothing:
        break;
    }
}

void XStatusBar::PaintText(HDC dc, int index, XPaneInfo& pane, const RECT& rect, int state)
{
    std::string text = pane.text[state];
    if (text.empty()) {
        text = GetPaneText(index);
    }
    if (text.empty()) {
        return;
    }
    const PaneMode mode(pane.mode);
    HFONT font = ::CreateFontIndirectA(&pane.font);
    HGDIOBJ oldFont = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(ANSI_VAR_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, pane.textColor[state]);
    const UINT format = mode.TextFormat();
    if (mode.Repeats()) {
        text += "  ";
    }
    RECT measured = {0, 0, 0, 0};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measured, (format & ~0xFu) | DT_CALCRECT);
    const int width = measured.right - measured.left;
    const int height = measured.bottom - measured.top;
    const bool sideways = mode.ScrollsSideways();
    const bool upwards = mode.ScrollsUp();
    const controls::Rect paneRect = ToRect(rect);
    const controls::Rect shifted =
        PaneScroll::Step(paneRect, width, height, sideways, upwards, mode.Repeats(), pane.hScroll, pane.vScroll);
    if (!mode.Repeats() || (!sideways && !upwards)) {
        RECT target = ToRECT(shifted);
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &target, format);
    } else {
        for (const controls::Point& corner :
             controls::TileLayout::Corners({shifted.left, shifted.top}, width, height, sideways, upwards, paneRect)) {
            RECT target = {corner.x, corner.y, sideways ? corner.x + width : shifted.right,
                           upwards ? corner.y + height : shifted.bottom};
            ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &target, format);
        }
    }
    ::SelectObject(dc, oldFont);
    if (font != nullptr) {
        ::DeleteObject(font);
    }
}

HBITMAP XStatusBar::Bitmap(const std::string& name)
{
    const auto found = m_bitmaps.find(name);
    if (found != m_bitmaps.end()) {
        return found->second;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(AfxGetInstanceHandle(), name.c_str(), IMAGE_BITMAP, 0, 0, 0));
    if (bitmap != nullptr && m_bitmaps.size() < kMaxBitmaps) {
        m_bitmaps[name] = bitmap;
    }
    return bitmap;
}

void XStatusBar::PaintBitmap(HDC dc, XPaneInfo& pane, const RECT& rect, int state)
{
    const std::string& name = pane.text[state];
    if (name.empty()) {
        return;
    }
    HBITMAP bitmap = Bitmap(name);
    if (bitmap == nullptr) {
        return;
    }
    BITMAP info = {};
    ::GetObjectA(bitmap, sizeof info, &info);
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, bitmap);
    const PaneMode mode(pane.mode);
    const bool sideways = mode.ScrollsSideways();
    const bool upwards = mode.ScrollsUp();
    const controls::Rect paneRect = ToRect(rect);
    const controls::Rect shifted =
        PaneScroll::Step(paneRect, width, height, sideways, upwards, mode.Repeats(), pane.hScroll, pane.vScroll);
    if (mode.Repeats()) {
        // Only sideways: a row; only upwards: a column; otherwise the whole pane.
        const bool alongX = sideways || !upwards;
        const bool alongY = upwards || !sideways;
        for (const controls::Point& corner :
             controls::TileLayout::Corners({shifted.left, shifted.top}, width, height, alongX, alongY, paneRect)) {
            ::BitBlt(dc, corner.x, corner.y, width, height, source, 0, 0, SRCCOPY);
        }
    } else if (sideways || upwards) {
        ::BitBlt(dc, shifted.left, shifted.top, width, height, source, 0, 0, SRCCOPY);
    } else if (mode.Stretches()) {
        ::SetStretchBltMode(dc, COLORONCOLOR);
        ::StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, width,
                     height, SRCCOPY);
    } else {
        const controls::Point corner = controls::BitmapPlacement::Place(paneRect, width, height, mode.Alignment());
        ::BitBlt(dc, corner.x, corner.y, width, height, source, 0, 0, SRCCOPY);
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}

void XStatusBar::PaintSizeGrip(HDC dc, const RECT& client) const
{
    HPEN highlight = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DHIGHLIGHT));
    HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ old = ::SelectObject(dc, highlight);
    for (const controls::SizeGrip::Line& line : controls::SizeGrip::Lines(ToRect(client))) {
        ::SelectObject(dc, line.pen == controls::SizeGrip::kHighlight ? highlight : shadow);
        ::MoveToEx(dc, line.from.x, line.from.y, nullptr);
        ::LineTo(dc, line.to.x, line.to.y);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(highlight);
    ::DeleteObject(shadow);
}

void XStatusBar::OnTimer(UINT_PTR id)
{
    if (id == kAnimationTimer) {
        Redraw();
    }
}

void XStatusBar::OnDestroy()
{
    if (m_timer != 0) {
        KillTimer(m_timer);
        m_timer = 0;
    }
    CStatusBar::OnDestroy();
}

BOOL XStatusBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        if (m_owner != nullptr) {
            ::SendMessageA(m_owner, message, wParam, MAKELPARAM(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        }
        break;
    case WM_ERASEBKGND:
        *result = 1;  // the paint covers the whole bar
        return TRUE;
    default:
        break;
    }
    return CStatusBar::OnMessage(message, wParam, lParam, result);
}
