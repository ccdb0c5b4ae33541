#pragma once

#include "lookup/forms/TPickerKind.h"

#include <string>
#include <vector>

// The eight security types of the chooser, in list order, and what choosing one starts.
struct TSecTypeChoice {
    std::string Caption;
    std::string SecType;
    TPickerMember Picker;

    static const std::vector<TSecTypeChoice>& All();

    static constexpr int kFirstActiveImage = 8;
    // The choice an item's image index stands for: indices 0 to 7 act as 8 to 15. Null for an
    // index beyond the table.
    static const TSecTypeChoice* ForImage(int imageIndex);
    // Items whose image index is below 8 cannot be chosen.
    static bool Selectable(int imageIndex) { return imageIndex >= kFirstActiveImage; }
};

struct TWindowRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

// Where the chooser opens: centred in the work area for (-1, -1), otherwise at (x, y) moved
// left or up so that it ends inside the work area.
TWindowRect PlaceChooser(int x, int y, int width, int height, const TWindowRect& workArea);
