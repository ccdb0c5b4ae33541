#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQuoriantRTDoc;

// The rows of "Select symbols" and their order: one row per symbol of the document, five column
// texts, the symbol's position and whether the row is selected. The list control only shows
// these rows; sorting and picking happen here.
class CSymbolChooserList {
public:
    static constexpr int kColumns = 5;
    static constexpr const char* kColumnTitles[kColumns] = {"TS Symbol", "TS Exchange", "Template", "Vendor symbol",
                                                            "Vendor exchange"};

    struct Row {
        std::array<std::string, kColumns> texts;
        std::uint32_t position = 0;
        bool selected = false;
    };

    void Load(CQuoriantRTDoc& document);
    void Add(const Row& row) { m_rows.push_back(row); }

    // A header click: the same column again turns the order round, another column sorts
    // ascending.
    void OnHeaderClick(int column);
    // Quick sort of rows low..high (-1: the last row) by one column's texts, case-sensitive.
    // False when there is no such column.
    bool SortListItems(int column, bool ascending, int low, int high);

    void SelectAll();
    // The positions of the selected rows, in list order.
    std::vector<std::uint32_t> PickedPositions() const;

    std::vector<Row>& Rows() { return m_rows; }
    const std::vector<Row>& Rows() const { return m_rows; }
    int SortedColumn() const { return m_sortedColumn; }
    bool Ascending() const { return m_ascending; }

private:
    void QuickSort(int column, bool ascending, int low, int high);

    std::vector<Row> m_rows;
    int m_sortedColumn = 0;
    int m_lastSortColumn = -1;
    bool m_ascending = true;
};
