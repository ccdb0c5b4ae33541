#include "server/app/dialogs/FindReplaceSymbolRules.h"

#include "framework/afx/MessageBox.h"

bool CFindReplaceSymbolRules::CheckOk(const SFindReplaceValues& values)
{
    if (values.findInTsSymbol && values.findTsSymbol.empty()) {
        AfxMessageBox("Please type substring to search for TS/MS symbol");
        return false;
    }
    if (values.findInVendorSymbol && values.findVendorSymbol.empty()) {
        AfxMessageBox("Please type substring to search for Vendor symbol");
        return false;
    }
    return true;
}
