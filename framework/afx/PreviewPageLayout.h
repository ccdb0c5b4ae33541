#pragma once

// Where the preview window draws a page: the whole sheet as large as the window allows with a
// margin around it and its own proportions kept, and within it the printable area at the
// place the printer leaves for it. Sizes of the sheet are in the printer's device units.
class CPreviewPageLayout {
public:
    struct Box {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Box&) const = default;
    };
    struct Sheet {
        int width;   // the paper
        int height;
        int printableLeft;  // the printable area's offset on the paper, and its size
        int printableTop;
        int printableWidth;
        int printableHeight;
    };

    static constexpr int kMargin = 8;

    // The paper in `area` (window coordinates), centred; empty when either is.
    static Box Paper(const Sheet& sheet, const Box& area);
    // The printable area inside `paper` as Paper placed it.
    static Box Printable(const Sheet& sheet, const Box& paper);
};
