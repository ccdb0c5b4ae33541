// zorv.exe's printing as a user prints: Print Setup chooses a printer, File > Print prints the
// view shown on it, the preview turns the pages and prints from its button, and the shell's
// print verbs ("/p", "/pt") print a symbol set without showing a window. The printer is a test
// printer on the system's PostScript driver whose port is a file; the test reads the pages'
// text back from it and compares it with what the grid shows.
#include "framework/testing/Controls.h"
#include "framework/testing/FileText.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestPrinter.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WindowSearch.h"
#include "framework/afx/AfxRes.h"
#include "framework/afx/PreviewWnd.h"
#include "server/app/tests/EditedSampleSet.h"
#include "server/app/tests/MainWindowDriver.h"
#include "server/app/tests/PrintedText.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace gui_driver;
using namespace zorv_driver;

namespace {

const char kLongTitle[] = "Long.qvs - Quoriant RT";
// Enough stocks beside the sample's four that the symbols fill more than one page.
constexpr int kExtraStocks = 90;
// The printer combo boxes of the system's Print Setup and Print dialogs.
constexpr int kSetupPrinterCombo = 0x470;
constexpr int kPrintPrinterCombo = 0x473;

// The visible top-level windows of process `pid` other than `except`, by class and caption;
// empty when it shows none.
std::string VisibleWindows(DWORD pid, HWND except)
{
    struct Search {
        DWORD pid;
        HWND except;
        std::string found;
    } search{pid, except, {}};
    ::EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            if (window != s->except && GetWindowPid(window) == s->pid && ::IsWindowVisible(window)) {
                s->found += (s->found.empty() ? "" : "; ") + GetClassName(window) + " '" + GetCaption(window) + "'";
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits for the process to end, noting every window other than `answered` (a box the test
// has answered, which may take a moment to go) that it shows meanwhile.
bool WaitForExitUnseen(const CTestProcess& process, HWND answered, std::string& shown)
{
    return WaitUntil(
        [&] {
            const std::string now = VisibleWindows(process.GetPid(), answered);
            if (!now.empty() && shown.find(now) == std::string::npos) {
                shown += (shown.empty() ? "" : "; ") + now;
            }
            return !process.IsRunning();
        },
        kDefaultTimeoutMs, 5);  // a short poll, to see a window shown only for a moment
}

// The sample's symbols and the extra stocks "P001", "P002"... of its template after them.
bool AddStocks(CQuoriantRTDoc& document)
{
    CSymbolConfig stock;
    if (!document.GetSymbol("MSFT", stock)) {
        return false;
    }
    for (int i = 1; i <= kExtraStocks; ++i) {
        char name[16] = {};
        std::snprintf(name, sizeof name, "P%03d", i);
        CSymbolConfig added = stock;
        added.tsSymbol = name;
        added.vendorSymbol = name;
        added.contract.symbol = name;
        if (!document.AddSymbol(added)) {
            return false;
        }
    }
    return true;
}

std::string TempFolder()
{
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    return folder;
}

std::string UniqueName(const char* what)
{
    return std::string("Zorv ") + what + " " + std::to_string(::GetCurrentProcessId());
}

// A job is complete once the driver wrote its trailer.
std::vector<std::string> WaitForPrintedPages(const std::string& path)
{
    std::string job;
    WaitUntil([&] {
        job = ReadFileText(path).value_or(std::string());
        return job.find("%%EOF") != std::string::npos;
    });
    return PrintedPages(job);
}

// What the grid shows, as printed text: the header line's texts, and each row's cells.
struct SShownGrid {
    std::string header;
    std::vector<std::string> rows;
};

SShownGrid ReadShownGrid(HWND list, const std::vector<std::string>& headers)
{
    SShownGrid grid;
    for (const std::string& header : headers) {
        grid.header += header;
    }
    for (int row = 0; row < GetListViewItemCount(list); ++row) {
        std::string cells;
        for (size_t column = 0; column < headers.size(); ++column) {
            cells += GetListViewItemText(list, row, static_cast<int>(column));
        }
        grid.rows.push_back(cells);
    }
    return grid;
}

// Every page begins with the header, and the pages' rows are the grid's rows, each once and
// in order; returns the number of rows each page held.
std::vector<size_t> ExpectPrintedAsShown(const std::vector<std::string>& pages, const SShownGrid& grid)
{
    std::vector<size_t> rowsPerPage;
    size_t next = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const std::string& text = pages[page];
        EXPECT_EQ(text.compare(0, grid.header.size(), grid.header), 0) << text.substr(0, 120);
        size_t at = grid.header.size();
        size_t rows = 0;
        while (next < grid.rows.size() && text.compare(at, grid.rows[next].size(), grid.rows[next]) == 0 &&
               at < text.size()) {
            at += grid.rows[next].size();
            ++next;
            ++rows;
        }
        EXPECT_EQ(at, text.size()) << "unexpected text: " << text.substr(at, 120);
        rowsPerPage.push_back(rows);
    }
    EXPECT_EQ(next, grid.rows.size()) << "printed " << next << " of " << grid.rows.size() << " rows";
    return rowsPerPage;
}

class ZorvPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ForgetSettings());
        UseInstallFolder(InstallFolder());
        std::string error;
        ASSERT_TRUE(WriteEditedSampleSet(InstallFolder(), SamplePath(), LongPath(), AddStocks, error)) << error;
        // Two printers: the system's default, and another one, so a test sees which one the
        // program chose.
        fallback = std::make_unique<CTestPrinter>(UniqueName("Default Test"), TempFolder() + "zorv-default-test.ps");
        ASSERT_TRUE(fallback->IsReady()) << fallback->Error();
        ASSERT_TRUE(fallback->MakeDefault());
        printer = std::make_unique<CTestPrinter>(UniqueName("Print Test"), TempFolder() + "zorv-print-test.ps");
        ASSERT_TRUE(printer->IsReady()) << printer->Error();
    }

