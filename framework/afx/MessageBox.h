#pragma once

#include <functional>
#include <string>

// Every message box of the system goes through AfxMessageBox, so tests can answer boxes
// instead of blocking on them. The style and result values are those of the Win32 API.
namespace afx {

enum MessageBoxStyle : unsigned {
    kMbOk = 0x0,
    kMbOkCancel = 0x1,
    kMbAbortRetryIgnore = 0x2,
    kMbYesNoCancel = 0x3,
    kMbYesNo = 0x4,
    kMbRetryCancel = 0x5,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
};

enum MessageBoxResult : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7,
};

using MessageBoxHandler = std::function<int(const std::string& text, unsigned style)>;
using MessageBoxCaptionHandler =
    std::function<int(const std::string& text, const std::string& caption, unsigned style)>;

// Replaces the handler and returns the previous one. The Windows programs install one that
// shows a real box; without one, the box is written to standard error and answered with the
// first button of its style. Tests that do not care about captions pass a two-argument handler.
MessageBoxCaptionHandler SetMessageBoxHandler(MessageBoxCaptionHandler handler);
MessageBoxCaptionHandler SetMessageBoxHandler(MessageBoxHandler handler);
MessageBoxCaptionHandler SetMessageBoxHandler(std::nullptr_t);

}  // namespace afx

// An empty caption stands for the program's own name.
int AfxMessageBox(const std::string& text, unsigned style = afx::kMbOk, const std::string& caption = std::string());
