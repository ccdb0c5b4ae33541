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
#include "server/app/portfolio/tests/DataAccessStandIn.h"
#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>


#include <set>
#include <string>
#include <vector>

using namespace gui_driver;

namespace {

const char kUntitled[] = "Untitled - Quoriant RT";
const char kListCaption[] = "GlobalServer's portfolio";
const char kFilterCaption[] = "Importing filter";
// An import asks the stand-in, in its own process, a query per category and letter, each a few
// calls across processes: half a minute on an idle 2-core machine, more than a minute loaded.
constexpr DWORD kImportMs = 300000;
// The stand-in's server ends a few seconds after zorv let go of its connection.
constexpr DWORD kServerEndMs = 60000;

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
        ASSERT_TRUE(zorv_driver::ForgetSettings());
        zorv_driver::UseInstallFolder(zorv_driver::InstallFolder());
        ASSERT_TRUE(data_access_stand_in::EndServer());
        ASSERT_TRUE(data_access_stand_in::Register());
    }
    void TearDown() override
    {
        zorv.reset();
        // An import lets go of its connection when it is done. A server still running holds
        // objects of a zorv ended mid-call, which it would wait for for good: it is asked to
        // end, so the next test meets COM as this one did.
        EXPECT_TRUE(WaitUntil(data_access_stand_in::NoServerRunning, kServerEndMs));
        EXPECT_TRUE(data_access_stand_in::EndServer());
    }

    HWND Start(const std::string& caption)
    {
        zorv = std::make_unique<zorv_driver::CZorvServer>();
        return zorv->Start() ? zorv->WaitForMainWindow(caption) : nullptr;
    }
    DWORD Pid() const { return zorv->Pid(); }

    std::unique_ptr<zorv_driver::CZorvServer> zorv;
};

TEST_F(PortfolioImportWindows, TheWholeListIsListedImportedAndSavedIntoTheSet)
{
    // A copy of the sample set, which already holds IBM and ES.
    const std::string set = zorv_driver::InstallFolder() + "\\portfolio-import.qvs";
    ASSERT_TRUE(::CopyFileA(zorv_driver::SamplePath().c_str(), set.c_str(), FALSE));
    ASSERT_TRUE(zorv_driver::SetAutoLoad(set));
    HWND frame = Start("portfolio-import.qvs - Quoriant RT");
    ASSERT_NE(frame, nullptr);

    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    // The stand-in refuses every query on one category: told once, and the others still run.
    HWND box = FindMessageBox(Pid(), kImportMs);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(BoxBeginsWith(box, "GlobalServer could not answer 58 of 870 queries (")) << GetMessageBoxText(box);
    Answer(box, IDOK);

    HWND dialog = FindTopWindow(Pid(), "#32770", kListCaption);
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
    box = FindMessageBox(Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(BoxBeginsWith(box, CPortfolioImport::kClosingMessage)) << GetMessageBoxText(box);
    Answer(box, IDOK);
    const std::set<std::string> expected = {"AAPL", "ES 202612", "IBM", "MSFT", "6E", "CSCO", "GE", "SPX", "EURUSD"};
    HWND grid = zorv_driver::FindShownList(frame);
    EXPECT_TRUE(WaitUntil([&] { return FirstColumn(grid) == expected; }));

    PostCommand(frame, ID_FILE_SAVE);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileText(set).value_or("").find("EURUSD") != std::string::npos; }));
    // EURUSD's exchange text comes from the exchange table's FOREX entry (an archive string).
    EXPECT_NE(ReadFileText(set).value_or("").find("\x08IDEALPRO"), std::string::npos);
    zorv.reset();
    ASSERT_TRUE(zorv_driver::WaitForNoServer());

    // Opened again, the set holds what was imported.
    frame = Start("portfolio-import.qvs - Quoriant RT");
    ASSERT_NE(frame, nullptr);
    grid = zorv_driver::FindShownList(frame);
    EXPECT_TRUE(WaitUntil([&] { return FirstColumn(grid) == expected; }));
    ::DeleteFileA(set.c_str());
}

// Without the platform's server the user is told so, and the dialog opens with no list at all:
// no columns that would promise rows.
TEST_F(PortfolioImportWindows, WithoutThePlatformTheDialogShowsNoColumns)
{
    ASSERT_TRUE(data_access_stand_in::Unregister());
    HWND frame = Start(kUntitled);
    ASSERT_NE(frame, nullptr);
    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    HWND box = FindMessageBox(Pid(), kImportMs);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(BoxBeginsWith(box, "Unable to connect to GlobalServer: ")) << GetMessageBoxText(box);
    Answer(box, IDOK);
    HWND dialog = FindTopWindow(Pid(), "#32770", kListCaption, kImportMs);
    ASSERT_NE(dialog, nullptr);
    HWND list = FindChild(dialog, IDC_PORTFOLIO_LIST);
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(GetListViewItemCount(list), 0);
    Close(dialog, IDCANCEL);
}

TEST_F(PortfolioImportWindows, TheFilterNarrowsTheQueryRefusesAQuoteAndItsCancelListsEverything)
{
    ASSERT_TRUE(WriteRegDword(zorv_driver::kOptionsKey, "useImportFilter", 1));
    HWND frame = Start(kUntitled);
    ASSERT_NE(frame, nullptr);

    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    HWND filter = FindTopWindow(Pid(), "#32770", kFilterCaption);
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
    HWND box = FindMessageBox(Pid());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(BoxBeginsWith(box, CImportFilterRules::kMaskRefused)) << GetMessageBoxText(box);
    Answer(box, IDOK);
    EXPECT_TRUE(::IsWindow(filter));

    ASSERT_TRUE(SetText(mask, "G"));
    ASSERT_TRUE(SelectComboText(category, "Stock"));
    Close(filter, IDOK);
    HWND dialog = FindTopWindow(Pid(), "#32770", kListCaption, kImportMs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ListRows(FindChild(dialog, IDC_PORTFOLIO_LIST)),
              (std::vector<std::vector<std::string>>{{"GE", "NYSE", "Stock"}, {"GE", "AMEX", "Stock"}}));
    // Cancel imports nothing and says nothing.
    Close(dialog, IDCANCEL);
    EXPECT_EQ(FindMessageBox(Pid(), 500), nullptr);
    EXPECT_EQ(GetListViewItemCount(zorv_driver::FindShownList(frame)), 0);

    // Cancel in the filter dialog asks for the whole list at once, withdrawn symbols and all.
    PostCommand(frame, ID_IMPORT_PORTFOLIO);
    filter = FindTopWindow(Pid(), "#32770", kFilterCaption);
    ASSERT_NE(filter, nullptr);
    Close(filter, IDCANCEL);
    dialog = FindTopWindow(Pid(), "#32770", kListCaption, kImportMs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FirstColumn(FindChild(dialog, IDC_PORTFOLIO_LIST)),
              (std::set<std::string>{"CSCO", "GE", "IBM", "ES", "6E", "EURUSD", "SPX", "OLDCO", "CPC1"}));
    EXPECT_EQ(GetListViewItemCount(FindChild(dialog, IDC_PORTFOLIO_LIST)), 10);
    Close(dialog, IDCANCEL);
}

}  // namespace
