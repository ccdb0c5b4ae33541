#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/testing/WaitUntil.h"

// Driving the controls of another process with the messages a user's actions cause. Clicks
// are posted, since a click may open a modal box and a sent one would not return until the
// box closes; texts and selections are sent (Windows copies their strings across processes).
namespace gui_driver {

// WM_COMMAND as a menu item or accelerator (`control` null) or a control's notification.
void PostCommand(HWND window, int id, int code = 0, HWND control = nullptr);
LRESULT SendCommand(HWND window, int id, int code = 0, HWND control = nullptr);

void ClickButton(HWND button);
// Checks or unchecks a check box or radio button by clicking it, so its owner is notified;
// true when it reached the state within the timeout.
bool SetCheck(HWND button, bool checked, DWORD timeoutMs = kDefaultTimeoutMs);
bool IsChecked(HWND button);

// Mouse clicks at a point of `window`'s client area.
void ClickAt(HWND window, POINT point);
void DoubleClickAt(HWND window, POINT point);

// WM_SETTEXT / WM_GETTEXT; GetText gives up after a few seconds on a hung program.
bool SetText(HWND window, const std::string& text);
std::string GetText(HWND window);

// Selects a combo box item as the user does: selection, then CBN_SELCHANGE to its owner.
bool SelectComboItem(HWND combo, int index);
// Selects the item with exactly that text; false when there is none.
bool SelectComboText(HWND combo, const std::string& text);
std::vector<std::string> GetComboItems(HWND combo);

}  // namespace gui_driver
