// The "Download options" wizard driven as a user would: its pages show the stored values, and
// leaving or finishing a page stores what was typed.
#include "framework/testing/Controls.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/download/DownloadRes.h"

#include <gtest/gtest.h>

#include <prsht.h>

using namespace gui_driver;

namespace {

const char* const kOptionKey = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Options";

TEST(DownloadWizardWindows, FinishStoresBothPagesAndAStoredRecordTypePrefixSelectsItsItem)
{
    DeleteRegTree(kOptionKey);
    WriteRegString(kOptionKey, "exportRecordType", "mid");
    WriteRegDword(kOptionKey, "export1min", 0);
    CTestProcess host;
    ASSERT_TRUE(host.Start("\"" + GetProgramFolder() + "zorv-download-host.exe\" text"));
    HWND sheet = FindTopWindow(host.GetPid(), "", "");
    ASSERT_NE(sheet, nullptr);
    HWND recordType = FindChild(sheet, IDC_RECORD_TYPE);
    ASSERT_NE(recordType, nullptr);
    EXPECT_EQ(GetText(recordType), "MIDPOINT");
    EXPECT_FALSE(IsChecked(FindChild(sheet, IDC_ONE_MINUTE)));
    EXPECT_TRUE(IsChecked(FindChild(sheet, IDC_ONE_TICK)));
    SetCheck(FindChild(sheet, IDC_RTH), true);

    ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
    HWND separator = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (separator = FindChild(sheet, IDC_SEPARATOR)) != nullptr; }));
    EXPECT_EQ(GetText(separator), ";");
    EXPECT_EQ(GetText(FindChild(sheet, IDC_DIGITS)), "5");
    SetText(separator, "|");
    SetText(FindChild(sheet, IDC_OUTPUT_FOLDER), "C:\\typed");
    // The Finish button, as the user clicks it; the sheet's own id for it.
    const int kFinishButton = 0x3025;
    ClickButton(FindChild(sheet, kFinishButton));

    DWORD exitCode = 0;
    ASSERT_TRUE(host.WaitForExit(10000, &exitCode));
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(ReadRegString(kOptionKey, "exportRecordType"), std::optional<std::string>("MIDPOINT"));
    EXPECT_EQ(ReadRegDword(kOptionKey, "rth"), std::optional<DWORD>(1));
    EXPECT_EQ(ReadRegDword(kOptionKey, "export1min"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadRegString(kOptionKey, "exportTextSeparator"), std::optional<std::string>("|"));
    EXPECT_EQ(ReadRegString(kOptionKey, "exportTextPath"), std::optional<std::string>("C:\\typed"));
    EXPECT_EQ(ReadRegDword(kOptionKey, "exportTextDigits"), std::optional<DWORD>(5));
}

}  // namespace
