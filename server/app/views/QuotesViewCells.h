#pragma once

#include "server/app/views/LocalTime.h"

#include <string>

class CQuoriantRTDoc;

// What the quotes view (CZorvQuotesView) shows: one row per symbol of the document with its
// latest quote, computed at draw time. Columns: Symbol, Last update, Last Trade, Last Bid,
// Last Ask, Status (the quote count).
class CQuotesViewCells {
public:
    CQuotesViewCells(CQuoriantRTDoc& document, const ILocalTime& local) : m_document(document), m_local(local) {}

    int GetRowCount() const;
    // Empty for a row past the document's symbols or a column not listed.
    std::string GetCellText(int column, int row) const;
    // The row takes the grid's first row colour while its symbol is collected.
    bool IsRowCollected(int row) const;

private:
    CQuoriantRTDoc& m_document;
    const ILocalTime& m_local;
};
