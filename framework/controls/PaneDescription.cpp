#include "framework/controls/PaneDescription.h"

#include "framework/controls/PaneMode.h"

namespace controls {

void PaneDescription::Reset(const SystemColors& colors)
{
    textColor[0] = HalfIntensity(colors.menu);
    textColor[1] = colors.windowText;
    backColor[0] = colors.menu;
    backColor[1] = colors.menu;
    text[0].clear();
    text[1].clear();
    mode = PaneMode::kDefault;
    hScroll = 0;
    vScroll = 0;
}

uint32_t PaneDescription::HalfIntensity(uint32_t rgb)
{
    return (rgb >> 1) & 0x007F7F7F;
}

}  // namespace controls
