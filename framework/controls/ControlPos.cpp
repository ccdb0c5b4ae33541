#include "framework/controls/ControlPos.h"

void CControlPos::SetParent(HWND parent)
{
    m_parent = parent;
    m_entries.clear();
}

BOOL CControlPos::AddControl(UINT id, unsigned anchors)
{
    return AddControl(::GetDlgItem(m_parent, static_cast<int>(id)), anchors);
}

BOOL CControlPos::AddControl(HWND control, unsigned anchors)
{
    if (m_parent == nullptr || control == nullptr || ::GetParent(control) != m_parent) {
        return FALSE;
    }
    RECT rect = {};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
    RECT client = {};
    ::GetClientRect(m_parent, &client);
    // Each control keeps the parent's size at its own registration, so controls added after a
    // resize still add up.
    m_entries.push_back(Entry{control, controls::Rect{rect.left, rect.top, rect.right, rect.bottom},
                              SIZE{client.right, client.bottom}, anchors});
    return TRUE;
}

void CControlPos::MoveControls()
{
    if (m_parent == nullptr) {
        return;
    }
    RECT client = {};
    ::GetClientRect(m_parent, &client);
    for (const Entry& entry : m_entries) {
        const int dx = client.right - entry.parentSize.cx;
        const int dy = client.bottom - entry.parentSize.cy;
        if (!::IsWindow(entry.control)) {
            continue;
        }
        const controls::Rect placed = controls::AnchorLayout::Place(entry.original, entry.anchors, dx, dy);
        ::SetWindowPos(entry.control, nullptr, placed.left, placed.top, placed.Width(), placed.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        ::InvalidateRect(entry.control, nullptr, TRUE);
    }
}
