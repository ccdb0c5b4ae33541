// zorv.exe's options sheet as a user meets it: the pages walked, options saved as each page is
// left, data-filter libraries added and deleted with their registry entries, a program added,
// and the direct-output interface activated through Setup.dll, which logs its calls.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/WindowSearch.h"
#include "server/app/tests/MainWindowDriver.h"
#include "server/app/tests/OptionsSheetDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_driver;
using namespace options_driver;
using namespace zorv_driver;

namespace {

// Controls of the pages and of the two dialogs they open.
enum : int {
    kDefaultCfg = 1031,
    kReconnect = 1049,
    kAutoLoad = 1050,
    kBrowse = 1051,
    kAutoConnect = 1052,
    kNotify = 1055,
    kList = 1033,
    kAdd = 1054,
    kDelete = 1074,
    kTwsHost = 1112,
    kTwsPort = 1113,
    kActivate = 1155,
    kDeactivate = 1156,
    kDialogName = 1006,
    kDialogPath = 1108,
};

const char kDllKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\DLL";
const char kAppsKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Apps";
const char kPlatformKey[] = "SOFTWARE\\Parvell";

std::vector<std::string> Column(HWND list, int column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        texts.push_back(GetListViewItemText(list, row, column));
    }
    return texts;
}

std::string ReadMachineString(const std::string& key, const char* name)
{
    char buffer[600] = {};
    DWORD size = sizeof buffer - 1;
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) {
        return "(missing)";
    }
    return buffer;
}

class ZorvOptionsSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ForgetSettings());
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kPlatformKey);
        UseInstallFolder(InstallFolder());
        char temp[MAX_PATH] = {};
        ::GetTempPathA(sizeof temp, temp);
        m_setupLog = std::string(temp) + "zorv-options-setup.log";
        ::DeleteFileA(m_setupLog.c_str());
        ::SetEnvironmentVariableA("ZORV_SETUP_LOG", m_setupLog.c_str());
    }

    void TearDown() override
    {
        if (zorv.Process().IsRunning()) {
            zorv.Process().Terminate();
            zorv.Process().WaitForExit(10000);
        }
        DeleteRegTree("Software\\Kestrane Software");
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kPlatformKey);
        ::SetEnvironmentVariableA("ZORV_SETUP_LOG", nullptr);
        ::DeleteFileA(m_setupLog.c_str());
    }

    // Starts the server, waits until its servers (and the data-filter libraries) are up, and
    // opens the options sheet.
    HWND StartAndOpenSheet()
    {
        m_frame = zorv.Start() ? zorv.WaitForMainWindow("Untitled - Quoriant RT") : nullptr;
        if (m_frame == nullptr || !WaitForServersStarted(m_frame)) {
            return nullptr;
        }
        return OpenOptionsSheet(m_frame, zorv.Pid());
    }

    void PressSheetButton(HWND sheet, int id)
    {
        ClickButton(FindChild(sheet, id));
        EXPECT_TRUE(WaitUntil([sheet] { return !::IsWindow(sheet); }));
    }

    CZorvServer zorv;
    HWND m_frame = nullptr;
    std::string m_setupLog;
};

TEST_F(ZorvOptionsSheet, ALeftPageKeepsItsOptionsEvenWhenTheSheetIsCancelled)
{
    HWND sheet = StartAndOpenSheet();
    ASSERT_NE(sheet, nullptr);
    HWND common = ShowPage(sheet, kCommonPage);
    ASSERT_NE(common, nullptr);
    // Unchecked "Load symbol set at startup:" greys out what depends on it.
    EXPECT_FALSE(IsChecked(FindChild(common, kAutoLoad)));
    EXPECT_FALSE(::IsWindowEnabled(FindChild(common, kBrowse)));
    EXPECT_FALSE(::IsWindowEnabled(FindChild(common, kAutoConnect)));
    ASSERT_TRUE(SetCheck(FindChild(common, kAutoLoad), true));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(FindChild(common, kBrowse)) != FALSE; }));
    EXPECT_TRUE(::IsWindowEnabled(FindChild(common, kAutoConnect)));
    EXPECT_TRUE(IsChecked(FindChild(common, kReconnect)));
    ASSERT_TRUE(SetCheck(FindChild(common, kNotify), true));
    ASSERT_TRUE(SetText(FindChild(common, kDefaultCfg), "C:\\sets\\mine.qvs"));

    HWND tws = ShowPage(sheet, kTwsPage);
    ASSERT_NE(tws, nullptr);
    EXPECT_EQ(ReadRegDword(kOptionsKey, "autoLoad"), 1u);
    EXPECT_EQ(ReadRegDword(kOptionsKey, "reconnectAction"), 1u);
    EXPECT_EQ(ReadRegString(kOptionsKey, "defaultCfg"), "C:\\sets\\mine.qvs");
    EXPECT_EQ(GetText(FindChild(tws, kTwsHost)), "127.0.0.1");
    EXPECT_EQ(GetText(FindChild(tws, kTwsPort)), "7496");
    ASSERT_TRUE(SetText(FindChild(tws, kTwsHost), "10.1.2.3"));
    PressSheetButton(sheet, IDCANCEL);
    // The active page is the only one Cancel skips.
    EXPECT_EQ(ReadRegString(kOptionsKey, "host"), "127.0.0.1");
    EXPECT_EQ(ReadRegDword(kOptionsKey, "autoLoad"), 1u);

    // Shown again, the page reads what was saved; OK on it saves the TWS page's values too.
    sheet = OpenOptionsSheet(m_frame, zorv.Pid());
    ASSERT_NE(sheet, nullptr);
    common = ShowPage(sheet, kCommonPage);
    ASSERT_NE(common, nullptr);
    EXPECT_TRUE(IsChecked(FindChild(common, kAutoLoad)));
    EXPECT_TRUE(IsChecked(FindChild(common, kNotify)));
    EXPECT_EQ(GetText(FindChild(common, kDefaultCfg)), "C:\\sets\\mine.qvs");
    tws = ShowPage(sheet, kTwsPage);
    ASSERT_NE(tws, nullptr);
    ASSERT_TRUE(SetText(FindChild(tws, kTwsPort), "7497"));
    PressSheetButton(sheet, IDOK);
    EXPECT_EQ(ReadRegDword(kOptionsKey, "port"), 7497u);
}