    void ForgetJobs() const
    {
        ::DeleteFileA(printer->OutputPath().c_str());
        ::DeleteFileA(fallback->OutputPath().c_str());
    }

    static std::string LongPath() { return InstallFolder() + "\\samples\\Long.qvs"; }

    HWND StartWithLongSet()
    {
        if (!SetAutoLoad(LongPath()) || !zorv.Start()) {
            ADD_FAILURE() << "zorv.exe did not start";
            return nullptr;
        }
        HWND frame = zorv.WaitForMainWindow(kLongTitle);
        if (frame == nullptr) {
            ADD_FAILURE() << "no main window with the long set; " << ShownWindows(zorv.Pid());
            return nullptr;
        }
        WaitUntil([&] { return GetListViewItemCount(FindShownList(frame)) == 4 + kExtraStocks; });
        return frame;
    }

    // What the program shows instead, for a start that went wrong: its visible windows' captions
    // and any message box's text, or that it has ended.
    static std::string ShownWindows(DWORD pid)
    {
        struct Search {
            DWORD pid;
            std::string found;
        } search{pid, std::string()};
        ::EnumWindows(
            [](HWND window, LPARAM context) -> BOOL {
                auto* search = reinterpret_cast<Search*>(context);
                if (GetWindowPid(window) == search->pid && ::IsWindowVisible(window)) {
                    search->found += "\"" + GetCaption(window) + "\" ";
                    if (IsMessageBox(window)) {
                        search->found += "(" + GetMessageBoxText(window) + ") ";
                    }
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found.empty() ? "it shows no window" : "it shows " + search.found;
    }

    // File > Print, OK in the system's dialog; the dialog's printer is returned.
    std::string PrintWithDialog(HWND frame)
    {
        PostCommand(frame, ID_FILE_PRINT);
        HWND dialog = FindTopWindow(zorv.Pid(), "#32770", "Print");
        if (dialog == nullptr) {
            ADD_FAILURE() << "no print dialog";
            return std::string();
        }
        const std::string chosen = GetText(FindChild(dialog, kPrintPrinterCombo));
        ClickButton(FindChild(dialog, IDOK));
        return chosen;
    }

    std::unique_ptr<CTestPrinter> fallback;
    std::unique_ptr<CTestPrinter> printer;
    CZorvServer zorv;
};

TEST_F(ZorvPrint, PrintSetupChoosesThePrinterAndEachViewPrintsItsRowsAsShown)
{
    HWND frame = StartWithLongSet();
    ASSERT_NE(frame, nullptr);
    // OK keeps the printer picked; Cancel after picking another leaves that choice as it was.
    for (const auto& [picked, button] : {std::pair{printer.get(), IDOK}, std::pair{fallback.get(), IDCANCEL}}) {
        PostCommand(frame, ID_FILE_PRINT_SETUP);
        HWND setup = FindTopWindow(zorv.Pid(), "#32770", "Print Setup");
        ASSERT_NE(setup, nullptr);
        ASSERT_TRUE(SelectComboText(FindChild(setup, kSetupPrinterCombo), picked->Name()));
        ClickButton(FindChild(setup, button));
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(setup); }));
    }

