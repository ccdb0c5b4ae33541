#include "server/app/views/ZorvQuotesView.h"

#include "server/app/res/resource.h"
#include "server/app/views/GridColumns.h"
#include "server/app/views/MachineTimeZone.h"
#include "server/app/views/MainFrameOperations.h"
#include "server/app/views/QuotesViewCells.h"

CZorvQuotesView::CZorvQuotesView() : m_localTime(MachineTimeZone()), m_sort(EViewKind::quotes, nullptr)
{
    const bool needsRow = true;
    AddFrameCommand(ID_ADD_SYMBOL, [](IMainFrameOperations& frame, int row) { frame.OnAddSymbol(1, row); }, !needsRow);
    AddFrameCommand(ID_EDIT_SYMBOL, [](IMainFrameOperations& frame, int row) { frame.OnEditSymbol(1, row); }, needsRow);
    AddFrameCommand(ID_COPY_SYMBOL, [](IMainFrameOperations& frame, int row) { frame.OnCopySymbol(1, row); }, needsRow);
    AddFrameCommand(ID_DELETE_SYMBOL, [](IMainFrameOperations& frame, int row) { frame.OnDeleteSymbol(1, row); },
                    needsRow);
    AddFrameCommand(ID_START_SYMBOL_COLLECTION,
                    [](IMainFrameOperations& frame, int row) { frame.StartSymbolCollection(row); }, needsRow);
    AddFrameCommand(ID_STOP_SYMBOL_COLLECTION,
                    [](IMainFrameOperations& frame, int row) { frame.StopSymbolCollection(row); }, needsRow);
    MapKey(VK_INSERT, ID_ADD_SYMBOL);
    MapKey(VK_RETURN, ID_EDIT_SYMBOL);
    MapKey(VK_DELETE, ID_DELETE_SYMBOL);
    SetDoubleClickCommand(ID_EDIT_SYMBOL);
}

BOOL CZorvQuotesView::PreTranslateMessage(MSG* msg)
{
    return msg->message == WM_MOUSEWHEEL;
}

const std::vector<SGridColumn>& CZorvQuotesView::GetColumns() const
{
    return CGridColumns::For(EViewKind::quotes);
}

int CZorvQuotesView::GetListCount(CQuoriantRTDoc& document) const
{
    return CQuotesViewCells(document, m_localTime).GetRowCount();
}

std::string CZorvQuotesView::GetCellText(int column, int row)
{
    CQuoriantRTDoc* document = GetZorvDocument();
    return document != nullptr ? CQuotesViewCells(*document, m_localTime).GetCellText(column, row) : std::string();
}

int CZorvQuotesView::GetRowStyle(int row)
{
    CQuoriantRTDoc* document = GetZorvDocument();
    return document != nullptr && CQuotesViewCells(*document, m_localTime).IsRowCollected(row) ? 0 : 1;
}

void CZorvQuotesView::OnHeaderClick(int column)
{
    m_sort.SetDocument(GetZorvDocument());
    if (m_sort.OnHeaderClick(column)) {
        GetGrid().SetSortMark(0, m_sort.GetMark());
    }
}

void CZorvQuotesView::OnGridCreated()
{
    GetGrid().SetSortMark(0, m_sort.GetMark());
}
