#pragma once

#include <windows.h>

#include <string>

#include "framework/testing/WaitUntil.h"

// Message boxes of a program under test: finding them, reading what they tell the user and
// answering them with one of their buttons (IDOK, IDCANCEL, IDYES, IDNO...).
//
// A message box is a "#32770" dialog like the program's own dialogs; it is told apart by its
// children, which are only statics (icon and text) and the standard buttons. A program's own
// dialog made only of labels and an OK button looks the same and is taken for one.
namespace gui_driver {

bool IsMessageBox(HWND window);
// A visible message box of process `pid`, waited for up to `timeoutMs`; null when none came.
HWND FindMessageBox(DWORD pid, DWORD timeoutMs = kDefaultTimeoutMs);
// The message (its text statics, joined by newlines); the caption is GetCaption(box).
std::string GetMessageBoxText(HWND box);
// Clicks the box's button with that id; false when the box has no such button.
bool AnswerMessageBox(HWND box, int buttonId);

}  // namespace gui_driver
