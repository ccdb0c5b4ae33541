#include "loader/app/DataViewGrid.h"

#include "loader/app/DataViewText.h"
#include "loader/engine/DownloadEngine.h"

#include <commctrl.h>

#include <iterator>

namespace {

int MenuFontHeight()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return 14;
    }
    return metrics.lfMenuFont.lfHeight;
}

}  // namespace

BOOL CDataViewGrid::Create(const RECT& rect, HWND parent, UINT id)
{
    if (!CGridCtrl::Create(rect, parent, id)) {
        return FALSE;
    }
    const int fontHeight = MenuFontHeight();
    for (int column = 0; column < CDataViewText::kColumnCount; ++column) {
        AddColumn(CDataViewText::HeaderText(column), CDataViewText::ColumnWidth(column, fontHeight), DT_LEFT, DT_LEFT);
    }
    return TRUE;
}

void CDataViewGrid::Refresh()
{
    const int rows = m_engine != nullptr ? static_cast<int>(m_engine->GetEntries().size()) : 0;
    if (GetRowCount() != rows) {
        SetRowCount(rows);
    }
    RedrawAll();
    // Each chunk of the active request goes out under a new key, which moves its row to the
    // bottom: the grid follows it once per move, and between moves leaves the user's scrolling be.
    const int active = ActiveRow();
    if (active >= 0 && active != m_followedRow) {
        ::SendMessageA(GetListHandle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(active), FALSE);
    }
    m_followedRow = active;
}

int CDataViewGrid::ActiveRow() const
{
    if (m_engine == nullptr || !m_engine->IsRequestInProgress()) {
        return -1;
    }
    const CDownloadEngine::EntryMap& entries = m_engine->GetEntries();
    const auto found = entries.find(m_engine->GetCurrentKey());
    return found == entries.end() ? -1 : static_cast<int>(std::distance(entries.begin(), found));
}

std::string CDataViewGrid::GetCellText(int column, int row)
{
    // Looked up at draw time: the engine adds, re-keys and removes requests between redraws.
    if (m_engine == nullptr || row < 0) {
        return std::string();
    }
    const CDownloadEngine::EntryMap& entries = m_engine->GetEntries();
    if (static_cast<std::size_t>(row) >= entries.size()) {
        return std::string();
    }
    const CDownloadEngine::Entry& entry = std::next(entries.begin(), row)->second;
    if (entry.order == nullptr || entry.request == nullptr) {
        return std::string();
    }
    return CDataViewText::CellText(column, *entry.order, *entry.request);
}
