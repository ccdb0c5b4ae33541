// zorv.exe as a user meets it: started from its install folder, driven through its menus,
// tool bars and boxes from outside, with its results read from the registry, files and grid.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/Controls.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/ProcessList.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"

#include "framework/afx/AfxRes.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace gui_driver;
using namespace zorv_driver;

namespace {

const char kTitle[] = "Untitled - Quoriant RT";

// Writes a .vsc file: a 32-bit count, then per record four archive strings (one length byte).
void WriteVsc(const std::string& path, const std::vector<std::vector<std::string>>& records, std::uint32_t count)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&count), 4);
    for (const auto& record : records) {
        for (const std::string& text : record) {
            out.put(static_cast<char>(text.size()));
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
}

// Answers the open dialog of the import with a path.
bool ChooseFile(DWORD pid, const std::string& path)
{
    HWND dialog = FindTopWindow(pid, "#32770", "Please select Quoriant RT configuration file");
    if (dialog == nullptr) {
        return false;
    }
    HWND edit = FindChild(dialog, 1148);  // the file name box
    if (edit != nullptr && GetClassName(edit) == "ComboBoxEx32") {
        edit = FindChild(edit, "Edit", "") != nullptr ? FindChild(edit, "Edit", "") : edit;
    }
    if (edit == nullptr) {
        edit = FindChild(dialog, 1152);
    }
    if (edit == nullptr || !SetText(edit, path)) {
        return false;
    }
    PostCommand(dialog, IDOK, BN_CLICKED, FindChild(dialog, IDOK));
    if (!WaitUntil([dialog] { return !::IsWindow(dialog); })) {
        ADD_FAILURE() << "the open dialog stayed with the name '" << GetText(edit) << "'";
        return false;
    }
    return true;
}

struct SStoredValue {
    DWORD type;
    DWORD size;
};

// The type and size of a value under HKEY_CURRENT_USER; nothing while it is not there.
std::optional<SStoredValue> StoredValue(const char* key, const char* name)
{
    SStoredValue value = {};
    if (::RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_ANY, &value.type, nullptr, &value.size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// Answers a box and waits until it is gone, so the next look finds the next box.
void Answer(HWND box, int button)
{
    AnswerMessageBox(box, button);
    WaitUntil([box] { return !::IsWindow(box); });
}

class ZorvProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ForgetSettings());
    }
};

TEST_F(ZorvProgram, ASecondCopyIsRefusedUnlessTheOverrideEventExists)
{
    CZorvServer first;
    ASSERT_TRUE(first.Start());
    ASSERT_NE(first.WaitForMainWindow(kTitle), nullptr);

    CZorvServer second;
    ASSERT_TRUE(second.Start());
    HWND box = FindMessageBox(second.Pid(), 30000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "You can run one copy of ZuRaveve server or Quoriant RT at the same time!");
    AnswerMessageBox(box, IDOK);
    DWORD code = 0;
    EXPECT_TRUE(second.Process().WaitForExit(kDefaultTimeoutMs, &code)) << DescribeTopWindows(second.Pid());

    // With "TALU__EVENT" present a second copy runs beside the first.
    HANDLE override = ::CreateEventA(nullptr, TRUE, FALSE, "TALU__EVENT");
    CZorvServer third;
    ASSERT_TRUE(third.Start());
    EXPECT_NE(third.WaitForMainWindow(kTitle), nullptr);
    EXPECT_EQ(FindMessageBox(third.Pid(), 500), nullptr);
    ::CloseHandle(override);
}

