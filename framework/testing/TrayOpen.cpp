// tray-open CAPTION_END: brings up the window of a program that waits in the tray, as a double
// click on its tray icon does. tools/run.sh uses it on zorv, which hides its window in the tray
// when it opens its set and connects by itself: without it the run's screen shows an empty
// desktop. Never shipped.
//
// It looks for the top-level window (of its own desktop: run it on the program's) whose caption
// ends with CAPTION_END, waits until that window has hidden itself, then sends it the tray
// icon's notification of a left double click ("TASKBARMESSAGE", icon 1, WM_LBUTTONDBLCLK), the
// message the shell sends for that click. Exit code 0 once the window shows, 1 when no such
// window came or it did not show within the limits below.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Generous: the program may still be starting on a loaded machine.
constexpr DWORD kFindMs = 60000;
// A program that never hides is shown at once after this.
constexpr DWORD kHideMs = 20000;
constexpr DWORD kShowMs = 20000;
constexpr DWORD kStepMs = 100;

struct SSearch {
    std::string end;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<SSearch*>(context);
    char caption[256] = {};
    const int length = ::GetWindowTextA(window, caption, sizeof caption);
    const std::string text(caption, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (text.size() >= search->end.size() && text.compare(text.size() - search->end.size(), std::string::npos,
                                                          search->end) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

template <class Condition>
bool WaitFor(Condition condition, DWORD limitMs)
{
    for (DWORD waited = 0;; waited += kStepMs) {
        if (condition()) {
            return true;
        }
        if (waited >= limitMs) {
            return false;
        }
        ::Sleep(kStepMs);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: tray-open CAPTION_END\n");
        return 2;
    }
    SSearch search;
    search.end = argv[1];
    if (!WaitFor([&] { return !::EnumWindows(Visit, reinterpret_cast<LPARAM>(&search)) && search.found; }, kFindMs)) {
        std::fprintf(stderr, "tray-open: no window whose caption ends with \"%s\"\n", argv[1]);
        return 1;
    }
    HWND window = search.found;
    WaitFor([&] { return !::IsWindowVisible(window); }, kHideMs);
    static const UINT kTrayMessage = ::RegisterWindowMessageA("TASKBARMESSAGE");
    ::PostMessageA(window, kTrayMessage, 1, WM_LBUTTONDBLCLK);
    if (!WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, kShowMs)) {
        std::fprintf(stderr, "tray-open: the window did not show\n");
        return 1;
    }
    return 0;
}
