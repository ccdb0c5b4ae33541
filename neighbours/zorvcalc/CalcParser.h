#pragma once

#include "neighbours/zorvcalc/CalcProgram.h"

#include <cstddef>
#include <string>
#include <string_view>

// Turns a formula text into a CCalcProgram (the language is described in README.md):
// numbers, + - * /, unary minus, parentheses and references to other symbols' values.
class CCalcParser {
public:
    // Parentheses and unary minus signs nested deeper than this are refused, so no text can
    // exhaust the stack.
    static constexpr int kMaxDepth = 200;

    // False with an error text naming the position (1-based) when the text is no formula;
    // `program` is then incomplete and must not be used.
    static bool Parse(std::string_view text, CCalcProgram& program, std::string& error);

private:
    CCalcParser(std::string_view text, CCalcProgram& program, std::string& error);

    bool ParseFormula();
    bool ParseExpression(int depth);
    bool ParseTerm(int depth);
    bool ParseFactor(int depth);
    bool ParsePrimary(int depth);
    bool ParseNumber();
    bool ParseName();
    bool ParseBracketedName();
    bool AddReference(std::string_view symbol, std::int32_t fieldCode, std::size_t start, std::size_t end);

    void SkipBlanks();
    bool AtEnd() const { return m_position >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_position]; }
    bool Fail(std::size_t position, const std::string& what);

    std::string_view m_text;
    CCalcProgram& m_program;
    std::string& m_error;
    std::size_t m_position = 0;
};
