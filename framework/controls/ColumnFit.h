#pragma once

// The width a grid column takes so that nothing it shows is cut: at least the width its owner
// gave it, its header text with the header's margins (and a sort mark's room when it shows
// one), and the widest of its measured cell texts with the cells' margins. Sizes in pixels.
//
// After a font change the column takes that width, narrower as well as wider: a column that
// grew for a large font shrinks again for a small one. When only the content changes (rows
// come or go, a sort mark appears), a column only widens, so a width the user dragged wider
// stays.
class CColumnFit {
public:
    // The cells measured are those on screen (the row cut at the bottom too), at most this
    // many: a text is asked from the owner only for rows it shows, whatever the set's size.
    static constexpr int kMeasuredRows = 256;

    struct SRows {
        int first;
        int count;
    };
    // The rows to measure in a grid of `rowCount` rows whose first shown row is `topRow` and
    // that shows `shownRows` whole rows.
    static SRows MeasuredRows(int topRow, int shownRows, int rowCount);

    // `baseWidth` is the owner's width; `margins` what the header and the cells leave around
    // their text, both sides together.
    CColumnFit(int baseWidth, int margins);

    // The header text's width, and the sort mark's when the header shows one (0 otherwise).
    void Header(int textWidth, int markWidth);
    void Cell(int textWidth);

    // The width after a font change.
    int Width() const;
    // The width when the content changed under the same font: never narrower than `current`.
    int Widened(int current) const;

private:
    int m_base;
    int m_margins;
    int m_widest;
};
