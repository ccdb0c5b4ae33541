#include "lookup/app/TPellicotCommandLine.h"

#include <gtest/gtest.h>

TEST(TPellicotCommandLine, ReadsPositionModeSymbolAndThePeerPair)
{
    const struct {
        std::vector<std::string> args;
        bool ok;
        int x, y;
        bool multi;
        const char* host;
        int port;
    } cases[] = {
        {{"-1", "-1", "1", "AAPL"}, true, -1, -1, true, "127.0.0.1", 7496},
        {{"10", "20", "0", "AAPL", "10.0.0.1"}, true, 10, 20, false, "127.0.0.1", 7496},  // host alone is ignored
        {{"10", "20", "2", "AAPL", "10.0.0.1", "7500"}, true, 10, 20, false, "10.0.0.1", 7500},
        {{"-1", "-1", "1"}, false, 0, 0, false, "", 0},  // no symbol
        {{"-1", "-1", "1", ""}, false, 0, 0, false, "", 0},
        {{"x", "-1", "1", "AAPL"}, false, 0, 0, false, "", 0},
        {{"1", "2", "1", "AAPL", "h", "port"}, false, 0, 0, false, "", 0},
        {{"1", "2", "1", "AAPL", "h", "0"}, false, 0, 0, false, "", 0},
        {{"1", "2", "1", "AAPL", "h", "65536"}, false, 0, 0, false, "", 0},
        {{}, false, 0, 0, false, "", 0},
    };
    for (const auto& c : cases) {
        const auto line = TPellicotCommandLine::Parse(c.args);
        ASSERT_EQ(line.has_value(), c.ok) << c.args.size();
        if (line) {
            EXPECT_EQ(line->X, c.x);
            EXPECT_EQ(line->Y, c.y);
            EXPECT_EQ(line->MultiSelect, c.multi);
            EXPECT_EQ(line->Symbol, "AAPL");
            EXPECT_EQ(line->Host, c.host);
            EXPECT_EQ(line->Port, c.port);
        }
    }
}
