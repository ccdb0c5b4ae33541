// The "Download options" wizard driven as a user would: its pages show the stored values, and
// leaving or finishing a page stores what was typed.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/download/DownloadRes.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <algorithm>
#include <vector>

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
    ASSERT_TRUE(host.WaitForExit(kDefaultTimeoutMs, &exitCode)) << DescribeTopWindows(host.GetPid());
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(ReadRegString(kOptionKey, "exportRecordType"), std::optional<std::string>("MIDPOINT"));
    EXPECT_EQ(ReadRegDword(kOptionKey, "rth"), std::optional<DWORD>(1));
    EXPECT_EQ(ReadRegDword(kOptionKey, "export1min"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadRegString(kOptionKey, "exportTextSeparator"), std::optional<std::string>("|"));
    EXPECT_EQ(ReadRegString(kOptionKey, "exportTextPath"), std::optional<std::string>("C:\\typed"));
    EXPECT_EQ(ReadRegDword(kOptionKey, "exportTextDigits"), std::optional<DWORD>(5));
}

TEST(DownloadWizardWindows, FinishIsRefusedWithTheReasonWhileTheLoaderWouldDropTheOrders)
{
    const struct {
        const char* name;
        const char* mode;
        std::vector<int> frames;
        const char* digits;     // typed on the ASCII format page; null for direct output
        const char* box;
        const char* pageValue;  // a value the last page stores once left
    } cases[] = {
        {"no time frame", "text", {}, "5", "Please choose at least one time frame", "exportTextDigits"},
        {"eleven digits", "text", {IDC_ONE_MINUTE}, "11", "digits after the decimal point must be from 0 to 10",
         "exportTextDigits"},
        {"ticks beside minutes, direct", "direct", {IDC_ONE_TICK, IDC_ONE_MINUTE}, nullptr,
         "\"1 Tick\" cannot be sent to GlobalServer together with other time frames", "exportDirectAdd"},
    };
    const int kFinishButton = 0x3025;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteRegTree(kOptionKey);
        CTestProcess host;
        ASSERT_TRUE(host.Start("\"" + GetProgramFolder() + "zorv-download-host.exe\" " + c.mode));
        HWND sheet = FindTopWindow(host.GetPid(), "", "");
        ASSERT_NE(sheet, nullptr);
        for (int box : {IDC_ONE_DAY, IDC_ONE_MINUTE, IDC_ONE_TICK, IDC_FIVE_MINUTES}) {
            SetCheck(FindChild(sheet, box), std::find(c.frames.begin(), c.frames.end(), box) != c.frames.end());
        }
        ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        const int lastPageControl = c.digits ? IDC_DIGITS : IDC_SECONDS;
        HWND control = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (control = FindChild(sheet, lastPageControl)) != nullptr; }));
        if (c.digits) {
            SetText(control, c.digits);
        }

        CBoxWatcher boxes(host.GetPid());
        boxes.Answer(c.box, IDOK);
        boxes.Start();
        ClickButton(FindChild(sheet, kFinishButton));
        ASSERT_TRUE(boxes.WaitForBoxClosed(c.box));
        boxes.Stop();
        // A message sent now is handled after the code that showed the box has returned.
        ::SendMessageA(sheet, WM_NULL, 0, 0);
        EXPECT_TRUE(::IsWindow(sheet)) << "the wizard stays open";
        EXPECT_TRUE(host.IsRunning());
        EXPECT_EQ(ReadRegDword(kOptionKey, c.pageValue), std::nullopt) << "a refused page stores nothing";

        // Put right, it finishes.
        if (c.digits) {
            SetText(control, "4");
        }
        ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_BACK, 0);
        HWND minute = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (minute = FindChild(sheet, IDC_ONE_MINUTE)) != nullptr && ::IsWindowVisible(minute); }));
        SetCheck(FindChild(sheet, IDC_ONE_TICK), false);
        SetCheck(minute, true);
        ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        ASSERT_TRUE(WaitUntil([&] { return (control = FindChild(sheet, lastPageControl)) != nullptr && ::IsWindowVisible(control); }));
        ClickButton(FindChild(sheet, kFinishButton));
        DWORD exitCode = 0;
        ASSERT_TRUE(host.WaitForExit(kDefaultTimeoutMs, &exitCode)) << DescribeTopWindows(host.GetPid());
        EXPECT_EQ(exitCode, 1u);
        EXPECT_EQ(ReadRegDword(kOptionKey, "export1tick"), std::optional<DWORD>(0));
        if (c.digits) {
            EXPECT_EQ(ReadRegDword(kOptionKey, "exportTextDigits"), std::optional<DWORD>(4));
        }
    }
}

}  // namespace
