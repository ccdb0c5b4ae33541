#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct FilterCase {
    std::uint32_t authorised;
    std::uint32_t quiet;
    bool dropped;
    bool force;
    bool accepts;
};

TEST(DodureClientTest, OnlyAuthorisedClientsGetFramesAndQuietOnesOnlyForcedFrames)
{
    const FilterCase cases[] = {
        {0, 0, false, true, false},  {0, 0, false, false, false}, {1, 0, false, false, true},
        {1, 0, false, true, true},   {1, 1, false, false, false}, {1, 1, false, true, true},
        {1, 0, true, true, false},
    };
    for (const FilterCase& c : cases) {
        CDodureClient client;
        client.m_authorised = c.authorised;
        client.m_quiet = c.quiet;
        client.m_dropped = c.dropped;
        EXPECT_EQ(c.accepts, client.Accepts(c.force))
            << c.authorised << c.quiet << c.dropped << c.force;
    }
}

TEST(DodureClientTest, TheSendCountGoesIntoTheClientWordLeastSignificantFirst)
{
    CDodureClient client;
    client.m_sendCount = 0x01020304;
    std::vector<std::uint8_t> frame(20, 0xEE);
    client.StampSendCount(frame.data(), frame.size());
    EXPECT_EQ((std::vector<std::uint8_t>{0x04, 0x03, 0x02, 0x01}), std::vector<std::uint8_t>(frame.begin() + 12, frame.begin() + 16));
    EXPECT_EQ(0xEE, frame[11]);
    EXPECT_EQ(0xEE, frame[16]);

    std::vector<std::uint8_t> shortFrame(15, 0xEE);
    client.StampSendCount(shortFrame.data(), shortFrame.size());
    EXPECT_EQ(std::vector<std::uint8_t>(15, 0xEE), shortFrame);
}

}  // namespace
