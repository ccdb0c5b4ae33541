#include "framework/afx/HtmlHelp.h"

namespace {

// The viewer's command that shows a file's default topic.
constexpr UINT kDisplayTopic = 0;

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpFunction LoadViewer()
{
    // Kept loaded for the life of the program: the viewer's windows run on its code.
    static const HtmlHelpFunction function = []() -> HtmlHelpFunction {
        HMODULE library = ::LoadLibraryA("hhctrl.ocx");
        return library != nullptr ? reinterpret_cast<HtmlHelpFunction>(
                                        reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpA")))
                                  : nullptr;
    }();
    return function;
}

}  // namespace

HWND CHtmlHelp::DisplayTopic(HWND owner, const std::string& path)
{
    const HtmlHelpFunction htmlHelp = LoadViewer();
    return htmlHelp != nullptr ? htmlHelp(owner, path.c_str(), kDisplayTopic, 0) : nullptr;
}
