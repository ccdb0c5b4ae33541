#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureErrorLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(DodureErrorLogTest, LinesCarryDateTimeAndMessageEndedByCrLf)
{
    EXPECT_EQ("05/03/2024 : 07:08:09 - Server init failed!\r\n",
              CDodureErrorLog::FormatLine(COleDateTime(2024, 3, 5, 7, 8, 9), "Server init failed!"));
    EXPECT_EQ("31/12/1999 : 23:59:59 - Reading data from main thread error\r\n",
              CDodureErrorLog::FormatLine(COleDateTime(1999, 12, 31, 23, 59, 59),
                                          "Reading data from main thread error"));
}

TEST(DodureErrorLogTest, LinesAreAppendedToAFileMadeWhenMissing)
{
    const auto path = std::filesystem::temp_directory_path() / "rt_server_dodure_test.err";
    std::filesystem::remove(path);
    const CDodureErrorLog log(path.string());
    ASSERT_TRUE(log.Append("first"));
    ASSERT_TRUE(log.Append("second"));
    const std::string text = ReadFile(path);
    ASSERT_EQ(2 * 26u + 5 + 6, text.size()) << text;
    EXPECT_EQ(" - first\r\n", text.substr(21, 10));
    EXPECT_EQ(" - second\r\n", text.substr(text.size() - 11));
    std::filesystem::remove(path);
}

TEST(DodureErrorLogTest, AnUnwritablePathIsReportedNotThrown)
{
    const auto folder = std::filesystem::temp_directory_path();
    EXPECT_FALSE(CDodureErrorLog(folder.string()).Append("into a folder"));
}

}  // namespace
