#include "server/app/portfolio/PortfolioImportCommand.h"

#include "server/app/portfolio/ORGSImportDlg.h"
#include "server/app/portfolio/PortfolioImport.h"
#include "server/app/portfolio/Win32PortfolioConnector.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/symbols/document/QuoriantRTDoc.h"

void CPortfolioImportCommand::Run(CWnd* parent, CQuoriantRTDoc* document)
{
    if (document == nullptr) {
        return;
    }
    CWin32PortfolioConnector connector;
    CORGSImportDlg dialog(connector, parent);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string install = GetInstallPath();
    const CBrackenfoldArrayTemplate<CExchange> exchanges(install);
    const CBrackenfoldArrayTemplate<CVendorCategory> vendorCategories(install);
    CPortfolioImport(*document, exchanges.items, vendorCategories.items).Import(dialog.m_symbols);
}
