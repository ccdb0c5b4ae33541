#include "neighbours/zorvcalc/CalcParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SAsked {
    std::string symbol;
    std::int32_t fieldCode;
    bool operator==(const SAsked&) const = default;
};

// Parses and evaluates `text`; references take their values from `values` by symbol (a
// missing symbol fails its fetch with -2) and are recorded in `asked`.
bool Evaluate(const std::string& text, double& result, std::string& error, const std::map<std::string, double>& values = {},
         std::vector<SAsked>* asked = nullptr)
{
    CCalcProgram program;
    if (!CCalcParser::Parse(text, program, error)) {
        return false;
    }
    const auto fetch = [&](const CCalcProgram::SReference& ref, double& value) -> std::int32_t {
        if (asked != nullptr) {
            asked->push_back({ref.symbol, ref.fieldCode});
        }
        const auto it = values.find(ref.symbol);
        if (it == values.end()) {
            return -2;
        }
        value = it->second;
        return 0;
    };
    return program.Evaluate(fetch, result, error);
}

double Value(const std::string& text, const std::map<std::string, double>& values = {})
{
    double result = 0.0;
    std::string error;
    EXPECT_TRUE(Evaluate(text, result, error, values)) << text << ": " << error;
    return result;
}

std::string ParseError(const std::string& text)
{
    CCalcProgram program;
    std::string error;
    EXPECT_FALSE(CCalcParser::Parse(text, program, error)) << text;
    return error;
}

std::vector<CCalcProgram::SReference> References(const std::string& text)
{
    CCalcProgram program;
    std::string error;
    EXPECT_TRUE(CCalcParser::Parse(text, program, error)) << text << ": " << error;
    return program.GetReferences();
}

TEST(CalcParser, PrecedenceAssociativityAndUnaryMinus)
{
    const std::pair<const char*, double> cases[] = {
        {"1 + 2 * 3", 7.0},     {"(1 + 2) * 3", 9.0},  {"10 - 4 - 3", 3.0},   {"24 / 4 / 2", 3.0},
        {"2 + 12 / 4 * 3", 11.0}, {"-2 * 3", -6.0},    {"2 * -3", -6.0},      {"-2 * -3", 6.0},
        {"- -2", 2.0},          {"-(1 + 2) * 2", -6.0}, {"2 - -1", 3.0},      {"- 2 - 3", -5.0},
        {"((4))", 4.0},         {".5 + 1.", 1.5},      {"  7  ", 7.0},        {"1\r\n+\t2", 3.0},
        {"0.125", 0.125},       {"007", 7.0},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(Value(text), expected) << text;
    }
}

TEST(CalcParser, ReferencesInTextOrderWithTheirFieldCodes)
{
    std::vector<SAsked> asked;
    double result = 0.0;
    std::string error;
    ASSERT_TRUE(Evaluate("AAA.ask + BBB * (AAA - CCC.bidsize)", result, error, {{"AAA", 5}, {"BBB", 2}, {"CCC", 1}}, &asked));
    EXPECT_DOUBLE_EQ(result, 13.0);
    const std::vector<SAsked> expected{{"AAA", 0}, {"BBB", -1}, {"AAA", -1}, {"CCC", 11}};
    EXPECT_EQ(asked, expected);
}

TEST(CalcParser, EveryFieldKeywordInAnyLetterCase)
{
    const std::pair<const char*, std::int32_t> keywords[] = {
        {"ask", 0},  {"bid", 1},  {"trade", 2},          {"oi", 3},           {"previousdayclose", 4},
        {"open", 5}, {"high", 6}, {"low", 7},            {"sessionvolume", 8}, {"tradevolume", 9},
        {"asksize", 10}, {"bidsize", 11}, {"default", -1}, {"Ask", 0},         {"PreviousDayClose", 4},
    };
    for (const auto& [keyword, code] : keywords) {
        const auto refs = References(std::string("AAA.") + keyword);
        ASSERT_EQ(refs.size(), 1u) << keyword;
        EXPECT_EQ(refs[0].symbol, "AAA") << keyword;
        EXPECT_EQ(refs[0].fieldCode, code) << keyword;
    }
}

