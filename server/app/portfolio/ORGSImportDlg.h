#pragma once

#include "framework/afx/Dialog.h"
#include "server/app/portfolio/TsSymbol.h"
#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/tables/SymbolCategory.h"

#include <vector>

class IPortfolioConnector;

// "GlobalServer's portfolio" (179): before it shows, it reads the trading platform's symbol
// list (through the filter dialog first when the option "useImportFilter" is set) and lists
// the rows; "Import All" closes it with OK, and the caller imports m_symbols.
class CORGSImportDlg : public CDialog {
public:
    CORGSImportDlg(IPortfolioConnector& connector, CWnd* parent = nullptr);

    std::vector<TsSymbol> m_symbols;

protected:
    BOOL OnInitDialog() override;

private:
    void ShowRows();

    IPortfolioConnector& m_connector;
    CBrackenfoldArrayTemplate<CSymbolCategory> m_categories;
};
