#include "server/app/tests/OptionsSheetDriver.h"

#include "framework/testing/Controls.h"
#include "framework/testing/RemoteBuffer.h"
#include "framework/testing/WindowSearch.h"
#include "framework/afx/AfxRes.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <commctrl.h>
#include <prsht.h>

using namespace gui_driver;

namespace options_driver {

const char kSheetCaption[] = "Quoriant options";

bool WaitForServersStarted(HWND frame, DWORD timeoutMs)
{
    return WaitUntil([frame] { return ::IsWindowEnabled(zorv_driver::FindShownToolBarWith(frame, ID_FILE_OPEN)) != FALSE; },
                     timeoutMs);
}

HWND OpenOptionsSheet(HWND frame, DWORD pid)
{
    PostCommand(frame, ID_OPTIONS);
    return FindTopWindow(pid, "#32770", kSheetCaption);
}

HWND CurrentPage(HWND sheet)
{
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND ShowPage(HWND sheet, EPage page, DWORD timeoutMs)
{
    // A page's window has its tab's caption; the tab changes before the page does.
    static const char* const kCaptions[] = {"Common", "Data filter DLLs", "External programs", "InteractiveBrokers TWS"};
    // Posted: leaving a page may show a box, which a sent message would wait behind.
    ::PostMessageA(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    HWND shown = nullptr;
    const bool current = WaitUntil(
        [&] {
            shown = CurrentPage(sheet);
            return shown != nullptr && ::IsWindowVisible(shown) && GetText(shown) == kCaptions[page];
        },
        timeoutMs);
    return current ? shown : nullptr;
}

bool SelectListRows(HWND list, const std::vector<int>& rows)
{
    CRemoteBuffer buffer(GetWindowPid(list), sizeof(LVITEMA));
    if (!buffer.IsValid()) {
        return false;
    }
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Every row unselected (item -1), then the asked ones selected.
    if (!buffer.Write(0, &state, sizeof state) ||
        !::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buffer.GetAddress()))) {
        return false;
    }
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED;
    for (int row : rows) {
        if (!buffer.Write(0, &state, sizeof state) ||
            !::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer.GetAddress()))) {
            return false;
        }
    }
    return true;
}

}  // namespace options_driver
