#pragma once

#include <windows.h>

#include <string>

// The system's HTML Help viewer, reached through its control library ("hhctrl.ocx"), which is
// loaded when help is first asked for: a machine without it still runs everything else.
class CHtmlHelp {
public:
    // Shows the help file's default topic in the viewer, owned by `owner`. The viewer's window,
    // or null when it opened none (no viewer, or a file it cannot read).
    static HWND DisplayTopic(HWND owner, const std::string& path);
};
