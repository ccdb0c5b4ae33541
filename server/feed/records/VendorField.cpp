#include "server/feed/records/VendorField.h"

#include "framework/afx/Archive.h"

#include <algorithm>
#include <cstring>

void CVendorField::SetText(const std::string& text)
{
    std::memset(m_text, 0, sizeof m_text);
    std::memcpy(m_text, text.data(), std::min(text.size(), kTextSize - 1));
}

std::string CVendorField::GetText() const
{
    return std::string(m_text, strnlen(m_text, kTextSize));
}

std::uint16_t CVendorField::StoredTextLength() const
{
    return static_cast<std::uint16_t>(strnlen(m_text, kTextSize - 1) + 1);
}

void CVendorField::Store(CArchive& ar) const
{
    const std::uint16_t length = StoredTextLength();
    ar << m_reserved << m_value << m_size << m_kind << m_firstTime << m_secondTime << length;
    if (length > 1) {
        ar.Write(m_text, length - 1u);
        ar << std::uint8_t{0};
    }
}

void CVendorField::Load(CArchive& ar)
{
    std::uint16_t length = 0;
    ar >> m_reserved >> m_value >> m_size >> m_kind >> m_firstTime >> m_secondTime >> length;
    if (length > kTextSize) {
        throw CArchiveException("feed record: field text longer than its member");
    }
    std::memset(m_text, 0, sizeof m_text);
    if (length > 1) {
        ar.Read(m_text, length);
        m_text[length - 1] = '\0';
    }
}

std::uint32_t CVendorField::GetArchiveSize() const
{
    const std::uint16_t length = StoredTextLength();
    return kFixedArchiveSize + (length > 1 ? length : 0u);
}

bool CVendorField::operator==(const CVendorField& other) const
{
    return m_reserved == other.m_reserved && m_value == other.m_value && m_size == other.m_size &&
           m_kind == other.m_kind && GetText() == other.GetText() && m_firstTime == other.m_firstTime &&
           m_secondTime == other.m_secondTime;
}
