#include "server/feed/helpers/DateFormats.h"
#include "server/feed/helpers/ProcessPinning.h"
#include "server/feed/helpers/Processes.h"
#include "server/feed/helpers/ProgramPaths.h"
#include "server/feed/helpers/SystemLibrary.h"
#include "server/feed/helpers/Win32ProcessAffinity.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::string CurrentDirectory()
{
    char buffer[MAX_PATH + 1];
    const DWORD length = ::GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, length);
}

// --- start and install paths ---

TEST(Win32PathsTest, StartPathIsTheVariableWhenSetElseTheCurrentDirectory)
{
    ASSERT_TRUE(::SetEnvironmentVariableA("QuoriantStartPath", "C:\\Quoriant Start"));
    EXPECT_EQ(GetStartPath(), "C:\\Quoriant Start");

    const std::string deep = "C:\\" + std::string(2500, 'd');  // longer than the usual 2,000
    ASSERT_TRUE(::SetEnvironmentVariableA("QuoriantStartPath", deep.c_str()));
    EXPECT_EQ(GetStartPath(), deep);

    ASSERT_TRUE(::SetEnvironmentVariableA("QuoriantStartPath", nullptr));
    EXPECT_EQ(GetStartPath(), CurrentDirectory());
}

// HKEY_CURRENT_USER is a key of this process for the test, as other programs under test use
// the product's keys in the same Wine prefix.
class Win32InstallPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_rootName = "Software\\ZorvTests\\feed_helpers_win_tests-" + std::to_string(::GetCurrentProcessId());
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, m_rootName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &m_root, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(::RegOverridePredefKey(HKEY_CURRENT_USER, m_root), ERROR_SUCCESS);
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, kInstallPathKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &m_key, nullptr),
                  ERROR_SUCCESS);
        ::SetEnvironmentVariableA("QuoriantStartPath", "C:\\Start Folder");
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableA("QuoriantStartPath", nullptr);
        ::RegCloseKey(m_key);
        ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        ::RegCloseKey(m_root);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_rootName.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZorvTests");  // only when no other run is in it
    }
    void SetValue(DWORD type, const void* data, DWORD size)
    {
        ASSERT_EQ(::RegSetValueExA(m_key, kInstallPathValue, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
    }

    std::string m_rootName;
    HKEY m_root = nullptr;
    HKEY m_key = nullptr;
};

TEST_F(Win32InstallPathTest, ReadsTheInstalledFolder)
{
    const char folder[] = "C:\\Program Files\\Quoriant RT";
    SetValue(REG_SZ, folder, sizeof folder);
    EXPECT_EQ(GetInstallPath(), folder);
}

TEST_F(Win32InstallPathTest, FallsBackToTheStartPathWithoutAReadableValue)
{
    EXPECT_EQ(GetInstallPath(), "C:\\Start Folder");
    const DWORD number = 5;
    SetValue(REG_DWORD, &number, sizeof number);
    EXPECT_EQ(GetInstallPath(), "C:\\Start Folder");
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Kestrane Software");
    EXPECT_EQ(GetInstallPath(), "C:\\Start Folder");
}

// --- date formats of the user's locale ---

std::string LocaleValue(LCTYPE type)
{
    char buffer[128] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer);
    return buffer;
}

TEST(Win32DateFormatsTest, FollowTheUserLocale)
{
    const std::string order = LocaleValue(LOCALE_IDATE);
    const std::string sep = LocaleValue(LOCALE_SDATE);
    const char* const dateParts[] = {"%m#%d#%Y", "%d#%m#%Y", "%Y#%m#%d"};
    ASSERT_EQ(order.size(), 1u);
    std::string expected = dateParts[order[0] - '0'];
    for (std::size_t at; (at = expected.find('#')) != std::string::npos;) {
        expected.replace(at, 1, sep);
    }
    EXPECT_EQ(GetDateOnlyFormat(true), expected);
    EXPECT_EQ(GetDateTimeFormat(true), expected + " %H:%M:%S");
    EXPECT_EQ(GetDateOnlyFormat(false), LocaleValue(LOCALE_SSHORTDATE));
    EXPECT_EQ(GetDateTimeFormat(false), LocaleValue(LOCALE_SSHORTDATE) + " HH:mm:ss");
}

// --- processes ---

struct Seen {
    std::vector<std::pair<DWORD, std::string>> processes;
    std::size_t stopAfter = 0;
};

BOOL Collect(DWORD processId, WORD task, const char* path, LPARAM lParam)
{
    auto* seen = reinterpret_cast<Seen*>(lParam);
    seen->processes.emplace_back(processId, path);
    return seen->processes.size() != seen->stopAfter;
}

std::string OwnPath()
{
    char path[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

TEST(Win32ProcessesTest, EnumeratesRunningProcessesWithTheirPaths)
{
    Seen seen;
    EnumerateProcesses(&Collect, reinterpret_cast<LPARAM>(&seen));
    bool self = false;
    for (const auto& [id, path] : seen.processes) {
        self = self || (id == ::GetCurrentProcessId() && ::lstrcmpiA(path.c_str(), OwnPath().c_str()) == 0);
    }
    EXPECT_TRUE(self);
}

TEST(Win32ProcessesTest, StopsWhenTheCallbackSaysSo)
{
    Seen seen;
    seen.stopAfter = 1;
    EnumerateProcesses(&Collect, reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen.processes.size(), 1u);
}

TEST(Win32ProcessesTest, SystemLibrariesComeFromTheSystemFolderOnly)
{
    const CSystemLibrary psapi("PSAPI.DLL");
    EXPECT_TRUE(psapi.IsLoaded());
    EXPECT_NE(psapi.Get<FARPROC>("EnumProcesses"), nullptr);
    EXPECT_EQ(psapi.Get<FARPROC>("NoSuchFunction"), nullptr);

    // A library that exists only beside the program is not taken.
    const CSystemLibrary missing("feed_trace_win_tests.exe");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.Get<FARPROC>("main"), nullptr);
}

TEST(Win32ProcessesTest, PinningSetsTheMaskOfATraderProcessToTheFirstProcessor)
{
    CWin32ProcessAffinity affinity;
    ASSERT_TRUE(affinity.Open(::GetCurrentProcessId()));
    std::uint64_t original = 0;
    ASSERT_TRUE(affinity.GetMask(original));
    affinity.Close();

    CWin32ProcessAffinity pinning;
    EXPECT_EQ(CProcessPinning::PinIfTrader(::GetCurrentProcessId(), "C:\\Q\\ZORV.EXE", pinning), original > 1);
    DWORD_PTR mask = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &mask, &system));
    EXPECT_EQ(mask, 1u);
    ::SetProcessAffinityMask(::GetCurrentProcess(), static_cast<DWORD_PTR>(original));
}

}  // namespace
