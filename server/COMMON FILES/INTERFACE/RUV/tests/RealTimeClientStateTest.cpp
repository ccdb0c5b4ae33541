#include "server/COMMON FILES/INTERFACE/RUV/RealTimeClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/RealTimeNameRules.h"
#include "server/COMMON FILES/INTERFACE/RUV/RealTimeStatusFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    bool getClient;
    bool quiet;
    bool authorised;
};

class NameRules : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRules, DecideTheClientsFlags)
{
    const NameCase& c = GetParam();
    const CRealTimeNameRules::Verdict verdict = CRealTimeNameRules::Evaluate(c.name);
    EXPECT_EQ(verdict.getClient, c.getClient);
    EXPECT_EQ(verdict.quiet, c.quiet);
    EXPECT_EQ(verdict.authorised, c.authorised);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameRules,
    ::testing::Values(NameCase{"MyChart", false, false, true}, NameCase{"", false, false, true},
                      NameCase{"EQUIS", false, true, true}, NameCase{"EQUIS 7 ", false, true, false},
                      NameCase{"EQUIS 72", false, true, true}, NameCase{"EQDBC", false, true, true},
                      NameCase{"GET", true, false, true}, NameCase{"target", true, false, true},
                      NameCase{"equis 7 ", false, true, false}, NameCase{"EQUIS 7 EQUIS 72", false, true, true},
                      NameCase{"EQUIS 7 EQUIS 72 EQDBC", false, true, false}, NameCase{"EQUIS 7 EQDBC", false, true, false},
                      NameCase{"GET EQUIS 7 ", true, true, false}, NameCase{"EQUIS 7", false, true, true}));

TEST(RealTimeClientState, AcceptsByAuthorisationAndQuietness)
{
    CRealTimeClientState fresh;
    EXPECT_FALSE(fresh.Accepts(true));
    EXPECT_FALSE(fresh.Accepts(false));

    CRealTimeClientState plain;
    plain.ApplyAuthorisation("MyChart");
    EXPECT_TRUE(plain.Accepts(true));
    EXPECT_TRUE(plain.Accepts(false));

    CRealTimeClientState quiet;
    quiet.ApplyAuthorisation("EQUIS 72");
    EXPECT_TRUE(quiet.Accepts(true));
    EXPECT_FALSE(quiet.Accepts(false));

    CRealTimeClientState refused;
    refused.ApplyAuthorisation("EQUIS 7 ");
    EXPECT_FALSE(refused.Accepts(true));

    plain.ClearAuthorisation();
    EXPECT_FALSE(plain.Accepts(true));
}

TEST(RealTimeClientState, StampsTheSendCountBeforeItCounts)
{
    CRealTimeClientState client;
    client.CountSend();  // the echo
    CRealTimeStatusFrame::Bytes frame = CRealTimeStatusFrame::Build();
    client.PrepareFrame(frame.data(), frame.size(), true);
    EXPECT_EQ(frame[12], 1);
    for (int i = 0; i < 0x1FF; ++i) {
        client.CountSend();
    }
    client.PrepareFrame(frame.data(), frame.size(), true);
    EXPECT_EQ(frame[12], 0x00);
    EXPECT_EQ(frame[13], 0x02);
    EXPECT_EQ(frame[14], 0);
    frame[12] = 0xEE;
    client.PrepareFrame(frame.data(), frame.size(), false);
    EXPECT_EQ(frame[12], 0xEE);
}

// The status frame is 94 bytes: a "GET" client's trailer words would lie before its start.
TEST(RealTimeClientState, GetClientLeavesTheStatusFrameAlone)
{
    CRealTimeClientState client;
    client.ApplyAuthorisation("GET");
    ASSERT_TRUE(client.IsGetClient());
    const CRealTimeStatusFrame::Bytes original = CRealTimeStatusFrame::Build();
    CRealTimeStatusFrame::Bytes frame = original;
    client.PrepareFrame(frame.data(), frame.size(), false);
    EXPECT_EQ(frame, original);
}

}  // namespace
