#include "server/symbols/config/DataDll.h"

#include "framework/afx/Archive.h"

void CDataDll::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << name << path;
    } else {
        ar >> name >> path;
    }
}
