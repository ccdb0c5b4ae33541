#include "server/app/views/QuotesViewCells.h"

#include "server/app/views/QuoteFieldText.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace {

constexpr int kColumnCount = 6;
constexpr int kStatusColumn = 5;

}  // namespace

int CQuotesViewCells::GetRowCount() const
{
    return m_document.GetSymbolCount();
}

std::string CQuotesViewCells::GetCellText(int column, int row) const
{
    if (row < 0 || row >= m_document.GetSymbolCount() || column < 0 || column >= kColumnCount) {
        return std::string();
    }
    CTradeDataRecordDword quote;
    int quoteCount = 0;
    if (!m_document.GetQuoteRow(row, quote, quoteCount)) {
        return std::string();
    }
    if (column == kStatusColumn) {
        return std::to_string(static_cast<unsigned>(quoteCount));
    }
    // The total volume has no column here: columns 3 and 4 show bid and ask.
    const int field = column < CQuoteFieldText::totalVolume ? column : column + 1;
    return CQuoteFieldText::Text(quote, field, m_local);
}

bool CQuotesViewCells::IsRowCollected(int row) const
{
    CSymbolConfig* config = nullptr;
    return m_document.GetSymbolAt(row, config) && m_document.IsSymbolCollected(*config);
}