TEST_F(ZorvProgram, ExitAsksFirstAndTheSavePromptsCancelKeepsEverything)
{
    const std::string good = InstallFolder() + "\\good.vsc";
    WriteVsc(good, {{"IBM", "IBM-TS", "", "x"}, {"MSFT", "MSFT-TS", "", "x"}}, 2);
    CZorvServer zorv;
    ASSERT_TRUE(zorv.Start());
    HWND window = zorv.WaitForMainWindow(kTitle);
    ASSERT_NE(window, nullptr);

    // No at the question: nothing happens.
    PostCommand(window, ID_APP_EXIT);
    HWND box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "Do you want to exit?");
    Answer(box, IDNO);
    EXPECT_FALSE(zorv.Process().WaitForExit(500));

    // The import adds two symbols: the document is modified and the grid shows them.
    PostCommand(window, ID_IMPORT_VSC);
    ASSERT_TRUE(ChooseFile(zorv.Pid(), good));
    EXPECT_TRUE(WaitUntil([&] { return GetListViewItemCount(zorv.ShownList()) == 2; }));

    // Deleting one asks, and the grid loses its row.
    ASSERT_TRUE(ClickListViewItem(zorv.ShownList(), 0));
    PostCommand(window, ID_DELETE_SYMBOL);
    box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(GetMessageBoxText(box).find("Do you want to delete the symbol"), std::string::npos);
    Answer(box, IDYES);
    EXPECT_TRUE(WaitUntil([&] { return GetListViewItemCount(zorv.ShownList()) == 1; }));

    // Yes, then Cancel at the save prompt: the window stays.
    PostCommand(window, ID_APP_EXIT);
    box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    Answer(box, IDYES);
    box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_NE(GetMessageBoxText(box).find("Save changes"), std::string::npos);
    Answer(box, IDCANCEL);
    EXPECT_FALSE(zorv.Process().WaitForExit(1000));
    EXPECT_TRUE(::IsWindowVisible(window));

    // The close box asks the same; Yes and No at the save prompt end the program cleanly.
    ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "Do you want to exit?");
    Answer(box, IDYES);
    box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    Answer(box, IDNO);
    DWORD code = 1;
    EXPECT_TRUE(zorv.Process().WaitForExit(kDefaultTimeoutMs, &code)) << DescribeTopWindows(zorv.Pid());
    EXPECT_EQ(code, 0u);
}

TEST_F(ZorvProgram, ADamagedVscFileAddsNothing)
{
    const std::string damaged = InstallFolder() + "\\damaged.vsc";
    WriteVsc(damaged, {{"IBM", "IBM-TS", "", "x"}}, 100000);
    CZorvServer zorv;
    ASSERT_TRUE(zorv.Start());
    HWND window = zorv.WaitForMainWindow(kTitle);
    ASSERT_NE(window, nullptr);
    PostCommand(window, ID_IMPORT_VSC);
    ASSERT_TRUE(ChooseFile(zorv.Pid(), damaged));
    HWND box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "The file " + damaged + " is damaged!");
    AnswerMessageBox(box, IDOK);
    EXPECT_EQ(GetListViewItemCount(zorv.ShownList()), 0);
}

TEST_F(ZorvProgram, CommandsReachTheirHandlers)
{
    CZorvServer zorv;
    ASSERT_TRUE(zorv.Start());
    HWND window = zorv.WaitForMainWindow(kTitle);
    ASSERT_NE(window, nullptr);
    CBoxWatcher boxes(zorv.Pid());
    boxes.Answer("", IDOK);
    boxes.Start();

    PostCommand(window, ID_SET_SYMBOL_INFO);
    EXPECT_TRUE(boxes.WaitForBox("This type of operation is not supported by TWS version of Quoriant!"));
    PostCommand(window, ID_HELP_INDEX);
    EXPECT_TRUE(boxes.WaitForBox("Zorv.chm is missing."));
    {
        // A help file the viewer cannot read is named, not called missing.
        const std::string help = InstallFolder() + "\\Zorv.chm";
        std::ofstream(help, std::ios::binary) << "not a help file";
        PostCommand(window, ID_HELP_INDEX);
        EXPECT_TRUE(boxes.WaitForBox("Zorv.chm cannot be shown."));
        ::DeleteFileA(help.c_str());
    }
    boxes.Stop();

    // About, Find and replace, Options: their dialogs open.
    const std::vector<std::pair<UINT, std::string>> dialogs = {{ID_APP_ABOUT, "Quoriant RT 3.2 for IB"},
                                                               {ID_FIND_REPLACE, "Find and replace symbol"},
                                                               {ID_OPTIONS, "Quoriant options"}};
    for (const auto& [command, caption] : dialogs) {
        PostCommand(window, static_cast<int>(command));
        HWND dialog = FindTopWindow(zorv.Pid(), "#32770", caption);
        EXPECT_NE(dialog, nullptr) << caption;
        if (dialog != nullptr) {
            ClickButton(FindChild(dialog, IDCANCEL) != nullptr ? FindChild(dialog, IDCANCEL) : FindChild(dialog, IDOK));
            EXPECT_TRUE(WaitUntil([dialog] { return !::IsWindow(dialog); })) << caption;
        }
    }
}

