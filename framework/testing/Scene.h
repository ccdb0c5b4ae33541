#pragma once

// Screenshot scenes (tools/screenshots.sh): a scene program brings the windows it shows into
// place, then calls WaitForScreenshot, which tells the script the screen is ready ("ready" on
// standard output) and returns when the script has grabbed it (a line or the end of standard
// input), so the scene can close what it opened.
namespace gui_driver {

void WaitForScreenshot();

}  // namespace gui_driver
