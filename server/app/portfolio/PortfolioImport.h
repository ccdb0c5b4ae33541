#pragma once

#include "server/app/portfolio/TsSymbol.h"
#include "server/symbols/config/SymbolConfig.h"
#include "server/symbols/tables/Exchange.h"
#include "server/symbols/tables/VendorCategory.h"

#include <vector>

class CQuoriantRTDoc;

// Turns the rows the user imported into symbols of the document, each with the defaults and
// what the exchange, security-type and template tables say about its row, then tells the user
// that the defaults apply. A row whose symbol is already some symbol's vendor symbol is left
// out without a word; one without a symbol is left out too, as it could be neither shown nor
// requested.
class CPortfolioImport {
public:
    static constexpr const char* kClosingMessage = "Quoriant RT applays default settings for imported instruments!";

    CPortfolioImport(CQuoriantRTDoc& document, const std::vector<CExchange>& exchanges,
                     const std::vector<CVendorCategory>& vendorCategories)
        : m_document(document), m_exchanges(exchanges), m_vendorCategories(vendorCategories)
    {
    }

    // Adds the rows in order; the number added.
    int Import(const std::vector<TsSymbol>& rows);
    // The symbol configuration of one row.
    CSymbolConfig MakeSymbol(const TsSymbol& row) const;

private:
    void SetTemplate(CSymbolConfig& config, const std::string& categoryName) const;

    CQuoriantRTDoc& m_document;
    const std::vector<CExchange>& m_exchanges;
    const std::vector<CVendorCategory>& m_vendorCategories;
};
