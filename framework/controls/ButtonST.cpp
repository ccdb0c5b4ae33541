#include "framework/controls/ButtonST.h"

#include <string>

namespace {

// Room between the frame, the icon and the text.
const int kGap = 4;

}  // namespace

CButtonST::CButtonST() : m_icon(nullptr), m_ownsIcon(FALSE), m_flat(FALSE), m_hot(FALSE) {}

CButtonST::~CButtonST()
{
    if (m_hWnd != nullptr) {
        UnsubclassWindow();
    }
    FreeIcon();
}

BOOL CButtonST::SubclassDlgItem(UINT id, HWND parent)
{
    if (!CWnd::SubclassDlgItem(id, parent)) {
        return FALSE;
    }
    const LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (style & ~BS_TYPEMASK) | BS_OWNERDRAW);
    Invalidate();
    return TRUE;
}

void CButtonST::FreeIcon()
{
    if (m_icon != nullptr && m_ownsIcon) {
        ::DestroyIcon(m_icon);
    }
    m_icon = nullptr;
    m_ownsIcon = FALSE;
}

BOOL CButtonST::SetIcon(UINT iconId)
{
    HICON icon = static_cast<HICON>(::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(iconId), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
    if (icon == nullptr) {
        return FALSE;
    }
    FreeIcon();
    m_icon = icon;
    m_ownsIcon = TRUE;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    return TRUE;
}

void CButtonST::SetIcon(HICON icon)
{
    FreeIcon();
    m_icon = icon;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
}

void CButtonST::SetFlat(BOOL flat)
{
    m_flat = flat;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
}

BOOL CButtonST::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM) {
        return FALSE;
    }
    Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return TRUE;
}

BOOL CButtonST::OnMessage(UINT message, WPARAM, LPARAM, LRESULT*)
{
    if (!m_flat) {
        return FALSE;
    }
    // A flat button follows the mouse so it can show its frame while hovered.
    if (message == WM_MOUSEMOVE && !m_hot) {
        m_hot = TRUE;
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        Invalidate(FALSE);
    } else if (message == WM_MOUSELEAVE) {
        m_hot = FALSE;
        Invalidate(FALSE);
    }
    return FALSE;
}

void CButtonST::DrawFrame(HDC dc, RECT& rect, bool pressed) const
{
    if (m_flat) {
        if (pressed || m_hot) {
            ::DrawEdge(dc, &rect, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        }
        ::InflateRect(&rect, -2, -2);
        return;
    }
    ::DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    ::InflateRect(&rect, -3, -3);
}

void CButtonST::Draw(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_3DFACE));
    DrawFrame(dc, rect, pressed);
    if (pressed) {
        ::OffsetRect(&rect, 1, 1);
    }
    const std::string text = GetWindowText();
    int x = rect.left + kGap;
    if (m_icon != nullptr) {
        const int size = ::GetSystemMetrics(SM_CXSMICON);
        // Alone, the icon is centred; with text it leads it.
        if (text.empty()) {
            x = (rect.left + rect.right - size) / 2;
        }
        const int y = (rect.top + rect.bottom - size) / 2;
        ::DrawState(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(m_icon), 0, x, y, size, size,
                    DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
        x += size + kGap;
    }
    if (!text.empty()) {
        RECT textRect = {x, rect.top, rect.right - kGap, rect.bottom};
        const UINT format = DT_SINGLELINE | DT_VCENTER | (m_icon != nullptr ? DT_LEFT : DT_CENTER);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, format);
    }
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        ::InflateRect(&focus, -4, -4);
        ::DrawFocusRect(dc, &focus);
    }
}
