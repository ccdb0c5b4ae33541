#pragma once

#include "server/app/views/HeaderSort.h"
#include "server/app/views/ZoneLocalTime.h"
#include "server/app/views/ZorvGridView.h"

// Every symbol of the set with its latest quote. Rows of collected symbols take the grid's
// first colour; a click on the first header sorts the set. The frame refreshes it once a second.
class CZorvQuotesView : public CZorvGridView {
public:
    CZorvQuotesView();

    // The wheel would scroll the grid under a user who only moves the pointer across it.
    BOOL PreTranslateMessage(MSG* msg) override;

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
