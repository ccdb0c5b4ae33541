#pragma once

#include <windows.h>

// Screenshot scenes (tools/screenshots.sh): a scene program brings the windows it shows into
// place, then calls WaitForScreenshot, which tells the script the screen is ready ("ready" on
// standard output) and returns when the script has grabbed it (a line or the end of standard
// input), so the scene can close what it opened. `active`, when given, is brought to the front
// first, so its title bar looks as it does under the user's hands.
namespace gui_driver {

void WaitForScreenshot(HWND active = nullptr);

}  // namespace gui_driver
