#include "framework/tws/TwsFrameReader.h"
#include "framework/tws/tests/TwsTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TwsFrameReader, HandsOutWholeFramesHoweverTheBytesArrive)
{
    std::vector<std::uint8_t> stream = Framed(Bytes("9\0" "1\0" "1\0"));
    const auto second = Framed(Bytes("15\0" "1\0" "DU1\0"));
    stream.insert(stream.end(), second.begin(), second.end());

    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{5}, stream.size()}) {
        CTwsFrameReader reader;
        std::vector<std::vector<std::uint8_t>> frames;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            reader.Append(stream.data() + at, std::min(piece, stream.size() - at));
            std::vector<std::uint8_t> body;
            while (reader.Next(body) == CTwsFrameReader::Result::frame) {
                frames.push_back(body);
            }
        }
        ASSERT_EQ(frames.size(), 2u) << "piece " << piece;
        EXPECT_EQ(frames[0], Bytes("9\0" "1\0" "1\0"));
        EXPECT_EQ(frames[1], Bytes("15\0" "1\0" "DU1\0"));
        EXPECT_EQ(reader.GetBuffered(), 0u);
    }
}

TEST(TwsFrameReader, TruncatedFrameIsNeverHandedOut)
{
    const auto frame = Framed(Bytes("9\0" "1\0" "1\0"));
    CTwsFrameReader reader;
    reader.Append(frame.data(), frame.size() - 1);
    std::vector<std::uint8_t> body;
    EXPECT_EQ(reader.Next(body), CTwsFrameReader::Result::none);
    EXPECT_TRUE(body.empty());
}

TEST(TwsFrameReader, RefusesLengthsNoTwsMessageHasForGood)
{
    struct Case {
        std::vector<std::uint8_t> header;
        std::uint32_t length;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 0},
        {{0x01, 0x00, 0x00, 0x00}, 0x01000000},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        CTwsFrameReader reader;
        reader.Append(c.header.data(), c.header.size());
        std::vector<std::uint8_t> body;
        EXPECT_EQ(reader.Next(body), CTwsFrameReader::Result::badLength);
        EXPECT_EQ(reader.GetBadLength(), c.length);
        // Nothing after a bad length can be trusted, even a good frame.
        const auto good = Framed(Bytes("9\0" "1\0" "1\0"));
        reader.Append(good.data(), good.size());
        EXPECT_EQ(reader.Next(body), CTwsFrameReader::Result::badLength);
    }
}

TEST(TwsFrameReader, LargestLengthIsAcceptedAndAwaited)
{
    const std::vector<std::uint8_t> header = {0x00, 0xFF, 0xFF, 0xFF};
    CTwsFrameReader reader;
    reader.Append(header.data(), header.size());
    std::vector<std::uint8_t> body;
    EXPECT_EQ(reader.Next(body), CTwsFrameReader::Result::none);
}
