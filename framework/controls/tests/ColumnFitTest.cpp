#include "framework/controls/ColumnFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kMargins = 12;

struct SColumn {
    int base;
    int header;
    int mark;
    std::vector<int> cells;
};

CColumnFit Fit(const SColumn& column)
{
    CColumnFit fit(column.base, kMargins);
    fit.Header(column.header, column.mark);
    for (int cell : column.cells) {
        fit.Cell(cell);
    }
    return fit;
}

}  // namespace

TEST(ColumnFit, AColumnTakesTheWidestOfItsBaseHeaderAndCells)
{
    struct Case {
        const char* name;
        SColumn column;
        int width;
    };
    const Case cases[] = {
        {"the base holds all", {80, 40, 0, {30, 50}}, 80},
        {"the header is wider", {80, 75, 0, {30}}, 87},
        {"the header with its sort mark", {80, 60, 16, {30}}, 88},
        // "ES 202612" in a 12-point font is wider than the symbol column's base.
        {"a cell is wider", {77, 40, 0, {30, 71, 50}}, 83},
        {"empty cells need nothing", {50, 20, 0, {0, 0}}, 50},
        {"no rows", {50, 20, 0, {}}, 50},
        {"a negative base counts as none", {-5, 20, 0, {}}, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fit(c.column).Width(), c.width);
    }
}

// The fault this guards against: a column that grew for a very large font kept that width after
// the user chose a small one again.
TEST(ColumnFit, AFontChangeNarrowsWhatAContentChangeOnlyWidens)
{
    const SColumn large = {77, 300, 0, {420}};
    const SColumn small = {77, 45, 0, {71}};
    const int wide = Fit(large).Width();
    EXPECT_EQ(wide, 432);
    EXPECT_EQ(Fit(small).Width(), 83);
    EXPECT_EQ(Fit(small).Widened(wide), wide);
    EXPECT_EQ(Fit(small).Widened(60), 83);
}

TEST(ColumnFit, MeasuresTheRowsOnScreen)
{
    struct Case {
        const char* name;
        int top;
        int shown;
        int rows;
        int first;
        int count;
    };
    const int cap = CColumnFit::kMeasuredRows;
    const Case cases[] = {
        {"fewer rows than the screen holds", 0, 20, 4, 0, 4},
        {"no rows", 0, 20, 0, 0, 0},
        {"a negative count", 0, 20, -3, 0, 0},
        // The row cut at the bottom shows part of its text too.
        {"many rows from the top", 0, 20, 100000, 0, 21},
        {"many rows, scrolled", 5000, 20, 100000, 5000, 21},
        {"scrolled to the end", 99990, 20, 100000, 99990, 10},
        {"a top row past the end", 50, 20, 10, 10, 0},
        {"a negative top row", -1, 20, 10, 0, 10},
        {"a window taller than the cap", 0, 5000, 100000, 0, cap},
        {"nothing shown", 0, 0, 10, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CColumnFit::SRows rows = CColumnFit::MeasuredRows(c.top, c.shown, c.rows);
        EXPECT_EQ(rows.first, c.first);
        EXPECT_EQ(rows.count, c.count);
    }
}
