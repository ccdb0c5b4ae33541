#pragma once

#include <windows.h>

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

    static UINT TaskbarCreatedMessage();

protected:
    // Tracks the pop-up menu at the cursor for the parent; tests replace it.
    virtual void ShowMenu(HMENU popup);

private:
    void Fill(NOTIFYICONDATAA& data, UINT flags) const;

    HWND m_parent = nullptr;
    UINT m_callbackMessage = 0;
    UINT m_menuId = 0;
    HICON m_icon = nullptr;
    std::string m_tooltip;
    BOOL m_added = FALSE;
};
