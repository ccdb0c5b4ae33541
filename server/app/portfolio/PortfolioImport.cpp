#include "server/app/portfolio/PortfolioImport.h"

#include "framework/afx/MessageBox.h"
#include "server/symbols/document/QuoriantRTDoc.h"

int CPortfolioImport::Import(const std::vector<TsSymbol>& rows)
{
    if (rows.empty()) {
        return 0;
    }
    int added = 0;
    for (const TsSymbol& row : rows) {
        if (!row.symbol.empty()) {
            const CSymbolConfig config = MakeSymbol(row);
            if (m_document.IsVendorSymbolFree(config) && m_document.AddSymbol(config)) {
                ++added;
            }
        }
        m_document.SetModifiedFlag();
    }
    if (added > 0) {
        m_document.UpdateAllViews();
    }
    AfxMessageBox(kClosingMessage);
    return added;
}

CSymbolConfig CPortfolioImport::MakeSymbol(const TsSymbol& row) const
{
    CSymbolConfig config;
    config.tsSymbol = row.symbol;
    config.vendorSymbol = row.symbol;
    for (const CExchange& exchange : m_exchanges) {
        if (exchange.name == row.exchange) {
            config.exchange = exchange.symbolExchange;
            config.exchangeId = exchange.id;
            break;
        }
    }
    for (const CVendorCategory& category : m_vendorCategories) {
        if (row.category >= 0 && category.platformCategory == static_cast<unsigned>(row.category)) {
            config.securityTypeName = category.name;
            config.securityTypeCode = category.code;
            break;
        }
    }
    SetTemplate(config, row.categoryName);
    return config;
}

void CPortfolioImport::SetTemplate(CSymbolConfig& config, const std::string& categoryName) const
{
    const auto& templates = m_document.GetTemplates();
    if (templates.GetCount() == 0) {
        return;
    }
    int chosen = 0;
    for (int i = 0; i < templates.GetCount(); ++i) {
        if (templates[i].name == categoryName) {
            chosen = i;
            break;
        }
    }
    // The template itself travels with the name, as it does when a set is loaded.
    config.templateName = templates[chosen].name;
    config.collectionTemplate = templates[chosen];
}
