#include "server/COMMON FILES/INTERFACE/RUV/records/DbcBarHistory.h"

#include "framework/afx/Archive.h"

void dbcBarHistory::Store(CArchive& ar) const
{
    ar << time << word1 << word2 << word3;
    for (double v : values) {
        ar << v;
    }
    ar << word12 << word13;
}

void dbcBarHistory::Load(CArchive& ar)
{
    ar >> time >> word1 >> word2 >> word3;
    for (double& v : values) {
        ar >> v;
    }
    ar >> word12 >> word13;
}