TEST(CalcParser, NamesWithBlanksPointsAndBrackets)
{
    struct SCase {
        const char* text;
        const char* symbol;
        std::int32_t code;
        const char* written;
    };
    const SCase cases[] = {
        {"Dow Jones  Index.trade * 2", "Dow Jones  Index", 2, "Dow Jones  Index.trade"},
        {"  Light Crude   ", "Light Crude", -1, "Light Crude"},
        {"Light Crude .bid", "Light Crude", 1, "Light Crude .bid"},
        {"BRK.B", "BRK.B", -1, "BRK.B"},              // not a keyword: the point is part of the name
        {"BRK.B.bid", "BRK.B", 1, "BRK.B.bid"},
        {"EUR.USD.ask", "EUR.USD", 0, "EUR.USD.ask"},
        {"AAA2 / 2", "AAA2", -1, "AAA2"},
        {"[EUR/USD].ask", "EUR/USD", 0, "[EUR/USD].ask"},
        {"[6E 03-09] * 2", "6E 03-09", -1, "[6E 03-09]"},
        {"[BRK.B]", "BRK.B", -1, "[BRK.B]"},
        {"[AAA.ask]", "AAA.ask", -1, "[AAA.ask]"},
    };
    for (const SCase& c : cases) {
        const auto refs = References(c.text);
        ASSERT_EQ(refs.size(), 1u) << c.text;
        EXPECT_EQ(refs[0].symbol, c.symbol) << c.text;
        EXPECT_EQ(refs[0].fieldCode, c.code) << c.text;
        EXPECT_EQ(refs[0].text, c.written) << c.text;
    }
    EXPECT_DOUBLE_EQ(Value("Light Crude * 2 - [EUR/USD]", {{"Light Crude", 3}, {"EUR/USD", 1.5}}), 4.5);
}

TEST(CalcParser, SyntaxErrorsNameTheirPosition)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Syntax error at position 1: the formula is empty"},
        {"  \r\n", "Syntax error at position 5: the formula is empty"},
        {"1 +", "Syntax error at position 4: a number, a symbol or \"(\" expected at the end of the formula"},
        {"1 + * 2", "Syntax error at position 5: a number, a symbol or \"(\" expected"},
        {"+1", "Syntax error at position 1: a number, a symbol or \"(\" expected"},
        {"(1 + 2", "Syntax error at position 1: \"(\" without \")\""},
        {"(1 + 2 3)", "Syntax error at position 8: \")\" expected"},
        {"1 + 2)", "Syntax error at position 6: \")\" without \"(\""},
        {"2 AAA", "Syntax error at position 3: an operator or the end of the formula expected"},
        {"2.5.1", "Syntax error at position 4: an operator or the end of the formula expected"},
        {"AAA(1)", "Syntax error at position 4: an operator or the end of the formula expected"},
        {".", "Syntax error at position 1: a digit expected"},
        {"[AAA + 1", "Syntax error at position 1: \"[\" without \"]\""},
        {"[ ].ask", "Syntax error at position 1: a symbol name expected inside \"[]\""},
        {"[AAA].foo", "Syntax error at position 7: a field keyword expected after \".\""},
        {"AAA ]", "Syntax error at position 5: an operator or the end of the formula expected"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ParseError(text), expected) << text;
    }
}

TEST(CalcParser, DeepNestingIsRefusedNotOverflowed)
{
    const int limit = CCalcParser::kMaxDepth;
    EXPECT_DOUBLE_EQ(Value(std::string(limit, '(') + "1" + std::string(limit, ')')), 1.0);
    EXPECT_NE(ParseError(std::string(limit + 1, '(') + "1" + std::string(limit + 1, ')')).find("nested too deeply"),
              std::string::npos);
    EXPECT_NE(ParseError(std::string(100000, '-') + "1").find("nested too deeply"), std::string::npos);
    EXPECT_NE(ParseError(std::string(100000, '(')).find("nested too deeply"), std::string::npos);
}

TEST(CalcParser, HugeNumbersAreRefused)
{
    EXPECT_EQ(ParseError("1" + std::string(400, '0')), "Syntax error at position 1: the number is out of range");
}

TEST(CalcParser, DivisionByZeroFollowsFloatingPointRules)
{
    EXPECT_EQ(Value("AAA / BBB", {{"AAA", 2}, {"BBB", 0}}), HUGE_VAL);
    EXPECT_EQ(Value("-2 / 0"), -HUGE_VAL);
    EXPECT_EQ(Value("2 / -0"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(Value("0 / 0")));
    EXPECT_TRUE(std::isnan(Value("AAA / 0", {{"AAA", NAN}})));
}

TEST(CalcParser, AFailingFetchStopsTheFormulaAndNamesTheReference)
{
    std::vector<SAsked> asked;
    double result = 42.0;
    std::string error;
    EXPECT_FALSE(Evaluate("AAA + Missing One.bid * CCC", result, error, {{"AAA", 1}, {"CCC", 1}}, &asked));
    EXPECT_EQ(error, "Unable to get the value of \"Missing One.bid\": the price callback returned -2");
    EXPECT_DOUBLE_EQ(result, 42.0);
    const std::vector<SAsked> expected{{"AAA", -1}, {"Missing One", 1}};
    EXPECT_EQ(asked, expected);
}

}  // namespace
