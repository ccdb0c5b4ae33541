#include "server/COMMON FILES/INTERFACE/RUV/records/DbcTickHistory.h"

#include "framework/afx/Archive.h"

void dbcTickHistory::Store(CArchive& ar) const
{
    ar << word1 << word5 << word6 << word7 << word8 << word9 << value << word0 << word4;
}

void dbcTickHistory::Load(CArchive& ar)
{
    ar >> word1 >> word5 >> word6 >> word7 >> word8 >> word9 >> value >> word0 >> word4;
}
