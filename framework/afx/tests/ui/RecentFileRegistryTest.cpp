#include "framework/afx/AfxRes.h"
#include "framework/afx/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kRegistryKey[] = "Zorv Afx Ui Test";

void DeleteTestKey()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kRegistryKey).c_str());
}

std::string ReadEntry(const std::string& entry)
{
    char value[MAX_PATH] = {};
    DWORD size = sizeof value;
    const std::string path = std::string("Software\\") + kRegistryKey + "\\RecentTest\\Recent File List";
    if (::RegGetValueA(HKEY_CURRENT_USER, path.c_str(), entry.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return "<none>";
    }
    return value;
}

class RecentFileRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { DeleteTestKey(); }
    void TearDown() override { DeleteTestKey(); }
};

TEST_F(RecentFileRegistryTest, ListOfEightIsKeptInTheProfileNewestFirst)
{
    {
        CWinApp app("RecentTest");
        app.SetRegistryKey(kRegistryKey);
        app.LoadStdProfileSettings(8);
        for (int i = 1; i <= 10; ++i) {
            app.AddToRecentFileList("C:\\data\\set" + std::to_string(i) + ".qvs");
        }
        // The same file under another case moves up instead of doubling.
        app.AddToRecentFileList("c:\\DATA\\set5.qvs");
    }
    EXPECT_EQ(ReadEntry("File1"), "c:\\DATA\\set5.qvs");
    EXPECT_EQ(ReadEntry("File2"), "C:\\data\\set10.qvs");
    EXPECT_EQ(ReadEntry("File8"), "C:\\data\\set3.qvs");
    EXPECT_EQ(ReadEntry("File9"), "<none>");

    CWinApp next("RecentTest");
    next.SetRegistryKey(kRegistryKey);
    next.LoadStdProfileSettings(8);
    ASSERT_NE(next.GetRecentFileList(), nullptr);
    ASSERT_EQ(next.GetRecentFileList()->GetCount(), 8u);
    EXPECT_EQ((*next.GetRecentFileList())[0], "c:\\DATA\\set5.qvs");
    EXPECT_EQ((*next.GetRecentFileList())[7], "C:\\data\\set3.qvs");
}

TEST_F(RecentFileRegistryTest, FileMenuShowsTheListInPlaceOfItsPlaceholder)
{
    CWinApp app("RecentTest");
    app.SetRegistryKey(kRegistryKey);
    app.LoadStdProfileSettings(8);
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, ID_FILE_OPEN, "&Open");
    ::AppendMenuA(menu, MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    ::AppendMenuA(menu, MF_STRING, ID_APP_EXIT, "E&xit");

    app.UpdateRecentFileMenu(menu);
    EXPECT_EQ(::GetMenuItemCount(menu), 3);
    EXPECT_TRUE(::GetMenuState(menu, ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);

    app.AddToRecentFileList("C:\\a&b.qvs");
    app.AddToRecentFileList("C:\\second.qvs");
    app.UpdateRecentFileMenu(menu);
    ASSERT_EQ(::GetMenuItemCount(menu), 4);
    char text[MAX_PATH] = {};
    ::GetMenuStringA(menu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 C:\\second.qvs");
    ::GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&2 C:\\a&&b.qvs");
    EXPECT_EQ(::GetMenuItemID(menu, 2), static_cast<UINT>(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(::GetMenuItemID(menu, 3), static_cast<UINT>(ID_APP_EXIT));
    ::DestroyMenu(menu);
}

TEST_F(RecentFileRegistryTest, ProfileValuesRoundTripUnderTheApplicationKey)
{
    CWinApp app("RecentTest");
    EXPECT_FALSE(app.WriteProfileInt("Settings", "count", 5));  // no registry key yet
    app.SetRegistryKey(kRegistryKey);
    EXPECT_TRUE(app.WriteProfileInt("Settings", "count", 5));
    EXPECT_TRUE(app.WriteProfileString("Settings", "name", "value"));
    const BYTE bytes[] = {1, 2, 3};
    EXPECT_TRUE(app.WriteProfileBinary("Settings", "blob", bytes, sizeof bytes));
    EXPECT_EQ(app.GetProfileInt("Settings", "count", 0), 5u);
    EXPECT_EQ(app.GetProfileString("Settings", "name"), "value");
    EXPECT_EQ(app.GetProfileString("Settings", "missing", "default"), "default");
    // A value of another type is not read as an int.
    EXPECT_EQ(app.GetProfileInt("Settings", "name", 9), 9u);
    std::vector<BYTE> read;
    ASSERT_TRUE(app.GetProfileBinary("Settings", "blob", read));
    EXPECT_EQ(read, std::vector<BYTE>(bytes, bytes + 3));
    EXPECT_EQ(app.GetAppRegistryPath(), std::string("Software\\") + kRegistryKey + "\\RecentTest");
}

}  // namespace
