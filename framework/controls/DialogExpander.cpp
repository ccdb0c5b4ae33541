#include "framework/controls/DialogExpander.h"

#include "framework/controls/ExpanderGeometry.h"
#include "framework/controls/WinRect.h"

#include <vector>

namespace {

using controls::ToRect;

std::string ItemText(HWND dialog, UINT id)
{
    HWND item = ::GetDlgItem(dialog, static_cast<int>(id));
    const int length = item != nullptr ? ::GetWindowTextLengthA(item) : 0;
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (item != nullptr) {
        ::GetWindowTextA(item, text.data(), length + 1);
    }
    return text.data();
}

}  // namespace

void CDialogExpander::Init(HWND dialog, BOOL startExpanded, UINT button, UINT marker, UINT label)
{
    m_initialised = TRUE;
    m_expanded = TRUE;
    m_dialog = dialog;
    m_button = button;
    m_marker = marker;
    m_label = label;
    ::GetWindowRect(dialog, &m_full);
    m_collapsedCaption = ItemText(dialog, button);
    m_expandedCaption = ItemText(dialog, label);
    ::ShowWindow(::GetDlgItem(dialog, static_cast<int>(label)), SW_HIDE);
    ::ShowWindow(::GetDlgItem(dialog, static_cast<int>(marker)), SW_HIDE);
    if (!startExpanded) {
        Toggle();
    } else {
        ::SetDlgItemTextA(dialog, static_cast<int>(button), m_expandedCaption.c_str());
    }
}

void CDialogExpander::Toggle()
{
    if (!m_initialised || !::IsWindow(m_dialog)) {
        return;
    }
    m_expanded = !m_expanded;
    RECT window = {};
    ::GetWindowRect(m_dialog, &window);
    controls::Rect placed;
    if (m_expanded) {
        placed = controls::ExpanderGeometry::Expanded(ToRect(window), ToRect(m_full));
    } else {
        RECT marker = {};
        ::GetWindowRect(::GetDlgItem(m_dialog, static_cast<int>(m_marker)), &marker);
        POINT bottom = {marker.left, marker.bottom};
        ::ScreenToClient(m_dialog, &bottom);
        RECT client = {};
        ::GetClientRect(m_dialog, &client);
        const int nonClient = (window.bottom - window.top) - (client.bottom - client.top);
        placed = controls::ExpanderGeometry::Collapsed(ToRect(window), bottom.y, nonClient);
    }
    // A child dialog (a page) is placed in its parent's client coordinates.
    POINT corner = {placed.left, placed.top};
    if (::GetWindowLongA(m_dialog, GWL_STYLE) & WS_CHILD) {
        ::ScreenToClient(::GetParent(m_dialog), &corner);
    }
    ::MoveWindow(m_dialog, corner.x, corner.y, placed.Width(), placed.Height(), TRUE);
    ::SetDlgItemTextA(m_dialog, static_cast<int>(m_button),
                      (m_expanded ? m_expandedCaption : m_collapsedCaption).c_str());
}
