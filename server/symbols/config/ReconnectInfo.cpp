#include "server/symbols/config/ReconnectInfo.h"

#include "framework/afx/Archive.h"

SReconnectInfo::SReconnectInfo()
    : SReconnectInfo(COleDateTime(1899, 12, 30, 9, 30, 0), COleDateTime(1899, 12, 30, 16, 30, 0))
{
}

SReconnectInfo::SReconnectInfo(const COleDateTime& from, const COleDateTime& to) : fromTime(from), toTime(to) {}

void SReconnectInfo::Store(CArchive& ar) const
{
    ar << enabled;
    StoreBody(ar);
}

void SReconnectInfo::Load(CArchive& ar)
{
    ar >> enabled;
    LoadBody(ar);
}

void SReconnectInfo::LoadShort(CArchive& ar)
{
    ar >> enabled >> fromTime >> toTime >> minutes >> action >> spare1 >> spare2;
}

void SReconnectInfo::StoreBody(CArchive& ar) const
{
    ar << fromTime << toTime << minutes << action;
    StoreWeekdays(ar);
    ar << spare1 << spare2;
    for (std::size_t i = 0; i < kReservedWords; ++i) {
        ar << static_cast<std::uint32_t>(0);
    }
}

void SReconnectInfo::LoadBody(CArchive& ar)
{
    ar >> fromTime >> toTime >> minutes >> action;
    LoadWeekdays(ar);
    ar >> spare1 >> spare2;
    std::uint32_t reserved = 0;
    for (std::size_t i = 0; i < kReservedWords; ++i) {
        ar >> reserved;
    }
}

void SReconnectInfo::StoreWeekdays(CArchive& ar) const
{
    ar << sunday << monday << tuesday << wednesday << thursday << friday << saturday;
}

void SReconnectInfo::LoadWeekdays(CArchive& ar)
{
    ar >> sunday >> monday >> tuesday >> wednesday >> thursday >> friday >> saturday;
}
