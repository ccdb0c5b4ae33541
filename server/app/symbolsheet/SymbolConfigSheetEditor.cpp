#include "server/app/symbolsheet/SymbolConfigSheetEditor.h"

#include "server/app/symbolsheet/SymbolConfigSheet.h"
#include "server/app/symbolsheet/SymbolConfigSymbolConnectionPage.h"
#include "server/app/symbolsheet/SymbolConfigSymbolDataPage.h"
#include "server/app/symbolsheet/SymbolConfigSymbolPageTws.h"

bool CSymbolConfigSheetEditor::Edit(CSymbolConfig& symbol)
{
    CSymbolConfigSheet sheet("Symbol configuration", m_parent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CSymbolConfigSymbolPageTws contract;
    CSymbolConfigSymbolDataPage data;
    CSymbolConfigSymbolConnectionPage connection;
    sheet.AddPage(&contract);
    sheet.AddPage(&data);
    sheet.AddPage(&connection);
    sheet.m_pFilterLibraries = &m_filterLibraries;
    sheet.m_pSymbolConfig = &symbol;
    return sheet.DoModal() == IDOK;
}
