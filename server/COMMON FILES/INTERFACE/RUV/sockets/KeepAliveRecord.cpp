#include "server/COMMON FILES/INTERFACE/RUV/sockets/KeepAliveRecord.h"

#include "framework/afx/Archive.h"

CKeepAliveRecord::Bytes CKeepAliveRecord::Build()
{
    Bytes record{};
    CArchive ar(CArchive::store, record.data(), record.size());
    ar.Write("DBCQSHdr0200", 12);
    ar << kRecordType << static_cast<std::uint32_t>(kSize) << std::uint32_t{0} << std::uint32_t{1}
       << std::uint32_t{0};
    return record;
}
