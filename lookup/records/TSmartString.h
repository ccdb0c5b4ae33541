#pragma once

#include <string>

// One 8-bit text field of a contract, in the machine's code page. It reads and assigns as a
// plain string, so the record's fields can be compared and joined like strings.
struct TSmartString {
    std::string Data;

    TSmartString() = default;
    TSmartString(const std::string& text) : Data(text) {}
    TSmartString(const char* text) : Data(text) {}
    operator const std::string&() const { return Data; }

    bool operator==(const TSmartString& other) const { return Data == other.Data; }
};

inline std::string operator+(const std::string& left, const TSmartString& right) { return left + right.Data; }
inline std::string operator+(const TSmartString& left, const std::string& right) { return left.Data + right; }
inline std::string operator+(const char* left, const TSmartString& right) { return left + right.Data; }
inline std::string operator+(const TSmartString& left, const char* right) { return left.Data + right; }
