#include "neighbours/tws-simulator/SimCommandLine.h"

#include <gtest/gtest.h>

TEST(SimCommandLine, ReadsPortVersionAndScript)
{
    CSimCommandLine line;
    std::string error;
    ASSERT_TRUE(line.Parse({"--port", "7497", "--server-version", "151", "--script", "a b.txt"}, error)) << error;
    EXPECT_EQ(line.port, 7497);
    EXPECT_EQ(line.serverVersion, 151);
    EXPECT_EQ(line.scriptPath, "a b.txt");

    CSimCommandLine defaults;
    ASSERT_TRUE(defaults.Parse({"--port", "7496"}, error));
    EXPECT_EQ(defaults.serverVersion, 176);
    EXPECT_EQ(defaults.scriptPath, "");
    EXPECT_EQ(defaults.legacyVersion, 76);

    // Port 0: the system picks a free one.
    CSimCommandLine anyPort;
    ASSERT_TRUE(anyPort.Parse({"--port", "0"}, error)) << error;
    EXPECT_EQ(anyPort.port, 0);

    CSimCommandLine old;
    ASSERT_TRUE(old.Parse({"--port", "7496", "--legacy-version", "14"}, error)) << error;
    EXPECT_EQ(old.legacyVersion, 14);
}

TEST(SimCommandLine, RefusesWhatItCannotUse)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--port"},
        {"--port", "-1"},
        {"--port", "65536"},
        {"--port", "12x"},
        {"--port", "7496", "--server-version", "99"},
        {"--port", "7496", "--server-version", "177"},
        {"--port", "7496", "--legacy-version", "0"},
        {"--port", "7496", "--legacy-version", "77"},
        {"--port", "7496", "--verbose"},
        {"--server-version", "151"},
    };
    for (const auto& args : cases) {
        CSimCommandLine line;
        std::string error;
        EXPECT_FALSE(line.Parse(args, error));
        EXPECT_FALSE(error.empty());
    }
}
