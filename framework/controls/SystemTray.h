#pragma once

#include <windows.h>

#include <map>
#include <string>

// An icon in the notification area. The parent window receives the callback message; it
// handles what it wants (a double click that restores the window) and passes the rest to
// OnTrayNotification, which shows the pop-up menu on a right click. The menu's commands go to
// the parent as WM_COMMAND. After the shell restarts (the registered "TaskbarCreated" message)
// the parent calls RemoveIcon and AddIcon to show the icon again.
class CSystemTray {
public:
    CSystemTray() = default;
    ~CSystemTray();
    CSystemTray(const CSystemTray&) = delete;
    CSystemTray& operator=(const CSystemTray&) = delete;

    // `menuId`: a menu resource of the module; its first sub-menu is the pop-up menu, whose
    // first item is the default. 0 for no menu.
    BOOL Create(HWND parent, UINT callbackMessage, const std::string& tooltip, HICON icon, UINT menuId);
    BOOL SetIcon(HICON icon);
    BOOL SetIcon(UINT iconId);
    BOOL SetTooltipText(const std::string& text);
    std::string GetTooltipText() const { return m_tooltip; }
    BOOL AddIcon();
    BOOL RemoveIcon();
    BOOL IsAdded() const { return m_added; }
    LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);
    // Enables or greys the pop-up menu's item at `position` (separators counted) from now on;
    // the menu is loaded afresh for each showing, so the state is kept here.
    void EnableMenuItem(UINT position, bool enable);
    // The parent calls this from WM_INITMENUPOPUP after its own command states: for the tray's
    // menu, the states set here win over what the commands say elsewhere.
    void ApplyMenuItemStates(HMENU popup) const;

    static UINT TaskbarCreatedMessage();

protected:
    // Tracks the pop-up menu at the cursor for the parent; tests replace it.
    virtual void ShowMenu(HMENU popup);

private:
    void Fill(NOTIFYICONDATAA& data, UINT flags) const;
    void ApplyStates(HMENU popup) const;

    HWND m_parent = nullptr;
    UINT m_callbackMessage = 0;
    UINT m_menuId = 0;
    HICON m_icon = nullptr;
    std::string m_tooltip;
    BOOL m_added = FALSE;
    std::map<UINT, bool> m_itemEnabled;
    // The pop-up menu while it shows; null otherwise.
    HMENU m_shownPopup = nullptr;
};