    struct Case {
        const char* name;
        int outlookItem;
        std::vector<std::string> headers;
        size_t minimumPages;
    };
    const Case cases[] = {
        // The symbols fill two pages; the other views fit one.
        {"symbols", 0, {"Symbol", "Last update", "Last Trade", "Last Bid", "Last Ask", "Status"}, 2},
        {"calculated symbols",
         1,
         {"Calculated symbol/index", "Last update", "Last Trade", "Total volume", "Last Bid", "Last Ask", "Status"},
         1},
        {"collection templates", 2, {"Template name"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ClickOutlookBarItem(frame, c.outlookItem));
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemText(FindShownList(frame), 0, 0) ==
                                           (c.outlookItem == 0 ? "MSFT" : c.outlookItem == 1 ? "TECH AVERAGE" : "Stock"); }));
        const SShownGrid shown = ReadShownGrid(FindShownList(frame), c.headers);
        ForgetJobs();
        // The dialog opens on the printer Print Setup chose, not the default, and the job goes there.
        EXPECT_EQ(PrintWithDialog(frame), printer->Name());
        const std::vector<std::string> pages = WaitForPrintedPages(printer->OutputPath());
        EXPECT_FALSE(ReadFileText(fallback->OutputPath()).has_value());
        ASSERT_GE(pages.size(), c.minimumPages);
        const std::vector<size_t> rows = ExpectPrintedAsShown(pages, shown);
        for (size_t page = 0; page < rows.size(); ++page) {
            EXPECT_GT(rows[page], 0u) << "page " << page + 1 << " holds no row";
        }
    }
}

