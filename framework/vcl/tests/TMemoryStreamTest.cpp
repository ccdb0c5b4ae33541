#include "framework/vcl/TMemoryStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

TEST(TMemoryStream, ReadsWhatIsThereAndNothingPastTheEnd)
{
    TMemoryStream stream(std::string("abc", 3));
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    EXPECT_EQ(stream.Read(buffer, 8), 1);
    EXPECT_EQ(stream.Read(buffer, 8), 0);
    stream.Seek(5);  // past the end: allowed, and still nothing to read
    EXPECT_EQ(stream.Position(), 8);
    EXPECT_EQ(stream.Read(buffer, 1), 0);
}

TEST(TMemoryStream, WritingPastTheEndFillsTheGapWithZeros)
{
    TMemoryStream stream;
    stream.SetPosition(2);
    stream.Write("x", 1);
    EXPECT_EQ(stream.Bytes(), std::string("\0\0x", 3));
    stream.SetPosition(0);
    stream.Write("ab", 2);
    EXPECT_EQ(stream.Bytes(), "abx");
}

TEST(TMemoryStream, FilesRoundTripAndOversizedFilesAreRefused)
{
    const auto path = std::filesystem::temp_directory_path() / "vcl_memory_stream_test.bin";
    TMemoryStream out(std::string("a\0b", 3));
    ASSERT_TRUE(out.SaveToFile(path.string()));
    TMemoryStream in;
    ASSERT_TRUE(in.LoadFromFile(path.string(), 3));
    EXPECT_EQ(in.Bytes(), std::string("a\0b", 3));
    EXPECT_FALSE(in.LoadFromFile(path.string(), 2));
    std::filesystem::remove(path);
    EXPECT_FALSE(in.LoadFromFile(path.string(), 100));
}
