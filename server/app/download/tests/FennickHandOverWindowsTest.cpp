// The hand-over through the real system calls, to a stand-in fnk.exe in a test install folder
// that records what it receives.
#include "server/app/download/FennickHandOver.h"
#include "server/app/download/Win32FennickLink.h"

#include "framework/testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

struct Received {
    std::uint32_t code;
    std::vector<std::uint8_t> bytes;
};

std::vector<Received> ReadLog(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Received> received;
    for (std::size_t at = 0; at + 8 <= raw.size();) {
        std::uint32_t head[2];
        std::memcpy(head, raw.data() + at, sizeof head);
        at += 8;
        if (head[1] > raw.size() - at) break;
        received.push_back({head[0], std::vector<std::uint8_t>(raw.begin() + at, raw.begin() + at + head[1])});
        at += head[1];
    }
    return received;
}

// Waits until the stand-in has taken the detach code and ended.
bool WaitForStandInEnd(const std::string& logPath)
{
    return gui_driver::WaitUntil([&] {
        const std::vector<Received> got = ReadLog(logPath);
        return !got.empty() && got.back().code == 0;
    });
}

TEST(FennickHandOverWindows, TheStandInReceivesAttachBothOrdersStartAndDetach)
{
    const std::string folder = FENNICK_TEST_INSTALL_FOLDER;
    const std::string logPath = folder + "\\copydata.bin";
    ::DeleteFileA(logPath.c_str());
    std::vector<SIBLoad> orders(2, SIBLoad(COleDateTime(2024, 3, 5, 12, 0, 0)));
    orders[0].m_symbolName = "AAA";
    orders[1].m_symbolName = std::string(300, 'B');  // cut to its field
    orders[1].m_exportMode = SIBLoad::kTextFile;

    CWin32FennickLink link;
    ASSERT_TRUE(CFennickHandOver(link, folder, false).Deliver(orders));
    ASSERT_TRUE(WaitForStandInEnd(logPath));

    const std::vector<Received> got = ReadLog(logPath);
    ASSERT_EQ(got.size(), 5u);
    const std::uint32_t codes[] = {1, 2, 2, 3, 0};
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].code, codes[i]);
        EXPECT_EQ(got[i].bytes.size(), codes[i] == 2 ? SIBLoad::kSize : 0u);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const auto expected = orders[i].ToBytes();
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got[1 + i].bytes.begin())) << "order " << i;
    }
    SIBLoad back;
    std::string why;
    ASSERT_TRUE(SIBLoad::FromBytes(got[2].bytes.data(), got[2].bytes.size(), back, why)) << why;
    EXPECT_EQ(back.m_symbolName, std::string(254, 'B'));
}

TEST(FennickHandOverWindows, AnInstallFolderSpeltOtherwiseStillFindsOurLoader)
{
    const std::string folder = FENNICK_TEST_INSTALL_FOLDER;
    char shortFolder[MAX_PATH] = {};
    const DWORD length = ::GetShortPathNameA(folder.c_str(), shortFolder, MAX_PATH);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
    std::string lowered = folder;
    for (char& c : lowered) {
        c = c == '\\' ? '/' : static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    }
    for (const std::string& spelling : {std::string(shortFolder), lowered + "/."}) {
        SCOPED_TRACE(spelling);
        const std::string logPath = folder + "\\copydata.bin";
        ::DeleteFileA(logPath.c_str());
        std::vector<SIBLoad> orders(1, SIBLoad(COleDateTime(2024, 3, 5, 12, 0, 0)));
        orders[0].m_symbolName = "AAA";
        CWin32FennickLink link;
        ASSERT_TRUE(CFennickHandOver(link, spelling, false).Deliver(orders));
        ASSERT_TRUE(WaitForStandInEnd(logPath));
        EXPECT_EQ(ReadLog(logPath).size(), 4u);
    }
    // Another file of the same name is not our loader.
    CWin32FennickLink link;
    const std::string copy = folder + "\\copy-of-fnk.exe";
    ASSERT_TRUE(::CopyFileA((folder + "\\fnk.exe").c_str(), copy.c_str(), FALSE));
    EXPECT_FALSE(link.IsSameFile(folder + "\\fnk.exe", copy));
    EXPECT_TRUE(link.IsSameFile(folder + "\\fnk.exe", std::string(shortFolder) + "\\FNK.EXE"));
    ::DeleteFileA(copy.c_str());
}

TEST(FennickHandOverWindows, TheWindowInTheMappingIsReadAsTheLoaderLeftIt)
{
    // The loader keeps only the low 32 bits; the system sign-extends them back.
    const std::pair<std::uint32_t, std::int64_t> cases[] = {
        {0x00000000u, 0},
        {0x00010052u, 0x00010052},
        {0x7FFFFFFFu, INT32_MAX},
        {0x80000000u, INT32_MIN},
        {0x80000010u, static_cast<std::int64_t>(INT32_MIN) + 0x10},
        {0xFFFFFFFFu, -1},
    };
    for (const auto& [stored, window] : cases) {
        EXPECT_EQ(CFennickHandOver::WindowFromMapping(stored), window) << std::hex << stored;
    }
    // A window of this process, stored as the loader stores its own, is found again.
    HWND real = ::CreateWindowExA(0, "STATIC", "fnk", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(real, nullptr);
    const auto stored = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(real));
    const HWND back = reinterpret_cast<HWND>(static_cast<std::intptr_t>(CFennickHandOver::WindowFromMapping(stored)));
    EXPECT_EQ(back, real);
    EXPECT_TRUE(::IsWindow(back));
    ::DestroyWindow(real);
}

}  // namespace
