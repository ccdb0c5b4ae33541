#pragma once

#include "server/app/views/HeaderSort.h"
#include "server/app/views/ZoneLocalTime.h"
#include "server/app/views/ZorvGridView.h"

// The composite symbols of the formula engine with their computed quotes. Rows whose
// components are collected take the grid's first colour; the first header sorts them and
// starts with the mark 2.
class CZorvCompQuotesView : public CZorvGridView {
public:
    CZorvCompQuotesView();

protected:
    const std::vector<SGridColumn>& GetColumns() const override;
    int GetListCount(CQuoriantRTDoc& document) const override;
    std::string GetCellText(int column, int row) override;
    int GetRowStyle(int row) override;
    void OnHeaderClick(int column) override;
    void OnGridCreated() override;

private:
    CZoneLocalTime m_localTime;
    CHeaderSort m_sort;
};
