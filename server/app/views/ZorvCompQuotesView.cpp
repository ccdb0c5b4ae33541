#include "server/app/views/ZorvCompQuotesView.h"

#include "server/app/res/resource.h"
#include "server/app/views/CompQuotesViewCells.h"
#include "server/app/views/GridColumns.h"
#include "server/app/views/MachineTimeZone.h"
#include "server/app/views/MainFrameOperations.h"

CZorvCompQuotesView::CZorvCompQuotesView() : m_localTime(MachineTimeZone()), m_sort(EViewKind::composite, nullptr)
{
    const bool needsRow = true;
    AddFrameCommand(ID_ADD_COMPOSITE, [](IMainFrameOperations& frame, int row) { frame.OnAddCompositeSymbol(row); },
                    !needsRow);
    AddFrameCommand(ID_EDIT_COMPOSITE, [](IMainFrameOperations& frame, int row) { frame.OnEditCompositeSymbol(row); },
                    needsRow);
    AddFrameCommand(ID_COPY_COMPOSITE, [](IMainFrameOperations& frame, int row) { frame.OnCopyCompositeSymbol(row); },
                    needsRow);
    AddFrameCommand(ID_DELETE_COMPOSITE,
                    [](IMainFrameOperations& frame, int row) { frame.OnDeleteCompositeSymbol(row); }, needsRow);
    MapKey(VK_INSERT, ID_ADD_COMPOSITE);
    MapKey(VK_RETURN, ID_EDIT_COMPOSITE);
    MapKey(VK_DELETE, ID_DELETE_COMPOSITE);
    SetDoubleClickCommand(ID_EDIT_COMPOSITE);
}

const std::vector<SGridColumn>& CZorvCompQuotesView::GetColumns() const
{
    return CGridColumns::For(EViewKind::composite);
}

int CZorvCompQuotesView::GetListCount(CQuoriantRTDoc& document) const
{
    return CCompQuotesViewCells(document, m_localTime).GetRowCount();
}

std::string CZorvCompQuotesView::GetCellText(int column, int row)
{
    CQuoriantRTDoc* document = GetZorvDocument();
    return document != nullptr ? CCompQuotesViewCells(*document, m_localTime).GetCellText(column, row)
                               : std::string();
}

int CZorvCompQuotesView::GetRowStyle(int row)
{
    CQuoriantRTDoc* document = GetZorvDocument();
    return document != nullptr && CCompQuotesViewCells(*document, m_localTime).IsRowCollected(row) ? 0 : 1;
}

void CZorvCompQuotesView::OnHeaderClick(int column)
{
    m_sort.SetDocument(GetZorvDocument());
    if (m_sort.OnHeaderClick(column)) {
        GetGrid().SetSortMark(0, m_sort.GetMark());
    }
}

void CZorvCompQuotesView::OnGridCreated()
{
    GetGrid().SetSortMark(0, m_sort.GetMark());
}
