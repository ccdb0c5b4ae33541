#pragma once

// One column of a grid view: its header (the text, and the string-table id it is loaded from,
// 0 for a literal), and its width as a factor of the message font's height.
struct SGridColumn {
    const char* header;
    unsigned stringId;
    double widthFactor;
};
