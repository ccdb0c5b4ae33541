#include "server/app/composite/CompositeSymbolSheet.h"

#include "framework/afx/PropertySheet.h"
#include "server/app/composite/CompSymbolConfigPage.h"
#include "server/app/composite/CompSymbolOptionsPage.h"

bool CCompositeSymbolSheet::Edit(CFormulaSymbol& symbol, const std::vector<std::string>& symbolNames)
{
    CPropertySheet sheet("Symbol configuration", m_parent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CCompSymbolConfigPage formulas;
    CCompSymbolOptionsPage calculation;
    formulas.m_pSymbol = &symbol;
    formulas.m_symbolNames = symbolNames;
    calculation.m_pSymbol = &symbol;
    sheet.AddPage(&formulas);
    sheet.AddPage(&calculation);
    return sheet.DoModal() == IDOK;
}
