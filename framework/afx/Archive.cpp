#include "framework/afx/Archive.h"

#include "framework/afx/OleDateTime.h"

#include <bit>
#include <cstring>
#include <limits>

CArchive::CArchive() : m_storing(true) {}

CArchive::CArchive(Mode mode, std::uint8_t* buffer, std::size_t capacity)
    : m_storing(mode == store), m_fixed(mode == store ? buffer : nullptr), m_source(buffer), m_capacity(capacity)
{
}

CArchive::CArchive(const std::uint8_t* data, std::size_t size)
    : m_storing(false), m_source(data), m_capacity(size)
{
}

std::size_t CArchive::GetRemaining() const
{
    if (m_storing && m_fixed == nullptr) {
        return std::numeric_limits<std::size_t>::max();
    }
    return m_capacity - m_position;
}

const std::uint8_t* CArchive::GetData() const
{
    return m_fixed != nullptr ? m_fixed : m_growing.data();
}

void CArchive::Write(const void* bytes, std::size_t count)
{
    if (!m_storing) {
        throw CArchiveException("archive: write to a loading archive");
    }
    if (count == 0) {
        return;
    }
    if (m_fixed != nullptr) {
        if (count > m_capacity - m_position) {
            throw CArchiveException("archive: record does not fit the buffer");
        }
        std::memcpy(m_fixed + m_position, bytes, count);
    } else {
        const auto* p = static_cast<const std::uint8_t*>(bytes);
        m_growing.insert(m_growing.end(), p, p + count);
    }
    m_position += count;
}

void CArchive::Read(void* bytes, std::size_t count)
{
    if (m_storing) {
        throw CArchiveException("archive: read from a storing archive");
    }
    if (count > m_capacity - m_position) {
        throw CArchiveException("archive: unexpected end of data");
    }
    if (count != 0) {
        std::memcpy(bytes, m_source + m_position, count);
    }
    m_position += count;
}

CArchive& CArchive::operator<<(float value)
{
    return *this << std::bit_cast<std::uint32_t>(value);
}

CArchive& CArchive::operator>>(float& value)
{
    std::uint32_t bits = 0;
    *this >> bits;
    value = std::bit_cast<float>(bits);
    return *this;
}

CArchive& CArchive::operator<<(double value)
{
    return *this << std::bit_cast<std::uint64_t>(value);
}

CArchive& CArchive::operator>>(double& value)
{
    std::uint64_t bits = 0;
    *this >> bits;
    value = std::bit_cast<double>(bits);
    return *this;
}

CArchive& CArchive::operator<<(const std::string& value)
{
    const std::size_t length = value.size();
    if (length < 0xFF) {
        *this << static_cast<std::uint8_t>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(length);
    } else {
        if (length > 0xFFFFFFFFu) {
            throw CArchiveException("archive: string too long");
        }
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF)
              << static_cast<std::uint32_t>(length);
    }
    Write(value.data(), length);
    return *this;
}

CArchive& CArchive::operator<<(const char* value)
{
    return *this << std::string(value != nullptr ? value : "");
}

std::size_t CArchive::ReadStringLength()
{
    std::uint8_t shortLength = 0;
    *this >> shortLength;
    if (shortLength < 0xFF) {
        return shortLength;
    }
    std::uint16_t wordLength = 0;
    *this >> wordLength;
    if (wordLength == 0xFFFE) {
        // The marker of a wide-character string; this system writes none.
        throw CArchiveException("archive: wide-character string not supported");
    }
    if (wordLength < 0xFFFF) {
        return wordLength;
    }
    std::uint32_t longLength = 0;
    *this >> longLength;
    return longLength;
}

CArchive& CArchive::operator>>(std::string& value)
{
    value = ReadString(std::numeric_limits<std::size_t>::max());
    return *this;
}

std::string CArchive::ReadString(std::size_t maxLength)
{
    const std::size_t length = ReadStringLength();
    if (length > GetRemaining()) {
        throw CArchiveException("archive: string length runs past the data");
    }
    if (length > maxLength) {
        throw CArchiveException("archive: string longer than its field allows");
    }
    std::string text(length, '\0');
    Read(text.data(), length);
    return text;
}

CArchive& CArchive::operator<<(const COleDateTime& value)
{
    return *this << static_cast<std::uint32_t>(value.GetStatus()) << value.m_dt;
}

CArchive& CArchive::operator>>(COleDateTime& value)
{
    std::uint32_t status = 0;
    double days = 0.0;
    *this >> status >> days;
    value.m_dt = days;
    value.SetStatus(status <= COleDateTime::null ? static_cast<COleDateTime::DateTimeStatus>(status)
                                                 : COleDateTime::invalid);
    return *this;
}
