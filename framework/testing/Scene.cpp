#include "framework/testing/Scene.h"

#include <cstdio>

namespace gui_driver {

void WaitForScreenshot()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char line[64];
    std::fgets(line, sizeof line, stdin);
}

}  // namespace gui_driver
