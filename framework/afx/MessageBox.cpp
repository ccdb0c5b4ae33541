#include "framework/afx/MessageBox.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_handlerLock;
afx::MessageBoxCaptionHandler g_handler;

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

afx::MessageBoxCaptionHandler afx::SetMessageBoxHandler(MessageBoxCaptionHandler handler)
{
    std::lock_guard<std::mutex> lock(g_handlerLock);
    MessageBoxCaptionHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

afx::MessageBoxCaptionHandler afx::SetMessageBoxHandler(MessageBoxHandler handler)
{
    if (!handler) {
        return SetMessageBoxHandler(MessageBoxCaptionHandler());
    }
    return SetMessageBoxHandler(MessageBoxCaptionHandler(
        [handler](const std::string& text, const std::string&, unsigned style) { return handler(text, style); }));
}

afx::MessageBoxCaptionHandler afx::SetMessageBoxHandler(std::nullptr_t)
{
    return SetMessageBoxHandler(MessageBoxCaptionHandler());
}

int AfxMessageBox(const std::string& text, unsigned style, const std::string& caption)
{
    afx::MessageBoxCaptionHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_handlerLock);
        handler = g_handler;
    }
    if (handler) {
        return handler(text, caption, style);
    }
    std::fprintf(stderr, "message box: %s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    return FirstButton(style);
}
