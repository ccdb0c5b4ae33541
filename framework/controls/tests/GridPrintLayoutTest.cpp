#include "framework/controls/GridPrintLayout.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GridPrintLayout, EveryRowIsPrintedOnceInOrderWithinThePage)
{
    struct Case {
        const char* name;
        std::vector<int> widths;  // screen pixels at 96 dpi
        int rowHeight;
        int rows;
        int pageWidth;  // printable area at 300 dpi
        int pageHeight;
        double scale;
        int rowsPerPage;
        int pages;
    };
    const Case cases[] = {
        // 300 / 96: the grid's size on paper is its size on screen.
        {"fits", {100, 200, 75}, 20, 100, 2400, 3300, 3.125, 51, 2},
        // 1200 screen pixels would be 3750 dots: shrunk to the page's 2400.
        {"too wide", {600, 600}, 20, 100, 2400, 3300, 2.0, 81, 2},
        {"exactly one page", {100}, 20, 51, 2400, 3300, 3.125, 51, 1},
        {"one row more", {100}, 20, 52, 2400, 3300, 3.125, 51, 2},
        {"no rows: the header alone", {100, 100}, 20, 0, 2400, 3300, 3.125, 51, 1},
        // A page shorter than the header and a row still takes one row, so none is lost.
        {"tiny page", {100}, 20, 3, 2400, 70, 3.125, 1, 3},
        {"no columns", {}, 20, 10, 2400, 3300, 3.125, 51, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CGridPrintLayout layout(c.widths, c.rowHeight, c.rows, 96, c.pageWidth, c.pageHeight, 300);
        EXPECT_DOUBLE_EQ(layout.Scale(), c.scale);
        EXPECT_EQ(layout.RowsPerPage(), c.rowsPerPage);
        EXPECT_EQ(layout.PageCount(), c.pages);
        std::vector<int> printed;
        for (int page = 0; page < layout.PageCount(); ++page) {
            for (int i = 0; i < layout.RowsOnPage(page); ++i) {
                printed.push_back(layout.FirstRow(page) + i);
            }
            if (layout.RowsPerPage() > 1) {
                EXPECT_LE((layout.RowsOnPage(page) + 1) * layout.RowHeight(), c.pageHeight) << page;
            }
        }
        ASSERT_EQ(static_cast<int>(printed.size()), c.rows);
        for (int row = 0; row < c.rows; ++row) {
            EXPECT_EQ(printed[row], row);
        }
        EXPECT_EQ(layout.RowsOnPage(layout.PageCount()), 0);
        ASSERT_EQ(layout.ColumnCount(), static_cast<int>(c.widths.size()));
        if (!c.widths.empty()) {
            EXPECT_EQ(layout.ColumnLeft(0), 0);
            EXPECT_LE(layout.ColumnLeft(layout.ColumnCount() - 1) + layout.ColumnWidth(layout.ColumnCount() - 1),
                      c.pageWidth);
        }
    }
}
