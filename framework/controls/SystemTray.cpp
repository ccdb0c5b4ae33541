#include "framework/controls/SystemTray.h"

#include "framework/afx/Wnd.h"

#include <shellapi.h>

namespace {

// One icon per tray object; the id tells the shell's notifications apart per window.
const UINT kIconId = 1;

}  // namespace

CSystemTray::~CSystemTray()
{
    RemoveIcon();
}

UINT CSystemTray::TaskbarCreatedMessage()
{
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}

BOOL CSystemTray::Create(HWND parent, UINT callbackMessage, const std::string& tooltip, HICON icon, UINT menuId)
{
    if (parent == nullptr || !::IsWindow(parent)) {
        return FALSE;
    }
    RemoveIcon();
    m_parent = parent;
    m_callbackMessage = callbackMessage;
    m_tooltip = tooltip;
    m_icon = icon;
    m_menuId = menuId;
    return AddIcon();
}

void CSystemTray::Fill(NOTIFYICONDATAA& data, UINT flags) const
{
    data = NOTIFYICONDATAA{};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = m_parent;
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = m_callbackMessage;
    data.hIcon = m_icon;
    // The shell keeps 127 characters of a tooltip; a longer one is cut.
    m_tooltip.copy(data.szTip, sizeof data.szTip - 1);
}

BOOL CSystemTray::AddIcon()
{
    if (m_parent == nullptr) {
        return FALSE;
    }
    NOTIFYICONDATAA data;
    Fill(data, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    m_added = ::Shell_NotifyIconA(NIM_ADD, &data);
    return m_added;
}

BOOL CSystemTray::RemoveIcon()
{
    if (!m_added) {
        return TRUE;
    }
    NOTIFYICONDATAA data;
    Fill(data, 0);
    m_added = FALSE;
    return ::Shell_NotifyIconA(NIM_DELETE, &data);
}

BOOL CSystemTray::SetIcon(HICON icon)
{
    m_icon = icon;
    if (!m_added) {
        return TRUE;
    }
    NOTIFYICONDATAA data;
    Fill(data, NIF_ICON);
    return ::Shell_NotifyIconA(NIM_MODIFY, &data);
}

BOOL CSystemTray::SetIcon(UINT iconId)
{
    HICON icon = static_cast<HICON>(
        ::LoadImageA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(iconId), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                     ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    return icon != nullptr && SetIcon(icon);
}

BOOL CSystemTray::SetTooltipText(const std::string& text)
{
    m_tooltip = text;
    if (!m_added) {
        return TRUE;
    }
    NOTIFYICONDATAA data;
    Fill(data, NIF_TIP);
    return ::Shell_NotifyIconA(NIM_MODIFY, &data);
}

LRESULT CSystemTray::OnTrayNotification(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kIconId || LOWORD(lParam) != WM_RBUTTONUP || m_menuId == 0) {
        return 0;
    }
    HMENU menu = ::LoadMenuA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(m_menuId));
    if (menu == nullptr) {
        return 0;
    }
    HMENU popup = ::GetSubMenu(menu, 0);
    if (popup != nullptr) {
        ::SetMenuDefaultItem(popup, 0, TRUE);
        ApplyStates(popup);
        m_shownPopup = popup;
        ShowMenu(popup);
        m_shownPopup = nullptr;
    }
    ::DestroyMenu(menu);
    return 1;
}

void CSystemTray::EnableMenuItem(UINT position, bool enable)
{
    m_itemEnabled[position] = enable;
}

void CSystemTray::ApplyMenuItemStates(HMENU popup) const
{
    if (popup != nullptr && popup == m_shownPopup) {
        ApplyStates(popup);
    }
}

void CSystemTray::ApplyStates(HMENU popup) const
{
    for (const auto& [position, enabled] : m_itemEnabled) {
        ::EnableMenuItem(popup, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void CSystemTray::ShowMenu(HMENU popup)
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    // Without the foreground the menu would stay open after a click elsewhere; the null message
    // lets the shell see the menu end.
    ::SetForegroundWindow(m_parent);
    ::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_parent, nullptr);
    ::PostMessageA(m_parent, WM_NULL, 0, 0);
}
