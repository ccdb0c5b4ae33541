#pragma once

#include <vector>

// Where a grid's columns and rows fall on printed pages. The grid prints as it shows: its
// columns at their widths on screen and one line per row, grown from screen pixels to the
// printer's resolution. Columns wider together than the page are shrunk, text and all, to fit
// its width, so no column is cut off; rows flow down the pages, each page beginning with the
// header line again. Sizes are in the printer's device units unless named screen.
class CGridPrintLayout {
public:
    CGridPrintLayout() = default;
    // `columnWidths` and `rowHeight` in screen pixels at `screenDpi`; the page's printable
    // area in device units of a printer of `printerDpi`.
    CGridPrintLayout(const std::vector<int>& columnWidths, int rowHeight, int rowCount, int screenDpi, int pageWidth,
                     int pageHeight, int printerDpi);

    // Device units per screen pixel: what fonts and widths are multiplied by.
    double Scale() const { return m_scale; }
    int RowHeight() const { return m_rowHeight; }
    int ColumnLeft(int column) const { return m_columnLefts[column]; }
    int ColumnWidth(int column) const { return m_columnLefts[column + 1] - m_columnLefts[column]; }
    int ColumnCount() const { return static_cast<int>(m_columnLefts.size()) - 1; }
    // Data rows below the header on each page; at least one, so every row is printed even on
    // a page too short for it.
    int RowsPerPage() const { return m_rowsPerPage; }
    // At least one: a grid without rows prints its header.
    int PageCount() const { return m_pageCount; }
    // The rows of page `page` (from 0): the first one and how many.
    int FirstRow(int page) const { return page * m_rowsPerPage; }
    int RowsOnPage(int page) const;

private:
    double m_scale = 1.0;
    int m_rowHeight = 1;
    int m_rowCount = 0;
    int m_rowsPerPage = 1;
    int m_pageCount = 1;
    std::vector<int> m_columnLefts{0};  // one more than the columns: the right edge of the last
};
