#include "server/COMMON FILES/INTERFACE/RUV/records/DbcDailyHistory.h"

#include "framework/afx/Archive.h"

void dbcDailyHistory::Store(CArchive& ar) const
{
    ar << date << openInterest << high << low << open << close << volume;
}

void dbcDailyHistory::Load(CArchive& ar)
{
    ar >> date >> openInterest >> high >> low >> open >> close >> volume;
}
