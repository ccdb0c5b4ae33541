#include "framework/afx/StatusBar.h"

#include "framework/afx/AfxRes.h"
#include "framework/afx/AfxString.h"

#include <commctrl.h>

namespace {

// Room left and right of a pane's content, inside its frame.
constexpr int kPanePadding = 6;
// The Win32 interface takes at most 256 parts.
constexpr int kMaxPanes = 255;

int KeyOfIndicator(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
    default: return 0;
    }
}

}  // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    // The frame places the bar itself, so the control must not move to the parent's bottom.
    const RECT none = {0, 0, 0, 0};
    if (!CreateControl(0, STATUSCLASSNAMEA, "", style | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER, none,
                       parent != nullptr ? parent->GetSafeHwnd() : nullptr, id)) {
        return FALSE;
    }
    SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (count < 0 || count > kMaxPanes || (count > 0 && ids == nullptr)) {
        return FALSE;
    }
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        Pane pane{ids[i], SBPS_NORMAL, 0, std::string()};
        if (ids[i] == ID_SEPARATOR) {
            pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
        } else {
            pane.text = AfxLoadString(ids[i]);
            pane.width = GetTextWidth(pane.text);
        }
        m_panes.push_back(pane);
    }
    UpdatePanes();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<size_t>(i)].id == id) {
            return i;
        }
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return IsValidIndex(index) ? m_panes[static_cast<size_t>(index)].id : 0;
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (!IsValidIndex(index)) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width < 0 ? 0 : width;
    UpdatePanes();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (!IsValidIndex(index)) {
        id = 0;
        style = 0;
        width = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return IsValidIndex(index) ? m_panes[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (!IsValidIndex(index) || m_panes[static_cast<size_t>(index)].style == style) {
        return;
    }
    m_panes[static_cast<size_t>(index)].style = style;
    UpdatePanes();
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text, BOOL update)
{
    if (!IsValidIndex(index)) {
        return FALSE;
    }
    Pane& pane = m_panes[static_cast<size_t>(index)];
    if (pane.text == text) {
        return TRUE;
    }
    pane.text = text;
    if (update) {
        ShowPaneText(index);
    }
    return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const
{
    return IsValidIndex(index) ? m_panes[static_cast<size_t>(index)].text : std::string();
}

void CStatusBar::GetItemRect(int index, RECT* rect) const
{
    *rect = RECT{0, 0, 0, 0};
    if (IsValidIndex(index)) {
        SendMessage(SB_GETRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    }
}

int CStatusBar::GetTextWidth(const std::string& text) const
{
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = GetFont();
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old != nullptr) {
        ::SelectObject(dc, old);
    }
    ::ReleaseDC(m_hWnd, dc);
    return size.cx;
}

SIZE CStatusBar::CalcFixedLayout() const
{
    HDC dc = ::GetDC(m_hWnd);
    HFONT font = GetFont();
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(dc, &metrics);
    if (old != nullptr) {
        ::SelectObject(dc, old);
    }
    ::ReleaseDC(m_hWnd, dc);
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    return SIZE{32767, metrics.tmHeight + 2 * borders[1] + 6};
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget*, bool)
{
    for (int i = 0; i < GetCount(); ++i) {
        const int key = KeyOfIndicator(m_panes[static_cast<size_t>(i)].id);
        if (key == 0) {
            continue;
        }
        const bool on = (::GetKeyState(key) & 1) != 0;
        const UINT style = m_panes[static_cast<size_t>(i)].style;
        SetPaneStyle(i, on ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
    }
}

void CStatusBar::DrawItem(const DRAWITEMSTRUCT&) {}

void CStatusBar::UpdatePanes()
{
    if (m_hWnd == nullptr || m_panes.empty()) {
        return;
    }
    RECT client = {};
    GetClientRect(&client);
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    const int between = borders[2];
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.style & SBPS_STRETCH) {
            ++stretching;
        } else {
            fixed += pane.width + kPanePadding + between;
        }
    }
    // The width nobody asked for goes to the stretching panes, shared out evenly.
    const int spare = client.right - fixed - stretching * (kPanePadding + between);
    const int share = stretching > 0 && spare > 0 ? spare / stretching : 0;
    std::vector<int> edges;
    int x = 0;
    for (const Pane& pane : m_panes) {
        const int content = (pane.style & SBPS_STRETCH) ? share : pane.width;
        x += content + kPanePadding + between;
        edges.push_back(x);
    }
    if (stretching > 0 && (m_panes.back().style & SBPS_STRETCH)) {
        edges.back() = -1;
    }
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (int i = 0; i < GetCount(); ++i) {
        ShowPaneText(i);
    }
}

void CStatusBar::ShowPaneText(int index) const
{
    if (m_hWnd == nullptr) {
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(index)];
    WPARAM how = static_cast<WPARAM>(index);
    if (pane.style & SBPS_NOBORDERS) {
        how |= SBT_NOBORDERS;
    }
    if (pane.style & SBPS_POPOUT) {
        how |= SBT_POPOUT;
    }
    if (pane.style & SBPS_OWNERDRAW) {
        // The pane's data is its index, so DrawItem knows which pane to paint.
        SendMessage(SB_SETTEXTA, how | SBT_OWNERDRAW, static_cast<LPARAM>(index));
        return;
    }
    const char* text = (pane.style & SBPS_DISABLED) ? "" : pane.text.c_str();
    SendMessage(SB_SETTEXTA, how, reinterpret_cast<LPARAM>(text));
}

void CStatusBar::OnSize(UINT type, int cx, int cy)
{
    Default();
    UpdatePanes();
}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        *result = TRUE;
        return TRUE;
    }
    return CControlBar::OnChildNotify(message, wParam, lParam, result);
}
