#include "server/symbols/config/ScheduleInfo.h"

#include "framework/afx/Archive.h"

SScheduleInfo::SScheduleInfo()
    : SReconnectInfo(COleDateTime(1899, 12, 30, 0, 0, 1), COleDateTime(1899, 12, 30, 23, 59, 59))
{
}

SScheduleInfo::SScheduleInfo(const SScheduleInfo& other) : SScheduleInfo()
{
    *this = other;
}

SScheduleInfo& SScheduleInfo::operator=(const SScheduleInfo& other)
{
    const std::uint32_t ownEnabled = enabled;
    SReconnectInfo::operator=(other);
    enabled = ownEnabled;
    scheduleEnabled = other.scheduleEnabled;
    return *this;
}

void SScheduleInfo::Store(CArchive& ar) const
{
    ar << scheduleEnabled;
    StoreBody(ar);
}

void SScheduleInfo::Load(CArchive& ar)
{
    ar >> scheduleEnabled;
    LoadBody(ar);
}
