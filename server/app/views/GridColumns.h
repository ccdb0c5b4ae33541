#pragma once

#include "server/app/views/GridColumn.h"
#include "server/app/views/ViewKind.h"

#include <vector>

// The columns of the three grid views and their widths. A width is the absolute height of
// the system's message font times the column's factor, cut to an integer, so the grids scale
// with the user's font.
class CGridColumns {
public:
    // Header formats: DT_NOPREFIX | DT_VCENTER; cells: DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER.
    static constexpr unsigned kHeaderFormat = 0x0804;
    static constexpr unsigned kCellFormat = 0x8024;

    static const std::vector<SGridColumn>& For(EViewKind view);
    static int Width(const SGridColumn& column, int messageFontHeight);
};