// The feed opens a second after the servers start. A start of collection before that, from the
// menu, the tool bar or the outlook bar's "Start downloading", says why nothing starts instead
// of doing nothing. The command comes as a sent message, which the window handles even while
// it opens the feed, so it is handled before the feed is open.
TEST_F(ZorvProgram, StartingCollectionBeforeTheFeedOpensSaysSo)
{
    CZorvServer zorv;
    ASSERT_TRUE(zorv.Start());
    HWND window = zorv.WaitForMainWindow(kTitle);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(::SendNotifyMessageA(window, WM_COMMAND, MAKEWPARAM(ID_START_COLLECTION, 0), 0));
    HWND box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "Data feed is not initialised!");
    Answer(box, IDOK);
    box = FindMessageBox(zorv.Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "Connection to data feed failed!");
    Answer(box, IDOK);
}

// The processes of `exeName` whose parent is `parentPid`.
std::vector<DWORD> ChildProcesses(DWORD parentPid, const char* exeName)
{
    std::vector<DWORD> children;
    for (const SProcessEntry& process : FindProcesses(exeName)) {
        if (process.parentPid == parentPid) {
            children.push_back(process.pid);
        }
    }
    return children;
}

// The user's programs of the "Apps" list start with the server, each once unless its entry
// allows more than one copy.
TEST_F(ZorvProgram, TheUsersProgramsStartWithTheServer)
{
    const std::string apps = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Apps\\";
    const char notepad[] = "C:\\windows\\system32\\notepad.exe";
    struct Entry {
        const char* name;
        DWORD allowMultiplyInstances;
    };
    for (const Entry& entry : {Entry{"Notes", 0}, Entry{"Notes again", 0}, Entry{"Notes twice", 1}}) {
        ASSERT_TRUE(WriteRegString(apps + entry.name, "path", notepad));
        ASSERT_TRUE(WriteRegDword(apps + entry.name, "allowMultiplyInstances", entry.allowMultiplyInstances));
    }
    CZorvServer zorv;
    ASSERT_TRUE(zorv.Start());
    ASSERT_NE(zorv.WaitForMainWindow(kTitle), nullptr);
    std::vector<DWORD> started;
    EXPECT_TRUE(WaitUntil([&] {
        started = ChildProcesses(zorv.Pid(), "notepad.exe");
        return started.size() == 2;
    })) << started.size();
    for (DWORD pid : started) {
        if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, pid)) {
            ::TerminateProcess(process, 0);
            ::CloseHandle(process);
        }
    }
}

TEST_F(ZorvProgram, SelectFontStoresTheFontAndColour)
{
    CZorvServer zorv;
    ASSERT_TRUE(zorv.Start());
    HWND window = zorv.WaitForMainWindow(kTitle);
    ASSERT_NE(window, nullptr);
    PostCommand(window, ID_SELECT_FONT);
    HWND dialog = FindTopWindow(zorv.Pid(), "#32770", "Font");
    ASSERT_NE(dialog, nullptr);
    ClickButton(FindChild(dialog, IDOK));
    ASSERT_TRUE(WaitUntil([dialog] { return !::IsWindow(dialog); }));

    // The server writes the font and the colour as two values, one after the other, once the
    // dialog has gone: both are waited for, as the first may be there before the second.
    ASSERT_TRUE(WaitUntil([] {
        return StoredValue(kOptionsKey, "gridFont").has_value() && StoredValue(kOptionsKey, "textColor").has_value();
    }));
    const std::optional<SStoredValue> font = StoredValue(kOptionsKey, "gridFont");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(font->size, 60u);
    const std::optional<SStoredValue> color = StoredValue(kOptionsKey, "textColor");
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(color->type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(color->size, 4u);
}

TEST_F(ZorvProgram, AFaultInAHandlerLeavesACrashReportAndANonZeroExitCode)
{
    WIN32_FIND_DATAA found = {};
    const std::string pattern = InstallFolder() + "\\Exception *.txt";
    for (HANDLE find = ::FindFirstFileA(pattern.c_str(), &found); find != INVALID_HANDLE_VALUE;) {
        ::DeleteFileA((InstallFolder() + "\\" + found.cFileName).c_str());
        if (!::FindNextFileA(find, &found)) {
            ::FindClose(find);
            break;
        }
    }
    CZorvServer zorv;
    ASSERT_TRUE(zorv.Start(ZORV_FAULT_PROGRAM));
    HWND window = zorv.WaitForMainWindow(kTitle);
    ASSERT_NE(window, nullptr);
    CBoxWatcher boxes(zorv.Pid());
    boxes.Answer("", IDOK);
    boxes.Start();
    PostCommand(window, ZORV_FAULT_COMMAND);
    DWORD code = 0;
    ASSERT_TRUE(zorv.Process().WaitForExit(kDefaultTimeoutMs, &code)) << DescribeTopWindows(zorv.Pid());
    EXPECT_NE(code, 0u);
    HANDLE find = ::FindFirstFileA(pattern.c_str(), &found);
    EXPECT_NE(find, INVALID_HANDLE_VALUE);
    if (find != INVALID_HANDLE_VALUE) {
        ::FindClose(find);
    }
}

}  // namespace

