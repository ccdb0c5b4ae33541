#include "framework/controls/HyperLink.h"

#include "framework/controls/LinkPolicy.h"

#include <shellapi.h>

namespace {

const COLORREF kLinkColor = RGB(0, 0, 238);
const COLORREF kVisitedColor = RGB(85, 26, 139);

}  // namespace

CHyperLink::CHyperLink() : m_visited(FALSE), m_font(nullptr), m_fontSource(nullptr) {}

CHyperLink::~CHyperLink()
{
    if (m_hWnd != nullptr) {
        UnsubclassWindow();
    }
    if (m_font != nullptr) {
        ::DeleteObject(m_font);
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

HFONT CHyperLink::UnderlinedFont()
{
    HFONT source = GetFont();
    if (source == nullptr) {
        source = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    if (m_font == nullptr || source != m_fontSource) {
        LOGFONTA font = {};
        ::GetObjectA(source, sizeof font, &font);
        font.lfUnderline = TRUE;
        if (m_font != nullptr) {
            ::DeleteObject(m_font);
        }
        m_font = ::CreateFontIndirectA(&font);
        m_fontSource = source;
    }
    return m_font;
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
    HGDIOBJ old = ::SelectObject(dc, UnderlinedFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, m_visited ? kVisitedColor : kLinkColor);
    const std::string text = GetWindowText();
    const DWORD style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;
    if ((style & SS_TYPEMASK) == SS_CENTER) {
        format |= DT_CENTER;
    } else if ((style & SS_TYPEMASK) == SS_RIGHT) {
        format |= DT_RIGHT;
    }
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
    ::SelectObject(dc, old);
    ::EndPaint(m_hWnd, &paint);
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
