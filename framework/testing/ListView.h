#pragma once

#include <windows.h>

#include <string>

// Reading a list view of another process. Its item messages take pointers, which Windows does
// not carry across processes, so they go through a buffer in the target (CRemoteBuffer).
// Wine does not pass WM_NOTIFY between processes either: a test selects a row by clicking at
// the row's point, as the user does.
namespace gui_driver {

int GetListViewItemCount(HWND listView);
// The text of `item`'s column `subItem`; empty when there is no such item.
std::string GetListViewItemText(HWND listView, int item, int subItem = 0);
// The item's bounds in the list view's client area; false when it has none.
bool GetListViewItemRect(HWND listView, int item, RECT* rect);
// Posts a click (or double click) in the middle of the item's label.
bool ClickListViewItem(HWND listView, int item, bool doubleClick = false);

}  // namespace gui_driver
