#include "server/COMMON FILES/INTERFACE/RUV/realtime/RecordView.h"

#include "framework/afx/Archive.h"

#include <algorithm>
#include <cstring>

namespace {

template <class T>
T ReadAt(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    if (offset > size) {
        throw CArchiveException("record: field beyond the record");
    }
    CArchive ar(data + offset, size - offset);
    T value = 0;
    ar >> value;
    return value;
}

}  // namespace

std::uint8_t CRecordView::GetU8(std::size_t offset) const
{
    return ReadAt<std::uint8_t>(m_data, m_size, offset);
}

std::uint16_t CRecordView::GetU16(std::size_t offset) const
{
    return ReadAt<std::uint16_t>(m_data, m_size, offset);
}

std::uint32_t CRecordView::GetU32(std::size_t offset) const
{
    return ReadAt<std::uint32_t>(m_data, m_size, offset);
}

bool CRecordView::HoldsText(std::size_t offset, const char* text) const
{
    const std::size_t length = std::strlen(text);
    return Has(offset, length) && std::memcmp(m_data + offset, text, length) == 0;
}

std::string CRecordView::GetText(std::size_t offset, std::size_t maxLength) const
{
    if (offset >= m_size) {
        return std::string();
    }
    const std::size_t room = std::min(maxLength, m_size - offset);
    const auto* begin = reinterpret_cast<const char*>(m_data + offset);
    const void* nul = std::memchr(begin, 0, room);
    const std::size_t length = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : room;
    return std::string(begin, length);
}
