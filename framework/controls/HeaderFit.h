#pragma once

#include <windows.h>

#include <string>

// Measures what a report list view shows, for fitting its columns (CColumnFit decides the
// widths): texts in the list's font, which its header shares, the margins the header and the
// cells keep (three edges on either side) and the room of a sort mark (about a line's height).
class CHeaderFit {
public:
    static int Margins();
    static int MarkWidth(HWND list);
    static int TextWidth(HWND list, const std::string& text);
    static std::string HeaderText(HWND list, int column);

    // Widens the columns whose header text would be cut; columns wide enough keep their width.
    static void FitColumns(HWND list);
};
