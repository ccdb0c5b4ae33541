#pragma once

#include <cstdint>
#include <string>

namespace controls {

// What a status-bar pane shows, apart from its font and its progress control: colours and
// texts for the disabled [0] and the enabled [1] state, the mode word (PaneMode) and the two
// scroll counters of its animation. Colours are Windows RGB values (0x00BBGGRR).
struct PaneDescription {
    // The system colours a new description starts from.
    struct SystemColors {
        uint32_t menu = 0;
        uint32_t windowText = 0;
    };

    uint32_t textColor[2] = {0, 0};
    uint32_t backColor[2] = {0, 0};
    std::string text[2];
    uint32_t mode = 0;
    int32_t hScroll = 0;
    int32_t vScroll = 0;

    // Back colours the menu colour, enabled text the window-text colour, disabled text the menu
    // colour at half intensity; empty texts; a left- and top-aligned text pane; counters 0.
    void Reset(const SystemColors& colors);

    // Each of red, green and blue halved, rounding down.
    static uint32_t HalfIntensity(uint32_t rgb);
};

}  // namespace controls
