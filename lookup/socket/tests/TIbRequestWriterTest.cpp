#include "lookup/socket/TIbRequestWriter.h"

#include "lookup/socket/tests/StringByteSource.h"

#include <gtest/gtest.h>

TEST(TIbRequestWriter, TheMultiplierFieldComesWithServerVersion15)
{
    const struct {
        int serverVersion;
        std::string bytes;
    } cases[] = {
        {14, Wire({"9", "2", "AAPL", "STK", "", "0", "", "", "", ""})},
        {15, Wire({"9", "2", "AAPL", "STK", "", "0", "", "", "", "", ""})},
        {76, Wire({"9", "2", "AAPL", "STK", "", "0", "", "", "", "", ""})},
    };
    for (const auto& c : cases) {
        TIbRequestWriter writer;
        writer.ContractDetailsRequest("AAPL", "STK", c.serverVersion);
        EXPECT_EQ(writer.Take(), c.bytes) << c.serverVersion;
        EXPECT_EQ(writer.Take(), "");
    }
}

TEST(TIbRequestWriter, ANulInsideATextEndsItsField)
{
    TIbRequestWriter writer;
    writer.SendStr(std::string("AB\0" "9\0", 5));
    writer.SendInt(-3);
    EXPECT_EQ(writer.Take(), Wire({"AB", "-3"}));
}
