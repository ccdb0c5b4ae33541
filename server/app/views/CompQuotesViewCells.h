#pragma once

#include "server/app/views/LocalTime.h"

#include <string>

class CQuoriantRTDoc;

// What the composite quotes view (CZorvCompQuotesView) shows: one row per composite symbol of
// the formula engine, in its display order. Columns: name, Last update, Last Trade, Total
// volume, Last Bid, Last Ask, Status ("Deactivated", or the update count while a component
// is collected, else "0").
class CCompQuotesViewCells {
public:
    CCompQuotesViewCells(CQuoriantRTDoc& document, const ILocalTime& local) : m_document(document), m_local(local) {}

    int GetRowCount() const;
    std::string GetCellText(int column, int row) const;
    bool IsRowCollected(int row) const;

private:
    std::string StatusText(int row, const std::string& name, std::uint32_t updateCount) const;

    CQuoriantRTDoc& m_document;
    const ILocalTime& m_local;
};
