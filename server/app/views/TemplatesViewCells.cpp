#include "server/app/views/TemplatesViewCells.h"

#include "server/symbols/document/QuoriantRTDoc.h"

int CTemplatesViewCells::GetRowCount() const
{
    return m_document.GetTemplates().GetCount();
}

std::string CTemplatesViewCells::GetCellText(int column, int row) const
{
    if (column != 0 || row < 0 || row >= GetRowCount()) {
        return std::string();
    }
    return m_document.GetTemplates()[row].name;
}