// The grid's rows with `text` in the first column.
int RowsWithText(HWND list, const std::string& text)
{
    int found = 0;
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        found += GetListViewItemText(list, row, 0) == text ? 1 : 0;
    }
    return found;
}

// Starts the server and shows a view through the outlook bar's "Symbol set" folder (1 composite
// symbols, 2 templates); its main window, or null.
HWND StartWithView(CZorvServer& zorv, int item)
{
    if (!zorv.Start() || zorv.WaitForMainWindow(kTitle) == nullptr) {
        return nullptr;
    }
    HWND quotes = zorv.ShownList();
    ::PostMessageA(zorv.Window(), WM_USER + 101, 1, item);
    return WaitUntil([&] { return zorv.ShownList() != nullptr && zorv.ShownList() != quotes; }) ? zorv.Window()
                                                                                                 : nullptr;
}

TEST_F(ZorvProgram, ATemplateAddedThroughItsDialogIsListedAndSavedWithExactlyItsLinks)
{
    // The install folder is shared with the other tests: its template table goes back as it was.
    const std::string table = InstallFolder() + "\\user\\zorv.itb";
    CRestoredFile restore(table);
    CZorvServer zorv;
    HWND window = StartWithView(zorv, 2);
    ASSERT_NE(window, nullptr);
    PostCommand(window, ID_ADD_TEMPLATE);
    HWND dialog = FindTopWindow(zorv.Pid(), "#32770", "Template");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(SetText(FindChild(dialog, 1002), "ES ticks"));
    // Ask fed by "Ask" and Bid by "Bid": the sorted lists hold them at 0 and 2.
    ClickButton(FindChild(dialog, 1006));
    ClickButton(FindChild(dialog, 1007));
    ::SendMessageA(FindChild(dialog, 1022), CB_SETCURSEL, 0, 0);
    ::SendMessageA(FindChild(dialog, 1023), CB_SETCURSEL, 2, 0);
    ClickButton(FindChild(dialog, IDOK));
    ASSERT_TRUE(WaitUntil([dialog] { return !::IsWindow(dialog); }));

    EXPECT_TRUE(WaitUntil([&] { return RowsWithText(zorv.ShownList(), "ES ticks") == 1; }));
    // Its record in the table's file: two links keyed by tick kind (Bid 16384 by 1, Ask 8192
    // by 2), then the name.
    const std::string record = std::string("\x02\0\0\0" "\0\x40\0\0" "\x01\0\0\0" "\0\x20\0\0" "\x02\0\0\0", 20) +
                               "\x08" "ES ticks";
    std::string file;
    EXPECT_TRUE(WaitUntil([&] {
        std::ifstream in(InstallFolder() + "\\user\\zorv.itb", std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return file.find(record) != std::string::npos;
    })) << file.size();
    zorv.Process().Terminate();
}

TEST_F(ZorvProgram, ACompositeWhoseFormulaVerifiesIsAddedThroughTheSheet)
{
    CZorvServer zorv;
    HWND window = StartWithView(zorv, 1);
    ASSERT_NE(window, nullptr);
    CBoxWatcher boxes(zorv.Pid());
    boxes.Answer("", IDOK);
    boxes.Start();
    PostCommand(window, ID_ADD_COMPOSITE);
    HWND sheet = FindTopWindow(zorv.Pid(), "#32770", "Symbol configuration");
    ASSERT_NE(sheet, nullptr);
    HWND page = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (page = FindChild(sheet, 1114)) != nullptr; }));
    page = ::GetParent(page);
    ASSERT_TRUE(SetText(FindChild(page, 1031), "SPREAD"));
    // No symbol is loaded: a reference is refused, a formula of numbers verifies.
    ASSERT_TRUE(SetText(FindChild(page, 1114), "QQQ - 1"));
    ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_TRUE(boxes.WaitForBox("Wrong formula defined!"));
    EXPECT_TRUE(::IsWindow(sheet));
    ASSERT_TRUE(SetText(FindChild(page, 1114), "(4 - 1) * 2"));
    ::PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    ASSERT_TRUE(WaitUntil([sheet] { return !::IsWindow(sheet); }));
    boxes.Stop();
    EXPECT_TRUE(WaitUntil([&] { return RowsWithText(zorv.ShownList(), "SPREAD") == 1; }));
    zorv.Process().Terminate();
}
