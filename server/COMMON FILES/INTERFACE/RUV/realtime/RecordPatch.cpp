#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordPatch.h"

#include "framework/afx/Archive.h"

namespace {

template <class T>
void WriteAt(std::uint8_t* data, std::size_t size, std::size_t offset, T value)
{
    if (offset > size) {
        throw CArchiveException("record: field beyond the record");
    }
    CArchive ar(CArchive::store, data + offset, size - offset);
    ar << value;
}

}  // namespace

void CRecordPatch::PutU8(std::size_t offset, std::uint8_t value)
{
    WriteAt(m_data, m_size, offset, value);
}

void CRecordPatch::PutU16(std::size_t offset, std::uint16_t value)
{
    WriteAt(m_data, m_size, offset, value);
}

void CRecordPatch::PutU32(std::size_t offset, std::uint32_t value)
{
    WriteAt(m_data, m_size, offset, value);
}

void CRecordPatch::PutBytes(std::size_t offset, const void* bytes, std::size_t count)
{
    if (offset > m_size) {
        throw CArchiveException("record: field beyond the record");
    }
    CArchive ar(CArchive::store, m_data + offset, m_size - offset);
    ar.Write(bytes, count);
}

void CRecordPatch::PutText(std::size_t offset, const std::string& text)
{
    PutBytes(offset, text.c_str(), text.size() + 1);
}
