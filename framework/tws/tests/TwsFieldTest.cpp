#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsFieldReader.h"
#include "framework/tws/TwsFieldWriter.h"
#include "framework/tws/tests/TwsTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>

TEST(TwsFieldWriter, WritesEachKindAsTextWithItsTerminator)
{
    CTwsFieldWriter writer;
    writer.AddText("AAPL").AddText("").AddInt(-12).AddInt(3000000000LL).AddBool(true).AddBool(false);
    writer.AddDouble(0.0).AddDouble(1.5).AddDouble(152.25).AddDouble(0.0001).AddDouble(1e20);
    writer.AddIntMax(INT_MAX).AddIntMax(5).AddDoubleMax(DBL_MAX).AddDoubleMax(2.5);
    EXPECT_EQ(writer.GetBody(), Bytes("AAPL\0" "\0" "-12\0" "3000000000\0" "1\0" "0\0"
                                      "0\0" "1.5\0" "152.25\0" "0.0001\0" "1e+20\0"
                                      "\0" "5\0" "\0" "2.5\0"));
    EXPECT_TRUE(writer.IsClean());
}

TEST(TwsFieldWriter, FramedBodyCarriesItsLengthBigEndian)
{
    CTwsFieldWriter writer;
    writer.AddText(std::string(300, 'x'));
    const auto framed = writer.GetFramed();
    ASSERT_EQ(framed.size(), 4u + 301u);
    EXPECT_EQ(framed[0], 0);
    EXPECT_EQ(framed[1], 0);
    EXPECT_EQ(framed[2], 0x01);
    EXPECT_EQ(framed[3], 0x2D);
}

TEST(TwsFieldWriter, TextsTwsDoesNotTakeMarkTheMessageUnclean)
{
    for (const std::string& text : {std::string("A\0B", 3), std::string("tab\there"), std::string("Nestl\xE9"),
                                   std::string("\x7F")}) {
        CTwsFieldWriter writer;
        writer.AddText("ok").AddText(text);
        EXPECT_FALSE(writer.IsClean()) << text;
    }
    CTwsFieldWriter writer;
    writer.AddText("BRK B ~!@#$%^&*()_+{}|:\"<>?`-=[]\\;',./");
    EXPECT_TRUE(writer.IsClean());
}

TEST(TwsFieldReader, ReadsEachKind)
{
    const auto body = Bytes("AAPL\0" "-12\0" "3000000000\0" "1.5\0" "\0" "\0" "1\0" "1.0E-4\0");
    CTwsFieldReader reader(body.data(), body.size());
    EXPECT_EQ(reader.ReadString(), "AAPL");
    EXPECT_EQ(reader.ReadInt(), -12);
    EXPECT_EQ(reader.ReadLong(), 3000000000LL);
    EXPECT_EQ(reader.ReadDouble(), 1.5);
    EXPECT_EQ(reader.ReadInt(), 0);     // unset
    EXPECT_EQ(reader.ReadDouble(), 0.0);  // unset
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_DOUBLE_EQ(reader.ReadDouble(), 0.0001);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(TwsFieldReader, RefusesWhatIsNotItsField)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        int kind;  // 0 int, 1 double, 2 string, 3 long
    };
    const Case cases[] = {
        {"int with letters", Bytes("12a\0"), 0},
        {"int overflow", Bytes("2147483648\0"), 0},
        {"int with decimals", Bytes("1.0\0"), 0},
        {"int with blank", Bytes(" 1\0"), 0},
        {"double text", Bytes("abc\0"), 1},
        {"double nan", Bytes("nan\0"), 1},
        {"long overflow", Bytes("9223372036854775808\0"), 3},
        {"no terminator", Bytes("AAPL"), 2},
        {"nothing left", Bytes(""), 2},
    };
    for (const Case& c : cases) {
        CTwsFieldReader reader(c.body.data(), c.body.size());
        EXPECT_THROW(
            {
                switch (c.kind) {
                case 0: reader.ReadInt(); break;
                case 1: reader.ReadDouble(); break;
                case 2: reader.ReadString(); break;
                default: reader.ReadLong(); break;
                }
            },
            CTwsDecodeError)
            << c.name;
    }
}

TEST(TwsFieldReader, DecimalSizesRoundAndClamp)
{
    const auto body = Bytes("100\0" "100.0\0" "1.5E2\0" "0.4\0" "\0" "1e30\0" "-1\0");
    CTwsFieldReader reader(body.data(), body.size());
    bool hasValue = false;
    EXPECT_EQ(reader.ReadDecimal(&hasValue), 100);
    EXPECT_TRUE(hasValue);
    EXPECT_EQ(reader.ReadDecimal(), 100);
    EXPECT_EQ(reader.ReadDecimal(), 150);
    EXPECT_EQ(reader.ReadDecimal(), 0);
    EXPECT_EQ(reader.ReadDecimal(&hasValue), 0);
    EXPECT_FALSE(hasValue);
    EXPECT_EQ(reader.ReadDecimal(), LLONG_MAX);
    EXPECT_EQ(reader.ReadDecimal(), -1);
}

TEST(TwsFieldReader, UnicodeEscapesBecomeAnsiTextOnlyWhenAsked)
{
    const auto body = Bytes("Caf\\u00e9 \\u4E2D \\u0041\\u00 \\u0000x\0");
    CTwsFieldReader escaped(body.data(), body.size(), true);
    EXPECT_EQ(escaped.ReadString(), "Caf\xE9 ? A\\u00 ?x");
    CTwsFieldReader plain(body.data(), body.size(), false);
    EXPECT_EQ(plain.ReadString(), "Caf\\u00e9 \\u4E2D \\u0041\\u00 \\u0000x");
}
