#include "framework/tws/TwsFieldWriter.h"

#include <cfloat>
#include <charconv>
#include <climits>

CTwsFieldWriter& CTwsFieldWriter::AddText(const std::string& text)
{
    if (!IsSendableText(text)) {
        m_clean = false;
    }
    m_body.insert(m_body.end(), text.begin(), text.end());
    m_body.push_back(0);
    return *this;
}

CTwsFieldWriter& CTwsFieldWriter::AddInt(long long value)
{
    char text[32];
    auto result = std::to_chars(text, text + sizeof(text), value);
    return AddText(std::string(text, result.ptr));
}

CTwsFieldWriter& CTwsFieldWriter::AddIntMax(int value)
{
    return value == INT_MAX ? AddText(std::string()) : AddInt(value);
}

CTwsFieldWriter& CTwsFieldWriter::AddDouble(double value)
{
    // to_chars, unlike printf, does not follow the C locale: the decimal point is always '.'.
    char text[64];
    auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 10);
    return AddText(std::string(text, result.ptr));
}

CTwsFieldWriter& CTwsFieldWriter::AddDoubleMax(double value)
{
    return value == DBL_MAX ? AddText(std::string()) : AddDouble(value);
}

CTwsFieldWriter& CTwsFieldWriter::AddBool(bool value)
{
    return AddText(value ? "1" : "0");
}

std::vector<std::uint8_t> CTwsFieldWriter::GetFramed() const
{
    std::vector<std::uint8_t> framed;
    framed.reserve(4 + m_body.size());
    AppendLength(framed, static_cast<std::uint32_t>(m_body.size()));
    framed.insert(framed.end(), m_body.begin(), m_body.end());
    return framed;
}

bool CTwsFieldWriter::IsSendableText(const std::string& text)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E) {
            return false;
        }
    }
    return true;
}

void CTwsFieldWriter::AppendLength(std::vector<std::uint8_t>& out, std::uint32_t length)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(length >> shift));
    }
}
