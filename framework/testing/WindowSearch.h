#pragma once

#include <windows.h>

#include <string>

#include "framework/testing/WaitUntil.h"

// Finding the windows of a program under test. Class names compare without case, as Windows
// does; an empty class or text matches any.
namespace gui_driver {

// A visible top-level window of process `pid` with that class and exact caption, waited for
// up to `timeoutMs`; null when none appeared.
HWND FindTopWindow(DWORD pid, const std::string& className, const std::string& caption,
                   DWORD timeoutMs = kDefaultTimeoutMs);

// A top-level window of process `pid`, shown or hidden, whose caption ends with `ending` (a
// program's title after its document's name); null if none, at once.
HWND FindWindowEndingWith(DWORD pid, const std::string& ending);

// The first descendant of `parent` (controls of nested pages included) with that id; null if none.
HWND FindChild(HWND parent, int id);
// The first descendant of `parent` with that class and exact text; null if none.
HWND FindChild(HWND parent, const std::string& className, const std::string& text);

// The caption of a top-level window, read without a message, so a hung program cannot hang us.
std::string GetCaption(HWND window);
std::string GetClassName(HWND window);
DWORD GetWindowPid(HWND window);

// What process `pid` shows, for a failure message: each top-level window's class, caption and
// whether it is visible, with the process's state. A wait that found nothing says what was there.
std::string DescribeTopWindows(DWORD pid);

}  // namespace gui_driver
