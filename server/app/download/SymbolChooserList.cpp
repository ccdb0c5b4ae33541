#include "server/app/download/SymbolChooserList.h"

#include "server/symbols/document/QuoriantRTDoc.h"

#include <utility>

void CSymbolChooserList::Load(CQuoriantRTDoc& document)
{
    m_rows.clear();
    const int count = document.GetSymbolCount();
    for (int i = 0; i < count; ++i) {
        CSymbolConfig* symbol = nullptr;
        if (!document.GetSymbolAt(i, symbol) || symbol == nullptr) {
            continue;
        }
        Row row;
        row.texts = {symbol->tsSymbol, symbol->spareText1, symbol->templateName, symbol->vendorSymbol,
                     symbol->exchange};
        row.position = static_cast<std::uint32_t>(i);
        m_rows.push_back(std::move(row));
    }
}

void CSymbolChooserList::OnHeaderClick(int column)
{
    m_ascending = column == m_lastSortColumn ? !m_ascending : true;
    m_lastSortColumn = column;
    SortListItems(column, m_ascending, 0, -1);
    m_sortedColumn = column;
}

bool CSymbolChooserList::SortListItems(int column, bool ascending, int low, int high)
{
    if (column < 0 || column >= kColumns) {
        return false;
    }
    if (high == -1) {
        high = static_cast<int>(m_rows.size()) - 1;
    }
    if (low >= 0 && high < static_cast<int>(m_rows.size())) {
        QuickSort(column, ascending, low, high);
    }
    return true;
}

void CSymbolChooserList::QuickSort(int column, bool ascending, int low, int high)
{
    if (high <= low) {
        return;
    }
    const std::string pivot = m_rows[(low + high) / 2].texts[column];
    const auto text = [&](int row) -> const std::string& { return m_rows[row].texts[column]; };
    int i = low;
    int j = high;
    while (i <= j) {
        if (ascending) {
            while (i < high && text(i) < pivot) ++i;
            while (j > low && text(j) > pivot) --j;
        } else {
            while (i < high && text(i) > pivot) ++i;
            while (j > low && text(j) < pivot) --j;
        }
        if (i <= j) {
            // Equal rows stay where they are, so sorting equal texts keeps the order.
            if (text(i) != text(j)) {
                std::swap(m_rows[i], m_rows[j]);
            }
            ++i;
            --j;
        }
    }
    if (low < j) QuickSort(column, ascending, low, j);
    if (i < high) QuickSort(column, ascending, i, high);
}

void CSymbolChooserList::SelectAll()
{
    for (Row& row : m_rows) {
        row.selected = true;
    }
}

std::vector<std::uint32_t> CSymbolChooserList::PickedPositions() const
{
    std::vector<std::uint32_t> positions;
    for (const Row& row : m_rows) {
        if (row.selected) {
            positions.push_back(row.position);
        }
    }
    return positions;
}
