#include "neighbours/chart-client/ChartCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(ChartCommandLine, ReadsEveryOption)
{
    CChartCommandLine line;
    std::string error;
    ASSERT_TRUE(line.Parse({"--port", "2189", "--name", "MyChart", "--advise", "MSFT,IBM,EUR.USD", "--clients", "10",
                            "--seconds", "30"},
                           error))
        << error;
    EXPECT_EQ(line.port, 2189);
    EXPECT_EQ(line.name, "MyChart");
    EXPECT_EQ(line.symbols, (std::vector<std::string>{"MSFT", "IBM", "EUR.USD"}));
    EXPECT_EQ(line.clients, 10);
    EXPECT_EQ(line.seconds, 30);
    EXPECT_FALSE(line.stamped);

    CChartCommandLine stamped;
    ASSERT_TRUE(stamped.Parse({"--port", "2189", "--name", "B", "--stamped", "--advise", "X", "--clients", "2"}, error))
        << error;
    EXPECT_TRUE(stamped.stamped);
    EXPECT_EQ(stamped.symbols, (std::vector<std::string>{"X"}));

    CChartCommandLine minimal;
    ASSERT_TRUE(minimal.Parse({"--port", "1", "--name", "N", "--advise", "X"}, error));
    EXPECT_EQ(minimal.clients, 0);
    EXPECT_EQ(minimal.seconds, 0);
}

TEST(ChartCommandLine, RefusesWhatCannotBeUsed)
{
    const Args base = {"--port", "2189", "--name", "MyChart", "--advise", "MSFT"};
    const std::vector<Args> bad = {
        {},
        {"--port", "2189", "--name", "MyChart"},
        {"--port", "0", "--name", "MyChart", "--advise", "MSFT"},
        {"--port", "65536", "--name", "MyChart", "--advise", "MSFT"},
        {"--port", "21x", "--name", "MyChart", "--advise", "MSFT"},
        {"--port", "2189", "--name", std::string(32, 'N'), "--advise", "MSFT"},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT,,IBM"},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT,"},
        {"--port", "2189", "--name", "MyChart", "--advise", std::string(832, 'S')},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT", "--clients", "0"},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT", "--clients", "1001"},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT", "--seconds", "-1"},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT", "--seconds"},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT", "--history", "2194"},
        {"--port", "2189", "--name", "MyChart", "--advise", "MSFT", "--stamped"},
    };
    for (const Args& args : bad) {
        CChartCommandLine line;
        std::string error;
        EXPECT_FALSE(line.Parse(args, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
    CChartCommandLine longest;
    std::string error;
    EXPECT_TRUE(longest.Parse({"--port", "2189", "--name", std::string(31, 'N'), "--advise", std::string(831, 'S')}, error));
}

}  // namespace
