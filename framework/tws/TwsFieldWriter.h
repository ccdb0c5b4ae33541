#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds the body of one TWS message: every field is ASCII text followed by one NUL byte.
// Numbers are decimal text; unset values are empty fields. A text that holds a byte TWS
// does not take (control characters, NUL, anything above 0x7E) is written as it stands but
// marks the message unclean, and the caller refuses to send it.
class CTwsFieldWriter {
public:
    CTwsFieldWriter& AddText(const std::string& text);
    CTwsFieldWriter& AddInt(long long value);
    // Empty when value is the "unset" marker INT_MAX.
    CTwsFieldWriter& AddIntMax(int value);
    // Shortest form with up to ten significant digits, like "%.10g" ("0", "1.5", "1e+20").
    CTwsFieldWriter& AddDouble(double value);
    // Empty when value is the "unset" marker DBL_MAX.
    CTwsFieldWriter& AddDoubleMax(double value);
    CTwsFieldWriter& AddBool(bool value);

    bool IsClean() const { return m_clean; }
    const std::vector<std::uint8_t>& GetBody() const { return m_body; }
    // The body behind its 4-byte big-endian length, as sent after the framed handshake.
    std::vector<std::uint8_t> GetFramed() const;

    static bool IsSendableText(const std::string& text);
    static void AppendLength(std::vector<std::uint8_t>& out, std::uint32_t length);

private:
    std::vector<std::uint8_t> m_body;
    bool m_clean = true;
};
