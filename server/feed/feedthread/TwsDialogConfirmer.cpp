#include "server/feed/feedthread/TwsDialogConfirmer.h"

void CTwsDialogConfirmer::Run(State& state, ITwsDialogDesktop& desktop)
{
    state.running = true;
    desktop.Sleep(kStartDelayMs);
    while (!state.stop) {
        const ITwsDialogDesktop::Window foreground = desktop.GetForeground();
        const ITwsDialogDesktop::Window tws = FindTws(desktop);
        if (tws == 0) {
            if (IsSettled(state)) {
                break;
            }
            desktop.Sleep(kSearchIntervalMs);
            continue;
        }
        desktop.BringToTop(tws);
        desktop.Sleep(kFocusDelayMs);
        desktop.PressEnter(tws);
        if (IsSettled(state)) {
            desktop.SetForeground(foreground);
            desktop.BringToTop(tws);
            break;
        }
        // A registry value that would overflow the wait counts as the longest pace.
        const unsigned pace = state.autoLogMess < kMaxPace ? state.autoLogMess.load() : kMaxPace;
        desktop.Sleep(pace == 0 ? kDefaultPaceMs : pace * kPaceUnitMs);
    }
    state.running = false;
}

bool CTwsDialogConfirmer::IsSettled(const State& state)
{
    return state.connected != state.connectionFailed;
}

ITwsDialogDesktop::Window CTwsDialogConfirmer::FindTws(ITwsDialogDesktop& desktop)
{
    const ITwsDialogDesktop::Window window = desktop.FindTopLevel("IB Trader Workstation");
    return window != 0 ? window : desktop.FindTopLevel("Trader Workstation");
}
