#include "framework/controls/HyperLink.h"

#include "framework/controls/LinkPolicy.h"

#include <shellapi.h>

#include <vector>

namespace {

const COLORREF kLinkColor = RGB(0, 0, 238);
const COLORREF kVisitedColor = RGB(85, 26, 139);

}  // namespace

CHyperLink::CHyperLink() : m_visited(FALSE) {}

CHyperLink::~CHyperLink()
{
    if (m_hWnd != nullptr) {
        UnsubclassWindow();
    }
}

BOOL CHyperLink::SubclassDlgItem(UINT id, HWND parent)
{
    if (!CWnd::SubclassDlgItem(id, parent)) {
        return FALSE;
    }
    ::SetWindowLongA(m_hWnd, GWL_STYLE, ::GetWindowLongA(m_hWnd, GWL_STYLE) | SS_NOTIFY);
    return TRUE;
}

void CHyperLink::SetURL(const std::string& url, BOOL showUrl)
{
    m_url = url;
    if (showUrl && m_hWnd != nullptr) {
        SetWindowText(url);
    }
}

BOOL CHyperLink::FollowLink()
{
    if (!controls::LinkPolicy::IsOpenable(m_url)) {
        ::MessageBeep(MB_ICONWARNING);
        return FALSE;
    }
    if (!OpenUrl(m_url)) {
        return FALSE;
    }
    m_visited = TRUE;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    return TRUE;
}

BOOL CHyperLink::OpenUrl(const std::string& url)
{
    const HINSTANCE result = ::ShellExecuteA(GetParent(), "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

HFONT CHyperLink::TextFont()
{
    HFONT font = GetFont();
    return font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

POINT CHyperLink::TextOrigin(const RECT& client, SIZE extent) const
{
    const DWORD style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    const int room = client.right - client.left - extent.cx;
    POINT origin = {client.left, client.top + (client.bottom - client.top - extent.cy) / 2};
    if ((style & SS_TYPEMASK) == SS_CENTER) {
        origin.x += room / 2;
    } else if ((style & SS_TYPEMASK) == SS_RIGHT) {
        origin.x += room;
    }
    return origin;
}

void CHyperLink::OnPaint()
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    RECT client = {};
    GetClientRect(&client);
    // The dialog's own static background, as the control would have drawn it.
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(GetParent(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
    ::FillRect(dc, &client, brush != nullptr ? brush : ::GetSysColorBrush(COLOR_3DFACE));
    HGDIOBJ old = ::SelectObject(dc, TextFont());
    DrawUnderlinedText(dc, client, m_visited ? kVisitedColor : kLinkColor);
    ::SelectObject(dc, old);
    ::EndPaint(m_hWnd, &paint);
}

void CHyperLink::DrawUnderlinedText(HDC dc, const RECT& client, COLORREF color)
{
    const std::string text = GetWindowText();
    const int length = static_cast<int>(text.size());
    // Each character goes where the measure puts it: drawn without, the text can come out
    // narrower than its measured extent, and the line would run past it.
    SIZE extent = {};
    std::vector<int> ends(text.size() + 1);
    ::GetTextExtentExPointA(dc, text.c_str(), length, 0, nullptr, ends.data(), &extent);
    std::vector<int> advances(text.size() + 1);
    for (int i = 0; i < length; ++i) {
        advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
    }
    const POINT origin = TextOrigin(client, extent);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, color);
    ::ExtTextOutA(dc, origin.x, origin.y, ETO_CLIPPED, &client, text.c_str(), static_cast<UINT>(length),
                  advances.data());
    // One pixel below the baseline, as wide as the text (cut where the control ends).
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    const int top = origin.y + metrics.tmAscent + 1;
    RECT line = {origin.x, top, origin.x + extent.cx, top + (metrics.tmHeight >= 28 ? 2 : 1)};
    ::IntersectRect(&line, &line, &client);
    HBRUSH lineBrush = ::CreateSolidBrush(color);
    ::FillRect(dc, &line, lineBrush);
    ::DeleteObject(lineBrush);
}

BOOL CHyperLink::OnMessage(UINT message, WPARAM, LPARAM, LRESULT* result)
{
    switch (message) {
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        *result = TRUE;
        return TRUE;
    case WM_LBUTTONUP:
        // Handled here rather than through the parent's STN_CLICKED, so the link works in
        // any dialog.
        FollowLink();
        *result = 0;
        return TRUE;
    default:
        return FALSE;
    }
}
