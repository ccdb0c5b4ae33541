#pragma once

#include "framework/afx/Archive.h"
#include "framework/afx/OleDateTime.h"

#include <cstdint>

// A date as the raw request forms hold it: the double, then the status word. Any status but
// valid reads back as invalid, so a damaged word never passes as a date.
inline void WriteRawDate(CArchive& ar, const COleDateTime& date)
{
    ar << date.m_dt << static_cast<std::int32_t>(date.GetStatus());
}

inline void ReadRawDate(CArchive& ar, COleDateTime& date)
{
    std::int32_t status = 0;
    ar >> date.m_dt >> status;
    date.SetStatus(status == COleDateTime::valid ? COleDateTime::valid : COleDateTime::invalid);
}
