#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Symbol fields of history requests. A field is read within its fixed width only: the text
// ends at its NUL or at the end of the field.
class CHistorySymbol {
public:
    // The text of a field.
    static std::string FieldText(const std::uint8_t* field, std::size_t width);
    // Repairs a field that starts with a control byte: the symbol is the text from the first
    // byte of 32 or more after the first byte; "UNKNOWNERROR" when there is none.
    static std::string CorrectSymbol(const std::uint8_t* field, std::size_t width);
    // The field as it stands when its first byte is 32 or more, else CorrectSymbol.
    static std::string Read(const std::uint8_t* field, std::size_t width);
    static bool NeedsCorrection(const std::uint8_t* field) { return field[0] < 32; }
    // Every byte of the field as "c(0XHH)," (a NUL shown as a blank), for the trace.
    static std::string Dump(const std::uint8_t* field, std::size_t width);
};