TEST_F(ZorvOptionsSheet, DataFilterLibrariesAreAddedUnderTheNextFreeNumberAndDeletedWithTheirEntries)
{
    // Entries "0" to "10", which the registry enumerates as 0, 1, 10, 2 ... 9.
    for (int i = 0; i <= 10; ++i) {
        const std::string key = std::string(kDllKey) + "\\" + std::to_string(i);
        ASSERT_TRUE(WriteRegString(key, "dllPath", "C:\\missing\\f" + std::to_string(i) + ".dll"));
        ASSERT_TRUE(WriteRegString(key, "dllName", "F" + std::to_string(i)));
    }
    HWND sheet = StartAndOpenSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kDllPage);
    ASSERT_NE(page, nullptr);
    HWND list = FindChild(page, kList);
    ASSERT_TRUE(WaitUntil([list] { return GetListViewItemCount(list) == 11; }));
    EXPECT_EQ(GetListViewItemText(list, 0, 1), "Error");

    CBoxWatcher boxes(zorv.Pid());
    boxes.Answer("DLL already exists!", IDOK);
    boxes.Start();
    const std::string pass = InstallFolder() + "\\PassFilter.dll";
    struct Case {
        const char* name;
        std::string path;
        int rows;
    };
    const Case cases[] = {
        {"Pass", pass, 12},
        {"Pass again", pass, 12},  // the path is listed already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickButton(FindChild(page, kAdd));
        HWND dialog = FindTopWindow(zorv.Pid(), "#32770", "Data filter DLL");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(SetText(FindChild(dialog, kDialogName), c.name));
        ASSERT_TRUE(SetText(FindChild(dialog, kDialogPath), c.path));
        ClickButton(FindChild(dialog, IDOK));
        ASSERT_TRUE(WaitUntil([dialog] { return !::IsWindow(dialog); }));
        EXPECT_TRUE(WaitUntil([&] { return GetListViewItemCount(list) == c.rows; }));
    }
    EXPECT_TRUE(boxes.WaitForBox("DLL already exists!"));
    EXPECT_EQ(GetListViewItemText(list, 11, 0), pass);
    EXPECT_EQ(GetListViewItemText(list, 11, 1), "OK");
    const std::string added = std::string(kDllKey) + "\\11";
    EXPECT_EQ(ReadRegString(added, "dllPath"), pass);
    EXPECT_EQ(ReadRegString(added, "dllName"), "Pass");
    EXPECT_EQ(ReadRegString(std::string(kDllKey) + "\\10", "dllPath"), "C:\\missing\\f10.dll");

    // Two selected rows go, with their entries, without a question.
    ASSERT_TRUE(SelectListRows(list, {0, 11}));
    ClickButton(FindChild(page, kDelete));
    EXPECT_TRUE(WaitUntil([list] { return GetListViewItemCount(list) == 10; }));
    const std::vector<std::string> paths = Column(list, 0);
    EXPECT_EQ(paths.front(), "C:\\missing\\f1.dll");
    EXPECT_EQ(paths.back(), "C:\\missing\\f9.dll");
    EXPECT_FALSE(ReadRegString(std::string(kDllKey) + "\\0", "dllPath").has_value());
    EXPECT_FALSE(ReadRegString(added, "dllPath").has_value());
    EXPECT_TRUE(ReadRegString(std::string(kDllKey) + "\\1", "dllPath").has_value());
    PressSheetButton(sheet, IDOK);
    boxes.Stop();
    EXPECT_EQ(boxes.GetSeen().size(), 1u);
}

