#include "framework/afx/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_handlerLock;
afx::MessageBoxHandler g_handler;

int FirstButton(unsigned style)
{
    switch (style & 0xF) {
    case afx::kMbAbortRetryIgnore: return afx::kIdAbort;
    case afx::kMbYesNoCancel:
    case afx::kMbYesNo: return afx::kIdYes;
    case afx::kMbRetryCancel: return afx::kIdRetry;
    default: return afx::kIdOk;
    }
}

}  // namespace

afx::MessageBoxHandler afx::SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_handlerLock);
    MessageBoxHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

int AfxMessageBox(const std::string& text, unsigned style)
{
    afx::MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_handlerLock);
        handler = g_handler;
    }
    if (handler) {
        return handler(text, style);
    }
    std::fprintf(stderr, "message box: %s\n", text.c_str());
    return FirstButton(style);
}
