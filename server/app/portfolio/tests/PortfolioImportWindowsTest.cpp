// The portfolio import as a user meets it in zorv.exe, against the data-access stand-in served
// out of process: the whole list read past the category the stand-in refuses, listed and
// imported, saved into the .qvs and read back; the filter dialog narrowing the query, refusing
// a mask with a quote, and importing everything after Cancel.
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"

#include "framework/afx/AfxRes.h"
#include "server/app/portfolio/ImportFilterRules.h"
#include "server/app/portfolio/PortfolioImport.h"
#include "server/app/portfolio/PortfolioRes.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>

#include <set>
#include <string>
#include <vector>

using namespace gui_driver;

namespace {

const char kUntitled[] = "Untitled - Quoriant RT";
const char kListCaption[] = "GlobalServer's portfolio";
const char kFilterCaption[] = "Importing filter";

std::string WindowsPath(std::string path)
{
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

std::string TestInstallFolder()
{
    return WindowsPath(ZORV_TEST_INSTALL_FOLDER);
}

// Registers the stand-in as a user's install of the platform would: its library, which
// names its local server beside it.
bool RegisterDataAccess()
{
    CTestProcess regsvr32;
    DWORD code = 1;
    return regsvr32.Start("regsvr32.exe /s \"" + WindowsPath(DATA_ACCESS_PATH) + "\"", TestInstallFolder()) &&
           regsvr32.WaitForExit(60000, &code) && code == 0;
}

// True once no stand-in server runs in this prefix: one that a test's end cut off would stay
// registered with COM, and the next test's import would reach a server that is gone.
bool NoDataAccessServer()
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return false;
    }
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = ::Process32First(snapshot, &entry); more && !found; more = ::Process32Next(snapshot, &entry)) {
        found = _stricmp(entry.szExeFile, "ordam-server.exe") == 0;
    }
    ::CloseHandle(snapshot);
    return !found;
}

std::vector<std::vector<std::string>> ListRows(HWND list)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        rows.push_back({GetListViewItemText(list, row, 0), GetListViewItemText(list, row, 1),
                        GetListViewItemText(list, row, 2)});
    }
    return rows;
}

std::set<std::string> FirstColumn(HWND list)
{
    std::set<std::string> texts;
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        texts.insert(GetListViewItemText(list, row, 0));
    }
    return texts;
}

// A box's text may be read before the box has it.
bool BoxBeginsWith(HWND box, const std::string& text)
{
    return WaitUntil([&] { return GetMessageBoxText(box).rfind(text, 0) == 0; });
}

// Answers a box and waits until it is gone, so the next look finds the next window.
void Answer(HWND box, int button)
{
    AnswerMessageBox(box, button);
    WaitUntil([box] { return !::IsWindow(box); });
}

void Close(HWND dialog, int button)
{
    PostCommand(dialog, button, BN_CLICKED, FindChild(dialog, button));
    EXPECT_TRUE(WaitUntil([dialog] { return !::IsWindow(dialog); }));
}

class PortfolioImportWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteRegTree("Software\\Kestrane Software");
        DeleteRegTree("Software\\Quoriant RT 3.0 for IB");
        zorv_driver::UseInstallFolder(TestInstallFolder());
        ASSERT_TRUE(zorv_driver::WaitForNoServer());
        ASSERT_TRUE(RegisterDataAccess());
    }
    void TearDown() override
    {
        zorv.Terminate();
        zorv.WaitForExit(10000);
        EXPECT_TRUE(WaitUntil(NoDataAccessServer, 20000));
    }

    HWND Start(const std::string& caption)
    {
        if (!zorv.Start("\"" + std::string(ZORV_PROGRAM) + "\" /nologo", TestInstallFolder())) {
            return nullptr;
        }
        HWND frame = FindTopWindow(zorv.GetPid(), "", caption, 30000);
        if (frame != nullptr) {
            WaitUntil([frame] { return ::IsWindowEnabled(zorv_driver::FindShownList(frame)) != FALSE; });
        }
        return frame;
    }

    CTestProcess zorv;
};

