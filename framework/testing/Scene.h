#pragma once

#include <windows.h>

#include <functional>

// Screenshot scenes (tools/screenshots.sh): a scene program brings the windows it shows into
// place, then calls WaitForScreenshot, which tells the script the screen is ready ("ready" on
// standard output) and returns when the script has grabbed it (a line or the end of standard
// input), so the scene can close what it opened. `active`, when given, is brought to the front
// first, so its title bar looks as it does under the user's hands.
namespace gui_driver {

void WaitForScreenshot(HWND active = nullptr);

// The same for a state that may go away by itself (an open menu): waits until `shown` holds
// before telling the script, and returns whether it still held once the screen was grabbed.
// When it did not, the script hears "gone" and does not keep a picture of something else.
bool WaitForScreenshot(HWND active, const std::function<bool()>& shown);

}  // namespace gui_driver
