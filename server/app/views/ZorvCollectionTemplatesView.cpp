#include "server/app/views/ZorvCollectionTemplatesView.h"

#include "server/app/res/resource.h"
#include "server/app/views/GridColumns.h"
#include "server/app/views/MainFrameOperations.h"
#include "server/app/views/TemplatesViewCells.h"

CZorvCollectionTemplatesView::CZorvCollectionTemplatesView()
{
    const bool needsRow = true;
    AddFrameCommand(ID_ADD_TEMPLATE, [](IMainFrameOperations& frame, int row) { frame.OnAddTemplate(1, row); },
                    !needsRow);
    AddFrameCommand(ID_EDIT_TEMPLATE, [](IMainFrameOperations& frame, int row) { frame.OnEditTemplate(1, row); },
                    needsRow);
    AddFrameCommand(ID_COPY_TEMPLATE, [](IMainFrameOperations& frame, int row) { frame.OnCopyTemplate(1, row); },
                    needsRow);
    AddFrameCommand(ID_DELETE_TEMPLATE, [](IMainFrameOperations& frame, int row) { frame.OnDeleteTemplate(1, row); },
                    needsRow);
    SetDoubleClickCommand(ID_EDIT_TEMPLATE);
}

const std::vector<SGridColumn>& CZorvCollectionTemplatesView::GetColumns() const
{
    return CGridColumns::For(EViewKind::templates);
}

int CZorvCollectionTemplatesView::GetListCount(CQuoriantRTDoc& document) const
{
    return CTemplatesViewCells(document).GetRowCount();
}

std::string CZorvCollectionTemplatesView::GetCellText(int column, int row)
{
    CQuoriantRTDoc* document = GetZorvDocument();
    return document != nullptr ? CTemplatesViewCells(*document).GetCellText(column, row) : std::string();
}
