#pragma once

#include <windows.h>

// Widens the columns of a report list view whose header text would be cut: a column is made at
// least as wide as its header text in the header's font, with the header's margins (three
// edges on either side) and, for a column that shows a sort mark, room for the mark. Columns
// already wide enough keep their width.
class CHeaderFit {
public:
    static void FitColumn(HWND list, int column, bool sortMark = false);
    static void FitColumns(HWND list);
};