TEST_F(ZorvPrint, ThePreviewTurnsThePagesAndPrintsFromItsButton)
{
    HWND frame = StartWithLongSet();
    ASSERT_NE(frame, nullptr);
    const SShownGrid shown = ReadShownGrid(FindShownList(frame),
                                           {"Symbol", "Last update", "Last Trade", "Last Bid", "Last Ask", "Status"});
    PostCommand(frame, ID_FILE_PRINT_PREVIEW);
    HWND preview = FindTopWindow(zorv.Pid(), "", "Long.qvs - Print Preview");
    ASSERT_NE(preview, nullptr);
    // The program's window waits while the preview is open.
    EXPECT_FALSE(::IsWindowEnabled(frame));
    HWND number = FindChild(preview, CPreviewWnd::kPageNumber);
    HWND next = FindChild(preview, CPreviewWnd::kNextPage);
    HWND previous = FindChild(preview, CPreviewWnd::kPrevPage);
    struct Step {
        HWND click;  // null: as it opened
        const char* page;
        bool nextEnabled;
        bool previousEnabled;
    };
    const Step steps[] = {
        {nullptr, "Page 1 of 2", true, false},
        {next, "Page 2 of 2", false, true},
        {previous, "Page 1 of 2", true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        if (step.click != nullptr) {
            ClickButton(step.click);
        }
        EXPECT_TRUE(WaitUntil([&] { return GetText(number) == step.page; })) << GetText(number);
        EXPECT_EQ(::IsWindowEnabled(next) != FALSE, step.nextEnabled);
        EXPECT_EQ(::IsWindowEnabled(previous) != FALSE, step.previousEnabled);
    }
    ClickButton(FindChild(preview, CPreviewWnd::kPrint));
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(preview); }));
    HWND dialog = FindTopWindow(zorv.Pid(), "#32770", "Print");
    ASSERT_NE(dialog, nullptr);
    // Nothing was chosen: the default printer.
    EXPECT_EQ(GetText(FindChild(dialog, kPrintPrinterCombo)), fallback->Name());
    ClickButton(FindChild(dialog, IDOK));
    const std::vector<std::string> pages = WaitForPrintedPages(fallback->OutputPath());
    EXPECT_EQ(pages.size(), 2u);
    ExpectPrintedAsShown(pages, shown);
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(frame) != FALSE; }));
}

TEST_F(ZorvPrint, TheShellsPrintVerbsPrintTheSetWithoutAWindowAndEnd)
{
    // The symbols view as it prints before collection: each symbol with "0" in Status.
    SShownGrid expected{"SymbolLast updateLast TradeLast BidLast AskStatus", {}};
    for (const char* symbol : {"MSFT", "AAPL", "IBM", "ES 202612"}) {
        expected.rows.push_back(std::string(symbol) + "0");
    }
    for (int i = 1; i <= kExtraStocks; ++i) {
        char row[16] = {};
        std::snprintf(row, sizeof row, "P%03d0", i);
        expected.rows.push_back(row);
    }
    const std::string printTo = "/pt \"" + LongPath() + "\" \"";
    struct Case {
        const char* name;
        std::string arguments;
        const CTestPrinter* target;  // null: nothing is printed
        const char* box;             // what the user is told, if anything
    };
    const Case cases[] = {
        {"print", "/p \"" + LongPath() + "\"", fallback.get(), nullptr},
        {"print to", printTo + printer->Name() + "\" \"winspool\" \"" + printer->OutputPath() + "\"", printer.get(), nullptr},
        {"print to a printer that is not there", printTo + "No Such Printer\" \"winspool\" \"LPT1:\"", nullptr,
         "The printer could not be opened. Check that the printer is installed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetJobs();
        CTestProcess run;
        ASSERT_TRUE(run.Start("\"" + std::string(ZORV_PROGRAM) + "\" " + c.arguments, InstallFolder()));
        HWND box = nullptr;
        if (c.box != nullptr) {
            box = FindMessageBox(run.GetPid());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(GetMessageBoxText(box), c.box);
            // The box is all the user sees: it waits for the answer with the program half way.
            EXPECT_EQ(VisibleWindows(run.GetPid(), box), "");
            AnswerMessageBox(box, IDOK);
        }
        std::string shown;
        ASSERT_TRUE(WaitForExitUnseen(run, box, shown)) << DescribeTopWindows(run.GetPid());
        EXPECT_EQ(shown, "") << "windows shown while printing";
        DWORD exitCode = 1;
        ASSERT_TRUE(run.WaitForExit(0, &exitCode));
        EXPECT_EQ(exitCode, 0u);
        for (const CTestPrinter* each : {printer.get(), fallback.get()}) {
            if (each != c.target) {
                EXPECT_FALSE(ReadFileText(each->OutputPath()).has_value()) << each->Name();
            }
        }
        if (c.target != nullptr) {
            const std::vector<std::string> pages = WaitForPrintedPages(c.target->OutputPath());
            EXPECT_EQ(pages.size(), 2u);
            ExpectPrintedAsShown(pages, expected);
        }
    }
}

}  // namespace
