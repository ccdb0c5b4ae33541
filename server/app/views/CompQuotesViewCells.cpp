#include "server/app/views/CompQuotesViewCells.h"

#include "server/app/views/QuoteFieldText.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace {

constexpr int kCompStatusColumn = 6;

}  // namespace

int CCompQuotesViewCells::GetRowCount() const
{
    return m_document.GetFormulaEngine().GetSymbolCount();
}

std::string CCompQuotesViewCells::GetCellText(int column, int row) const
{
    const CFormulaEngine& engine = m_document.GetFormulaEngine();
    if (row < 0 || row >= engine.GetSymbolCount() || column < 0 || column > kCompStatusColumn) {
        return std::string();
    }
    const std::optional<std::string> name = engine.GetSymbolNameAt(row);
    if (!name) {
        return std::string();
    }
    if (column == 0) {
        return *name;
    }
    std::uint32_t updateCount = 0;
    const CTradeDataRecordDword* quote = engine.GetQuoteAt(row, updateCount);
    if (column == kCompStatusColumn) {
        return StatusText(row, *name, updateCount);
    }
    return quote == nullptr ? std::string() : CQuoteFieldText::Text(*quote, column, m_local);
}

std::string CCompQuotesViewCells::StatusText(int row, const std::string& name, std::uint32_t updateCount) const
{
    if (m_document.GetFormulaEngine().IsActiveAt(row) == 0) {
        return "Deactivated";
    }
    return m_document.IsCompositeCollected(name) ? std::to_string(updateCount) : "0";
}

bool CCompQuotesViewCells::IsRowCollected(int row) const
{
    const std::optional<std::string> name = m_document.GetFormulaEngine().GetSymbolNameAt(row);
    return name && m_document.IsCompositeCollected(*name);
}
