#include "framework/vcl/NumberText.h"

#include <gtest/gtest.h>

TEST(NumberText, FloatToStrUsesTheGeneralFormWithADot)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},         {100.0, "100"},         {0.01, "0.01"},         {-2.5, "-2.5"},
        {1e-7, "1E-7"},     {1.5e20, "1.5E20"},     {0.1 + 0.2, "0.3"},     {123456789012345.0, "123456789012345"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
    }
}

TEST(NumberText, ReadersAcceptDecimalsOnly)
{
    const struct {
        const char* text;
        bool isFloat;
        bool isInt;
    } cases[] = {
        {"12", true, true},       {" -3 ", true, true},  {"+7", true, true},      {"1.5", true, false},
        {".5", true, false},      {"1e3", true, false},  {"", false, false},      {"-", false, false},
        {"0x10", false, false},   {"inf", false, false}, {"nan", false, false},   {"1e", false, false},
        {"2147483647", true, true}, {"2147483648", true, false}, {"-2147483648", true, true},
        {"1,5", false, false},    {"1e999", false, false}, {"12a", false, false},
    };
    for (const auto& c : cases) {
        double d = 0;
        std::int32_t i = 0;
        EXPECT_EQ(TryStrToFloat(c.text, d), c.isFloat) << c.text;
        EXPECT_EQ(TryStrToInt(c.text, i), c.isInt) << c.text;
    }
    EXPECT_EQ(StrToIntDef("x", 0), 0);
    EXPECT_EQ(StrToIntDef("-2147483648", 0), -2147483647 - 1);
    EXPECT_EQ(StrToFloatDef("0.25", 0), 0.25);
}
