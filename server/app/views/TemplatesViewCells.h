#pragma once

#include <string>

class CQuoriantRTDoc;

// What the templates view (CZorvCollectionTemplatesView) shows: one row per collection
// template, its name in the only column.
class CTemplatesViewCells {
public:
    explicit CTemplatesViewCells(CQuoriantRTDoc& document) : m_document(document) {}

    int GetRowCount() const;
    std::string GetCellText(int column, int row) const;

private:
    CQuoriantRTDoc& m_document;
};