TEST_F(PortfolioImportWindows, TheWholeListIsListedImportedAndSavedIntoTheSet)
{
    // A copy of the sample set, which already holds IBM and ES.
    const std::string set = TestInstallFolder() + "\\portfolio-import.qvs";
    ASSERT_TRUE(::CopyFileA((TestInstallFolder() + "\\samples\\Sample.qvs").c_str(), set.c_str(), FALSE));
    ASSERT_TRUE(zorv_driver::SetAutoLoad(set));
    HWND frame = Start("portfolio-import.qvs - Quoriant RT");
    ASSERT_NE(frame, nullptr);

    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    // The stand-in refuses every query on one category: told once, and the others still run.
    HWND box = FindMessageBox(zorv.GetPid(), 60000);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(BoxBeginsWith(box, "GlobalServer could not answer 58 of 870 queries (")) << GetMessageBoxText(box);
    Answer(box, IDOK);

    HWND dialog = FindTopWindow(zorv.GetPid(), "#32770", kListCaption);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::vector<std::string>> listed = {
        {"6E", "CME", "Future"},   {"ES", "CME", "Future"},  {"CSCO", "NASDAQ", "Stock"},
        {"GE", "NYSE", "Stock"},   {"GE", "AMEX", "Stock"},  {"IBM", "NYSE", "Stock"},
        {"SPX", "CBOE", "Index"},  {"EURUSD", "FOREX", "Forex"},
    };
    EXPECT_EQ(ListRows(FindChild(dialog, IDC_PORTFOLIO_LIST)), listed);

    // Import All: IBM and ES are the sample's vendor symbols already, and the second GE is taken
    // by the first.
    Close(dialog, IDOK);
    box = FindMessageBox(zorv.GetPid());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(BoxBeginsWith(box, CPortfolioImport::kClosingMessage)) << GetMessageBoxText(box);
    Answer(box, IDOK);
    const std::set<std::string> expected = {"AAPL", "ES 202612", "IBM", "MSFT", "6E", "CSCO", "GE", "SPX", "EURUSD"};
    HWND grid = zorv_driver::FindShownList(frame);
    EXPECT_TRUE(WaitUntil([&] { return FirstColumn(grid) == expected; }));

    PostCommand(frame, ID_FILE_SAVE);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileText(set).value_or("").find("EURUSD") != std::string::npos; }));
    zorv.Terminate();
    zorv.WaitForExit(10000);
    ASSERT_TRUE(zorv_driver::WaitForNoServer());

    // Opened again, the set holds what was imported.
    frame = Start("portfolio-import.qvs - Quoriant RT");
    ASSERT_NE(frame, nullptr);
    grid = zorv_driver::FindShownList(frame);
    EXPECT_TRUE(WaitUntil([&] { return FirstColumn(grid) == expected; }));
    ::DeleteFileA(set.c_str());
}

TEST_F(PortfolioImportWindows, TheFilterNarrowsTheQueryRefusesAQuoteAndItsCancelListsEverything)
{
    ASSERT_TRUE(WriteRegDword(zorv_driver::kOptionsKey, "useImportFilter", 1));
    HWND frame = Start(kUntitled);
    ASSERT_NE(frame, nullptr);

    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    HWND filter = FindTopWindow(zorv.GetPid(), "#32770", kFilterCaption);
    ASSERT_NE(filter, nullptr);
    HWND mask = FindChild(filter, IDC_IMPORT_MASK);
    HWND category = FindChild(filter, IDC_IMPORT_CATEGORY);
    EXPECT_EQ(GetText(mask), "*");
    EXPECT_EQ(GetText(category), "All");
    const std::vector<std::string> items = GetComboItems(category);
    ASSERT_EQ(items.size(), 16u);
    EXPECT_EQ(items.front(), "Future");
    EXPECT_EQ(items.back(), "All");

    // A quote would end the mask's value and let the rest speak as the query.
    ASSERT_TRUE(SetText(mask, "G\" OR 31=\""));
    PostCommand(filter, IDOK, BN_CLICKED, FindChild(filter, IDOK));
    HWND box = FindMessageBox(zorv.GetPid());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(BoxBeginsWith(box, CImportFilterRules::kMaskRefused)) << GetMessageBoxText(box);
    Answer(box, IDOK);
    EXPECT_TRUE(::IsWindow(filter));

    ASSERT_TRUE(SetText(mask, "G"));
    ASSERT_TRUE(SelectComboText(category, "Stock"));
    Close(filter, IDOK);
    HWND dialog = FindTopWindow(zorv.GetPid(), "#32770", kListCaption);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListRows(FindChild(dialog, IDC_PORTFOLIO_LIST)),
              (std::vector<std::vector<std::string>>{{"GE", "NYSE", "Stock"}, {"GE", "AMEX", "Stock"}}));
    // Cancel imports nothing and says nothing.
    Close(dialog, IDCANCEL);
    EXPECT_EQ(FindMessageBox(zorv.GetPid(), 500), nullptr);
    EXPECT_EQ(GetListViewItemCount(zorv_driver::FindShownList(frame)), 0);

    // Cancel in the filter dialog asks for the whole list at once, withdrawn symbols and all.
    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    filter = FindTopWindow(zorv.GetPid(), "#32770", kFilterCaption);
    ASSERT_NE(filter, nullptr);
    Close(filter, IDCANCEL);
    dialog = FindTopWindow(zorv.GetPid(), "#32770", kListCaption);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FirstColumn(FindChild(dialog, IDC_PORTFOLIO_LIST)),
              (std::set<std::string>{"CSCO", "GE", "IBM", "ES", "6E", "EURUSD", "SPX", "OLDCO", "CPC1"}));
    EXPECT_EQ(GetListViewItemCount(FindChild(dialog, IDC_PORTFOLIO_LIST)), 10);
    Close(dialog, IDCANCEL);
}

}  // namespace
