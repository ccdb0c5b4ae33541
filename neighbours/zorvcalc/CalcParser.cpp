#include "neighbours/zorvcalc/CalcParser.h"

#include "neighbours/zorvcalc/CalcFieldKeywords.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters that end a name: operators, parentheses, brackets, line breaks and other
// control characters. Blanks and tabs stay inside a name.
bool EndsName(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\t') {
        return false;
    }
    return u < 0x20 || u == 0x7F || c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')' ||
           c == '[' || c == ']';
}

bool StartsName(char c)
{
    return !EndsName(c) && !IsBlank(c) && !IsDigit(c) && c != '.';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

CCalcParser::CCalcParser(std::string_view text, CCalcProgram& program, std::string& error)
    : m_text(text), m_program(program), m_error(error)
{
}

bool CCalcParser::Parse(std::string_view text, CCalcProgram& program, std::string& error)
{
    CCalcParser parser(text, program, error);
    return parser.ParseFormula();
}

bool CCalcParser::Fail(std::size_t position, const std::string& what)
{
    m_error = "Syntax error at position " + std::to_string(position + 1) + ": " + what;
    return false;
}

void CCalcParser::SkipBlanks()
{
    while (!AtEnd() && IsBlank(Peek())) {
        ++m_position;
    }
}

bool CCalcParser::ParseFormula()
{
    SkipBlanks();
    if (AtEnd()) {
        return Fail(m_position, "the formula is empty");
    }
    if (!ParseExpression(0)) {
        return false;
    }
    SkipBlanks();
    if (!AtEnd()) {
        return Fail(m_position, Peek() == ')' ? "\")\" without \"(\"" : "an operator or the end of the formula expected");
    }
    return true;
}

bool CCalcParser::ParseExpression(int depth)
{
    if (!ParseTerm(depth)) {
        return false;
    }
    for (;;) {
        SkipBlanks();
        const char c = Peek();
        if (c != '+' && c != '-') {
            return true;
        }
        ++m_position;
        if (!ParseTerm(depth)) {
            return false;
        }
        m_program.PushOperation(c == '+' ? CCalcProgram::add : CCalcProgram::subtract);
    }
}

bool CCalcParser::ParseTerm(int depth)
{
    if (!ParseFactor(depth)) {
        return false;
    }
    for (;;) {
        SkipBlanks();
        const char c = Peek();
        if (c != '*' && c != '/') {
            return true;
        }
        ++m_position;
        if (!ParseFactor(depth)) {
            return false;
        }
        m_program.PushOperation(c == '*' ? CCalcProgram::multiply : CCalcProgram::divide);
    }
}

bool CCalcParser::ParseFactor(int depth)
{
    SkipBlanks();
    if (Peek() != '-') {
        return ParsePrimary(depth);
    }
    if (depth >= kMaxDepth) {
        return Fail(m_position, "the formula is nested too deeply");
    }
    ++m_position;
    if (!ParseFactor(depth + 1)) {
        return false;
    }
    m_program.PushOperation(CCalcProgram::negate);
    return true;
}

bool CCalcParser::ParsePrimary(int depth)
{
    SkipBlanks();
    const char c = Peek();
    if (c == '(') {
        if (depth >= kMaxDepth) {
            return Fail(m_position, "the formula is nested too deeply");
        }
        const std::size_t open = m_position++;
        if (!ParseExpression(depth + 1)) {
            return false;
        }
        SkipBlanks();
        if (Peek() != ')') {
            return Fail(AtEnd() ? open : m_position, AtEnd() ? "\"(\" without \")\"" : "\")\" expected");
        }
        ++m_position;
        return true;
    }
    if (IsDigit(c) || c == '.') {
        return ParseNumber();
    }
    if (c == '[') {
        return ParseBracketedName();
    }
    if (!AtEnd() && StartsName(c)) {
        return ParseName();
    }
    return Fail(m_position, AtEnd() ? "a number, a symbol or \"(\" expected at the end of the formula"
                                    : "a number, a symbol or \"(\" expected");
}

bool CCalcParser::ParseNumber()
{
    const std::size_t start = m_position;
    std::size_t digits = 0;
    while (IsDigit(Peek())) {
        ++m_position;
        ++digits;
    }
    if (Peek() == '.') {
        ++m_position;
        while (IsDigit(Peek())) {
            ++m_position;
            ++digits;
        }
    }
    if (digits == 0) {
        return Fail(start, "a digit expected");
    }
    // from_chars reads "5." and ".5" only as prefixes, so the digits are handed over whole.
    std::string number(m_text.substr(start, m_position - start));
    if (number.front() == '.') {
        number.insert(number.begin(), '0');
    }
    if (number.back() == '.') {
        number.pop_back();
    }
    double value = 0.0;
    const auto [end, code] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (code != std::errc() || end != number.data() + number.size()) {
        return Fail(start, "the number is out of range");
    }
    m_program.PushNumber(value);
    return true;
}

bool CCalcParser::ParseName()
{
    const std::size_t start = m_position;
    while (!AtEnd() && !EndsName(Peek())) {
        ++m_position;
    }
    const std::string_view written = TrimBlanks(m_text.substr(start, m_position - start));
    // A known keyword after the last point names a field; otherwise the point belongs to the
    // symbol's name ("BRK.B").
    const std::size_t point = written.rfind('.');
    std::int32_t fieldCode = kCalcNoField;
    if (point != std::string_view::npos && FindCalcFieldCode(TrimBlanks(written.substr(point + 1)), fieldCode)) {
        const std::string_view symbol = TrimBlanks(written.substr(0, point));
        if (symbol.empty()) {
            return Fail(start, "a symbol name expected before \".\"");
        }
        return AddReference(symbol, fieldCode, start, start + written.size());
    }
    return AddReference(written, kCalcNoField, start, start + written.size());
}

bool CCalcParser::ParseBracketedName()
{
    const std::size_t open = m_position++;
    const std::size_t close = m_text.find(']', m_position);
    if (close == std::string_view::npos) {
        return Fail(open, "\"[\" without \"]\"");
    }
    const std::string_view symbol = TrimBlanks(m_text.substr(m_position, close - m_position));
    if (symbol.empty()) {
        return Fail(open, "a symbol name expected inside \"[]\"");
    }
    m_position = close + 1;
    std::int32_t fieldCode = kCalcNoField;
    if (Peek() == '.') {
        const std::size_t keywordStart = ++m_position;
        while (std::isalpha(static_cast<unsigned char>(Peek()))) {
            ++m_position;
        }
        if (!FindCalcFieldCode(m_text.substr(keywordStart, m_position - keywordStart), fieldCode)) {
            return Fail(keywordStart, "a field keyword expected after \".\"");
        }
    }
    return AddReference(symbol, fieldCode, open, m_position);
}

bool CCalcParser::AddReference(std::string_view symbol, std::int32_t fieldCode, std::size_t start, std::size_t end)
{
    CCalcProgram::SReference ref;
    ref.symbol = std::string(symbol);
    ref.fieldCode = fieldCode;
    ref.text = std::string(m_text.substr(start, end - start));
    m_program.PushReference(std::move(ref));
    return true;
}