TEST_F(ZorvOptionsSheet, AProgramIsAddedOnceWhateverTheCaseOfItsNameAndEditedByDoubleClick)
{
    HWND sheet = StartAndOpenSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kProgramsPage);
    ASSERT_NE(page, nullptr);
    HWND list = FindChild(page, kList);
    CBoxWatcher boxes(zorv.Pid());
    boxes.Answer("already in the list", IDOK);
    boxes.Start();
    for (const char* name : {"Charts", "CHARTS"}) {
        SCOPED_TRACE(name);
        ClickButton(FindChild(page, kAdd));
        HWND dialog = FindTopWindow(zorv.Pid(), "#32770", "External application");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(SetText(FindChild(dialog, kDialogName), name));
        ASSERT_TRUE(SetText(FindChild(dialog, kDialogPath), "C:\\Tools\\charts.exe"));
        ClickButton(FindChild(dialog, IDOK));
        ASSERT_TRUE(WaitUntil([dialog] { return !::IsWindow(dialog); }));
    }
    EXPECT_TRUE(boxes.WaitForBox("A program named CHARTS is already in the list."));
    EXPECT_TRUE(WaitUntil([list] { return GetListViewItemCount(list) == 1; }));
    EXPECT_EQ(GetListViewItemText(list, 0, 0), "Charts");
    EXPECT_EQ(GetListViewItemText(list, 0, 1), "charts.exe");

    // A double click edits the program; its name, which names its key, cannot change.
    ASSERT_TRUE(ClickListViewItem(list, 0, true));
    HWND dialog = FindTopWindow(zorv.Pid(), "#32770", "External application");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetText(FindChild(dialog, kDialogName)), "Charts");
    EXPECT_FALSE(::IsWindowEnabled(FindChild(dialog, kDialogName)));
    EXPECT_EQ(GetText(FindChild(dialog, kDialogPath)), "C:\\Tools\\charts.exe");
    ASSERT_TRUE(SetText(FindChild(dialog, kDialogPath), "D:\\Charts\\charts2.exe"));
    ClickButton(FindChild(dialog, IDOK));
    ASSERT_TRUE(WaitUntil([dialog] { return !::IsWindow(dialog); }));
    EXPECT_TRUE(WaitUntil([list] { return GetListViewItemText(list, 0, 1) == "charts2.exe"; }));
    PressSheetButton(sheet, IDOK);
    boxes.Stop();
    // The program wrote its values as the sheet went.
    const std::string key = std::string(kAppsKey) + "\\Charts";
    EXPECT_TRUE(WaitUntil([&] { return ReadRegString(key, "path") == "D:\\Charts\\charts2.exe"; }));
    EXPECT_EQ(ReadRegDword(key, "pause"), 1000u);
}

TEST_F(ZorvOptionsSheet, ActivateCallsTheSetupLibraryOnlyAfterOk)
{
    HWND sheet = StartAndOpenSheet();
    ASSERT_NE(sheet, nullptr);
    HWND page = ShowPage(sheet, kTwsPage);
    ASSERT_NE(page, nullptr);
    const std::string programFiles = ReadMachineString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    ASSERT_NE(programFiles, "(missing)");
    const std::string sdk = programFiles + "\\Parvell\\Lomberg SDK\\";

    for (int answer : {IDCANCEL, IDOK}) {
        ClickButton(FindChild(page, kActivate));
        HWND box = FindMessageBox(zorv.Pid());
        ASSERT_NE(box, nullptr);
        EXPECT_NE(GetMessageBoxText(box).find("GlobalServer"), std::string::npos);
        AnswerMessageBox(box, answer);
        ASSERT_TRUE(WaitUntil([box] { return !::IsWindow(box); }));
        if (answer == IDCANCEL) {
            // Nothing written, nothing called.
            EXPECT_EQ(ReadMachineString("SOFTWARE\\Parvell\\LombergLite", "Template File"), "(missing)");
            EXPECT_FALSE(ReadFileText(m_setupLog).has_value());
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return ReadFileText(m_setupLog) == "InstallLom " + sdk + "\r\n"; }));
    EXPECT_EQ(ReadMachineString("SOFTWARE\\Parvell\\LombergLite", "Template File"), sdk + "Template.tgs");

    ClickButton(FindChild(page, kDeactivate));
    EXPECT_TRUE(
        WaitUntil([&] { return ReadFileText(m_setupLog) == "InstallLom " + sdk + "\r\nUnInstallLom\r\n"; }));
    // Success is not announced.
    EXPECT_EQ(FindMessageBox(zorv.Pid(), 500), nullptr);
    PressSheetButton(sheet, IDCANCEL);
}

}  // namespace
