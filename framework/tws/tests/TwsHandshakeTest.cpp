#include "framework/tws/TwsDecodeError.h"
#include "framework/tws/TwsHandshake.h"
#include "framework/tws/tests/TwsTestSupport.h"

#include <gtest/gtest.h>

TEST(TwsHandshake, ClientHelloIsApiPrefixThenFramedRangeWithoutTerminator)
{
    EXPECT_EQ(CTwsHandshake::ClientHello(100, 176), Bytes("API\0" "\x00\x00\x00\x09" "v100..176"));
    EXPECT_EQ(CTwsHandshake::ClientHello(100, 151), Bytes("\x41\x50\x49\x00\x00\x00\x00\x09v100..151"));
    EXPECT_EQ(CTwsHandshake::ClientHello(151, 151), Bytes("API\0" "\x00\x00\x00\x04" "v151"));
    EXPECT_EQ(CTwsHandshake::ClientHello(100, 176, "+PACEAPI"), Bytes("API\0" "\x00\x00\x00\x12" "v100..176 +PACEAPI"));
}

TEST(TwsHandshake, ReplyIsExactlyVersionAndTime)
{
    CTwsHandshake::Reply reply;
    ASSERT_TRUE(CTwsHandshake::ParseReply(Bytes("151\0" "20240105 10:15:48 EST\0"), reply));
    EXPECT_EQ(reply.serverVersion, 151);
    EXPECT_EQ(reply.connectionTime, "20240105 10:15:48 EST");

    ASSERT_TRUE(CTwsHandshake::ParseReply(Bytes("-1\0" "127.0.0.1:4002\0"), reply));
    EXPECT_EQ(reply.serverVersion, -1);
    EXPECT_EQ(reply.connectionTime, "127.0.0.1:4002");

    // Another message that arrives first, a bare version, garbage: not the answer.
    EXPECT_FALSE(CTwsHandshake::ParseReply(Bytes("4\0" "2\0" "-1\0" "2104\0" "OK\0"), reply));
    EXPECT_FALSE(CTwsHandshake::ParseReply(Bytes("176\0"), reply));
    EXPECT_FALSE(CTwsHandshake::ParseReply(Bytes("v176\0" "x\0"), reply));
    EXPECT_FALSE(CTwsHandshake::ParseReply(Bytes("176\0" "time"), reply));
}

TEST(TwsHandshake, LegacyHelloAndReply)
{
    EXPECT_EQ(CTwsHandshake::LegacyClientHello(62), Bytes("62\0"));

    const auto answer = Bytes("76\0" "20150523 03:17:58 Greenwich Mean Time\0" "15\0");
    CTwsHandshake::Reply reply;
    EXPECT_EQ(CTwsHandshake::ParseLegacyReply(answer.data(), answer.size(), reply), answer.size() - 3);
    EXPECT_EQ(reply.serverVersion, 76);
    EXPECT_EQ(reply.connectionTime, "20150523 03:17:58 Greenwich Mean Time");

    for (std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{20}}) {
        EXPECT_EQ(CTwsHandshake::ParseLegacyReply(answer.data(), cut, reply), 0u) << cut;
    }
    // Before version 20 no time follows.
    const auto old = Bytes("15\0" "9\0");
    EXPECT_EQ(CTwsHandshake::ParseLegacyReply(old.data(), old.size(), reply), 3u);
    EXPECT_EQ(reply.serverVersion, 15);

    const auto bad = Bytes("API\0");
    EXPECT_THROW(CTwsHandshake::ParseLegacyReply(bad.data(), bad.size(), reply), CTwsDecodeError);
}
