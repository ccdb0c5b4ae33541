// Setup.dll as its callers use it: loaded by its full path, the two exports found by their
// decorated names, the platform's key written and removed, each call logged.
#include "framework/testing/FileText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

typedef BOOL(WINAPI* InstallLomFn)(const wchar_t*);
typedef BOOL(WINAPI* UnInstallLomFn)();

const char kKey[] = "SOFTWARE\\Parvell\\LombergLite\\DirectOutput";

std::optional<std::string> ReadFolder()
{
    char buffer[600] = {};
    DWORD size = sizeof buffer - 1;
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, kKey, "SdkFolder", RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(buffer);
}

class SetupLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH] = {};
        ::GetTempPathA(sizeof temp, temp);
        m_log = std::string(temp) + "setup-library-test.log";
        ::DeleteFileA(m_log.c_str());
        ::SetEnvironmentVariableA("ZORV_SETUP_LOG", m_log.c_str());
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
        m_module = ::LoadLibraryA(SETUP_DLL_PATH);
        ASSERT_NE(m_module, nullptr);
        m_install = reinterpret_cast<InstallLomFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "_InstallLom@4")));
        m_uninstall =
            reinterpret_cast<UnInstallLomFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "_UnInstallLom@0")));
        ASSERT_NE(m_install, nullptr);
        ASSERT_NE(m_uninstall, nullptr);
    }
    void TearDown() override
    {
        if (m_module != nullptr) {
            ::FreeLibrary(m_module);
        }
        ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
        ::SetEnvironmentVariableA("ZORV_SETUP_LOG", nullptr);
        ::DeleteFileA(m_log.c_str());
    }

    std::string m_log;
    HMODULE m_module = nullptr;
    InstallLomFn m_install = nullptr;
    UnInstallLomFn m_uninstall = nullptr;
};

TEST_F(SetupLibrary, InstallRecordsTheFolderAndUninstallRemovesIt)
{
    EXPECT_TRUE(m_install(L"C:\\Program Files\\Parvell\\Lomberg SDK\\"));
    EXPECT_EQ(ReadFolder(), "C:\\Program Files\\Parvell\\Lomberg SDK\\");
    EXPECT_TRUE(m_uninstall());
    EXPECT_FALSE(ReadFolder().has_value());
    // Removing what is not installed is no failure.
    EXPECT_TRUE(m_uninstall());
    EXPECT_EQ(gui_driver::ReadFileText(m_log),
              "InstallLom C:\\Program Files\\Parvell\\Lomberg SDK\\\r\nUnInstallLom\r\nUnInstallLom\r\n");
}

TEST_F(SetupLibrary, InstallRefusesAMissingEmptyOrOverlongFolder)
{
    const std::wstring overlong(MAX_PATH + 1, L'x');
    const wchar_t* const refused[] = {nullptr, L"", overlong.c_str()};
    for (const wchar_t* folder : refused) {
        EXPECT_FALSE(m_install(folder));
    }
    EXPECT_FALSE(ReadFolder().has_value());
    EXPECT_EQ(gui_driver::ReadFileText(m_log), "InstallLom refused\r\nInstallLom refused\r\nInstallLom refused\r\n");
}

}  // namespace
