#pragma once

#include "framework/afx/Wnd.h"
#include "framework/controls/GridPrintLayout.h"

#include <commctrl.h>

#include <string>
#include <vector>

// A grid of rows and columns whose cells are never stored: each visible cell's text is asked
// from GetCellText when the grid draws it, so a redraw shows what the owner holds at that
// moment. Behind it is a virtual report list view (owner data), which asks only for the rows on
// screen; thousands of rows that all change cost no more than the few that show.
//
// The grid is a window of its own that holds the list view and fills it, so it keeps its
// behaviour whatever its parent is. A view (or a dialog) creates one filling its client area
// and sizes it with itself; the owner derives a small class that overrides the callbacks below
// and forwards them to the view. Rows are data rows, counted from 0; the header is not a row.
class CGridCtrl : public CWnd {
public:
    // Sort marks of a header cell: none, and the two marks the owner sets after sorting.
    enum SortMark { kSortNone = 0, kSortMarkDown = 1, kSortMarkUp = 2 };

    CGridCtrl();
    ~CGridCtrl() override;

    // A child window with the given id; `listStyle` adds list-view styles to the report,
    // owner-data, single-selection, show-selection-always ones.
    BOOL Create(const RECT& rect, HWND parent, UINT id, DWORD listStyle = 0);

    // Columns: header text, width in pixels and DrawText formats of the header and the cells
    // (their alignment bits count: left, DT_CENTER, DT_RIGHT; text is cut with an ellipsis).
    // A column fits its header text (with the header's margins and, when the column carries a
    // sort mark, the mark) and its cells' texts, and is never narrower than `width`
    // (CColumnFit): after a font change it takes that width, narrower too; when rows come or
    // go or a mark appears it only widens.
    int AddColumn(const std::string& header, int width, UINT headerFormat, UINT cellFormat);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }

    void SetRowCount(int rows);
    int GetRowCount() const;
    // The selected row, -1 without one.
    int GetCurRow() const;
    void SetCurRow(int row);

    // The mark of a header cell (SortMark values; others read back as stored, drawn as none).
    int GetSortMark(int column) const;
    void SetSortMark(int column, int mark);

    // Row background colours; GetRowStyle chooses between them per row.
    void SetRowColors(COLORREF first, COLORREF second);
    COLORREF GetRowColor(int style) const { return m_rowColors[style == 0 ? 0 : 1]; }
    // The grid keeps its own copy of the font.
    void SetGridFont(const LOGFONTA& font);
    BOOL GetGridFont(LOGFONTA* font) const;
    void SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    // Every visible row is asked again.
    void RedrawAll();

    HWND GetListHandle() const { return m_list.m_hWnd; }

    // Printing as the grid shows: its columns at their present widths, headers and alignment,
    // and every row with its colour, in the grid's font grown to the printer's resolution.
    // `page` is the printable area in device units of a printer of `printerDpi`.
    CGridPrintLayout GetPrintLayout(const RECT& page, int printerDpi) const;
    // Draws page `pageIndex` (from 0) of `layout`: the header line, then that page's rows.
    void PrintPage(HDC dc, const RECT& page, const CGridPrintLayout& layout, int pageIndex);

protected:
    // Text of a cell at draw time; empty by default.
    virtual std::string GetCellText(int column, int row);
    // 0 for the first row colour, anything else for the second (the default).
    virtual int GetRowStyle(int row);
    virtual void OnHeaderClick(int column);
    // A key pressed in the grid, before the grid's own handling of it.
    virtual void OnGridKeyDown(UINT vk);
    // A double click; row -1 when it hit no row.
    virtual void OnGridDblClick(int row);

    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Column {
        UINT headerFormat;
        UINT cellFormat;
        int sortMark;
        // The width the owner asked for: the narrowest the column fits to.
        int baseWidth;
    };

    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void FillDisplayInfo(LVITEMA& item);
    void FillDisplayInfo(LVITEMW& item);
    void ApplySortMark(int column);
    // Fits the columns to their header and cell texts in the present font; `fontChanged` lets
    // them narrow, else they only widen.
    void FitColumns(bool fontChanged);
    void FitColumn(int column, bool fontChanged);
    std::string GetHeaderText(int column) const;
    void PrintLine(HDC dc, const RECT& line, const CGridPrintLayout& layout, int row);

    CWnd m_list;
    std::vector<Column> m_columns;
    COLORREF m_rowColors[2];
    COLORREF m_textColor;
    HFONT m_font;
};
