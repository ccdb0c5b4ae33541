#include "server/app/views/ViewGrid.h"

#include "server/app/views/ZorvGridView.h"

std::string CViewGrid::GetCellText(int column, int row)
{
    return m_view.GetCellText(column, row);
}

int CViewGrid::GetRowStyle(int row)
{
    return m_view.GetRowStyle(row);
}

void CViewGrid::OnHeaderClick(int column)
{
    m_view.OnHeaderClick(column);
}

void CViewGrid::OnGridKeyDown(UINT vk)
{
    m_view.OnGridKeyDown(vk);
}

void CViewGrid::OnGridDblClick(int row)
{
    m_view.OnGridDblClick(row);
}
