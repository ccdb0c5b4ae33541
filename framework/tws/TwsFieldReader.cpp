#include "framework/tws/TwsFieldReader.h"

#include "framework/tws/TwsDecodeError.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

template <class T>
T ParseInteger(const std::string& text)
{
    if (text.empty()) {
        return 0;
    }
    T value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        throw CTwsDecodeError("not an integer: \"" + text + "\"");
    }
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code point of a \uXXXX escape at text[i], or -1 when there is none.
int EscapeAt(const std::string& text, std::size_t i)
{
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') {
        return -1;
    }
    int code = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = HexDigit(text[k]);
        if (digit < 0) {
            return -1;
        }
        code = code * 16 + digit;
    }
    return code;
}

}  // namespace

CTwsFieldReader::CTwsFieldReader(const std::uint8_t* data, std::size_t size, bool unicodeEscapes)
    : m_data(data), m_size(size), m_unicodeEscapes(unicodeEscapes)
{
}

std::string CTwsFieldReader::ReadRaw()
{
    if (m_position >= m_size) {
        throw CTwsDecodeError("message ends before a field");
    }
    const void* nul = std::memchr(m_data + m_position, 0, m_size - m_position);
    if (nul == nullptr) {
        throw CTwsDecodeError("field without terminator");
    }
    const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - m_data);
    std::string text(reinterpret_cast<const char*>(m_data + m_position), end - m_position);
    m_position = end + 1;
    return text;
}

std::string CTwsFieldReader::ReadString()
{
    std::string text = ReadRaw();
    return m_unicodeEscapes ? DecodeUnicodeEscapes(text) : text;
}

int CTwsFieldReader::ReadInt()
{
    return ParseInteger<int>(ReadRaw());
}

long long CTwsFieldReader::ReadLong()
{
    return ParseInteger<long long>(ReadRaw());
}

double CTwsFieldReader::ReadDouble()
{
    const std::string text = ReadRaw();
    if (text.empty()) {
        return 0.0;
    }
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || std::isnan(value)) {
        throw CTwsDecodeError("not a number: \"" + text + "\"");
    }
    return value;
}

bool CTwsFieldReader::ReadBool()
{
    return ReadInt() != 0;
}

long long CTwsFieldReader::ReadDecimal(bool* hasValue)
{
    const std::string text = ReadRaw();
    if (hasValue != nullptr) {
        *hasValue = !text.empty();
    }
    if (text.empty()) {
        return 0;
    }
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end || std::isnan(value)) {
        throw CTwsDecodeError("not a decimal: \"" + text + "\"");
    }
    // 2^63 as a double; anything at or beyond it (or below its negative) is clamped.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) {
        return std::numeric_limits<long long>::max();
    }
    if (value <= -kLimit) {
        return std::numeric_limits<long long>::min();
    }
    return std::llround(value);
}

std::string CTwsFieldReader::DecodeUnicodeEscapes(const std::string& text)
{
    if (text.find("\\u") == std::string::npos) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int code = EscapeAt(text, i);
        if (code < 0) {
            out += text[i++];
            continue;
        }
        // An escaped NUL would cut the text short wherever it becomes a C string.
        const bool ansi = (code > 0 && code < 0x80) || (code >= 0xA0 && code <= 0xFF);
        out += ansi ? static_cast<char>(code) : '?';
        i += 6;
    }
    return out;
}
