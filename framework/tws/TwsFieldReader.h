#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the NUL-terminated text fields of one message body. Every read checks its field:
// a field without its NUL, or a number that is not one, throws CTwsDecodeError. Empty
// numeric fields read as 0 (TWS leaves unset values empty).
class CTwsFieldReader {
public:
    // With unicodeEscapes, texts may hold \uXXXX escapes (servers from version 153).
    CTwsFieldReader(const std::uint8_t* data, std::size_t size, bool unicodeEscapes = false);

    bool AtEnd() const { return m_position >= m_size; }
    std::size_t GetPosition() const { return m_position; }

    std::string ReadString();
    int ReadInt();
    long long ReadLong();
    double ReadDouble();
    bool ReadBool();
    // A size or volume in decimal text ("100", "100.0", "1E2"), rounded to a whole number and
    // kept within long long. Empty (unset) reads as 0; hasValue tells the two apart.
    long long ReadDecimal(bool* hasValue = nullptr);

    // \uXXXX escapes to 8-bit text: ASCII as it is, U+00A0..U+00FF as the byte of the same
    // value (Latin-1, which the Western ANSI code page shares there), anything else '?'.
    static std::string DecodeUnicodeEscapes(const std::string& text);

private:
    std::string ReadRaw();

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
    bool m_unicodeEscapes;
};
