#pragma once

#include "server/app/views/ZorvGridView.h"

// The collection templates of the document, by name.
class CZorvCollectionTemplatesView : public CZorvGridView {
public:
    CZorvCollectionTemplatesView();

protected:
    const std::vector<SGridColumn>& GetColumns() const override;
    int GetListCount(CQuoriantRTDoc& document) const override;
    std::string GetCellText(int column, int row) override;
};
