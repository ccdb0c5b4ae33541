#pragma once

#include "framework/afx/PropertySheet.h"
#include "server/symbols/config/DataDll.h"

#include <vector>

class CSymbolConfig;

// "Symbol configuration": the contract, data and connection pages over one symbol
// configuration. The creator sets both references before showing it; the pages reach them
// through the sheet.
class CSymbolConfigSheet : public CPropertySheet {
public:
    CSymbolConfigSheet(const std::string& caption, CWnd* parent) : CPropertySheet(caption, parent) {}

    // The owner's data-filter libraries, offered by the data page (only the loaded ones).
    const std::vector<CDataDll>* m_pFilterLibraries = nullptr;
    CSymbolConfig* m_pSymbolConfig = nullptr;

    // The sheet a page is shown in, when it is this kind of sheet.
    static CSymbolConfigSheet* Of(const CPropertyPage& page);
};
