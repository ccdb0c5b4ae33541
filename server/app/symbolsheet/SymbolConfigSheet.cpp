#include "server/app/symbolsheet/SymbolConfigSheet.h"

#include "framework/afx/PropertyPage.h"

CSymbolConfigSheet* CSymbolConfigSheet::Of(const CPropertyPage& page)
{
    return dynamic_cast<CSymbolConfigSheet*>(page.GetSheet());
}
