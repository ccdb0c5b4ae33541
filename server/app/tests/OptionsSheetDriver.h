#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/testing/WaitUntil.h"

// zorv.exe's options sheet driven from outside, for its program test and screenshot scenes.
namespace options_driver {

// The sheet's caption and its pages in tab order.
extern const char kSheetCaption[];
enum EPage : int { kCommonPage = 0, kDllPage = 1, kProgramsPage = 2, kTwsPage = 3 };

// Waits until the frame's engine has started (its file tool bar comes on then), and with it
// loaded the data-filter libraries that the sheet lists.
bool WaitForServersStarted(HWND frame, DWORD timeoutMs = gui_driver::kDefaultTimeoutMs);
// Chooses "Options" in the frame and waits for the sheet; null when it did not come.
HWND OpenOptionsSheet(HWND frame, DWORD pid);
// Shows a page as a click on its tab does (the page left takes its values first); the page's
// window once it is the current one, null when it did not become current.
HWND ShowPage(HWND sheet, EPage page, DWORD timeoutMs = gui_driver::kDefaultTimeoutMs);
// The sheet's current page.
HWND CurrentPage(HWND sheet);
// Selects exactly these rows of a list view of another process.
bool SelectListRows(HWND list, const std::vector<int>& rows);

}  // namespace options_driver
