#include "server/symbols/tables/SymbolCategory.h"

#include "framework/afx/Archive.h"

CSymbolCategory::CSymbolCategory() : fileName("zorv\\zorv.cdb") {}

CSymbolCategory& CSymbolCategory::operator=(const CSymbolCategory& other)
{
    if (this != &other) {
        spareText = other.spareText;
        id = other.id;
        name = other.name;
    }
    return *this;
}

void CSymbolCategory::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << spareText << id << name;
    } else {
        ar >> spareText >> id >> name;
    }
}
