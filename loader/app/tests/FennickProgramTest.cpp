// fnk.exe as the server meets it: the test plays the server (it waits for the loader's event,
// reads the window handle from the mapping "Fennick" and hands over the orders by WM_COPYDATA)
// and TWS (our simulator, in this process); the loader's work shows in its status list and in
// the text files of the export folder.
#include "framework/testing/BoxWatcher.h"
#include "framework/testing/FileText.h"
#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "loader/app/tests/HistoryArrivals.h"
#include "loader/app/tests/ServerStandIn.h"
#include "loader/records/OrderAnswer.h"
#include "loader/records/OrderCap.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace gui_driver;
using namespace fnk_test;

namespace {

constexpr DWORD kDownloadTimeoutMs = 180000;

std::string WindowsPath(std::string path)
{
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return "Z:" + path;
}

std::string FixturePath(const std::string& name) { return WindowsPath(LOADER_APP_FIXTURES) + "\\" + name; }

// "" when equal, else the first line that differs, so a failure stays readable.
std::string FirstDifference(const std::string& actual, const std::string& expected)
{
    std::size_t line = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < actual.size() || i < expected.size(); ++i) {
        const bool same = i < actual.size() && i < expected.size() && actual[i] == expected[i];
        if (!same) {
            auto lineAt = [start](const std::string& text) {
                return start >= text.size() ? std::string("(end)") : text.substr(start, text.find('\n', start) - start);
            };
            return "line " + std::to_string(line) + ": got \"" + lineAt(actual) + "\", want \"" + lineAt(expected) + "\"";
        }
        if (actual[i] == '\n') {
            ++line;
            start = i + 1;
        }
    }
    return std::string();
}

class FennickProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeTestFolder("fnk-test");
        ASSERT_FALSE(m_folder.empty());
        ASSERT_TRUE(NoEarlierLoader());
        ASSERT_TRUE(m_simulator.Start(0));
        ASSERT_TRUE(WriteLoaderOptions(m_simulator.GetPort(), m_folder));
    }

    void TearDown() override
    {
        m_loader.Terminate();
        m_loader.WaitForExit(kDefaultTimeoutMs);
        m_simulator.Stop();
        ::SetEnvironmentVariableA(kPacingScaleVariable, nullptr);
        if (!m_wineAppKey.empty()) {
            DeleteRegTree(m_wineAppKey);
        }
        DeleteRegTree(kProductKey);
        RemoveFolder(m_folder);
    }

    // Starts the loader and finds its window as the server does.
    void StartLoader()
    {
        ASSERT_TRUE(m_loader.Start("\"" + GetProgramFolder() + "fnk.exe\"", GetProgramFolder()));
        ASSERT_TRUE(WaitForLoaderReady(m_loader));
        m_window = ReadLoaderWindow();
        ASSERT_NE(m_window, nullptr);
        ASSERT_TRUE(::IsWindow(m_window));
        EXPECT_EQ(GetWindowPid(m_window), m_loader.GetPid());
        EXPECT_EQ(GetCaption(m_window), "Fennick");
    }

    CTwsSimulator m_simulator;
    CTestProcess m_loader;
    std::string m_folder;
    HWND m_window = nullptr;
    std::string m_wineAppKey;
};

TEST_F(FennickProgramTest, DownloadsOneOrderPerTypeIntoTextFiles)
{
    ASSERT_NO_FATAL_FAILURE(StartLoader());
    const std::vector<SIBLoad> orders = {
        Order("FNKT", SIBLoad::kTicks, COleDateTime(2024, 1, 9, 14, 30, 0), COleDateTime(2024, 1, 9, 15, 0, 0)),
        Order("FNKA", SIBLoad::kOneMinute, COleDateTime(2024, 1, 9, 20, 0, 0), COleDateTime(2024, 1, 10, 0, 0, 0)),
        Order("FNKB", SIBLoad::kFiveMinutes, COleDateTime(2024, 1, 9, 12, 0, 0), COleDateTime(2024, 1, 10, 0, 0, 0)),
        Order("FNKD", SIBLoad::kDaily, COleDateTime(2024, 1, 1, 0, 0, 0), COleDateTime(2024, 1, 12, 0, 0, 0)),
    };
    ASSERT_TRUE(SendCopyData(m_window, 1));
    for (const SIBLoad& order : orders) {
        const auto bytes = order.ToBytes();
        ASSERT_TRUE(SendCopyData(m_window, 2, bytes.data(), static_cast<DWORD>(bytes.size())));
    }
    // A block of the wrong size is no order: it is dropped with a line, and the rest goes on.
    const auto good = orders.front().ToBytes();
    ASSERT_TRUE(SendCopyData(m_window, 2, good.data(), static_cast<DWORD>(good.size() - 1)));
    ASSERT_TRUE(SendCopyData(m_window, 2, nullptr, 0));
    ASSERT_TRUE(SendCopyData(m_window, 7, good.data(), static_cast<DWORD>(good.size())));  // unknown code
    ASSERT_TRUE(SendCopyData(m_window, 3));
    ASSERT_TRUE(SendCopyData(m_window, 0));
    ASSERT_TRUE(SendCopyData(m_window, 0));  // more detaches than attaches change nothing

    EXPECT_TRUE(WaitUntil([&] { return HasStatusLine(m_window, "Order dropped"); }));
    // The grid shows a row per request while they run: symbol, resolution, and the stages.
    HWND grid = FindChild(m_window, "SysListView32", "");
    ASSERT_NE(grid, nullptr);
    std::set<std::string> rowsSeen;
    std::set<std::string> stagesSeen;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (int row = 0, rows = GetListViewItemCount(grid); row < rows; ++row) {
                rowsSeen.insert(GetListViewItemText(grid, row, 0) + "/" + GetListViewItemText(grid, row, 1));
                stagesSeen.insert(GetListViewItemText(grid, row, 2) + "/" + GetListViewItemText(grid, row, 4));
            }
            for (const char* symbol : {"FNKT ", "FNKA ", "FNKB ", "FNKD "}) {
                if (FilesStartingWith(m_folder, symbol).empty()) {
                    return false;
                }
            }
            return HasStatusLine(m_window, "Disconnected");
        },
        kDownloadTimeoutMs, 200))
        << "status lines:\n" << [&] {
               std::string all;
               for (const std::string& line : StatusLines(m_window)) {
                   all += line + "\n";
               }
               return all;
           }();

    // Rows move as requests get new keys, so a row read cell by cell may mix two: look for each.
    for (const char* row : {"FNKT/Tick", "FNKA/1 Minute", "FNKB/5 Minutes", "FNKD/1 Day"}) {
        EXPECT_EQ(rowsSeen.count(row), 1u) << row;
    }
    // A finished request waits as "Prepared" until the batch ends; none is given up.
    EXPECT_EQ(stagesSeen.count("OK/Prepared"), 1u);
    EXPECT_EQ(stagesSeen.count("No data/No data"), 0u);
    EXPECT_EQ(GetListViewItemCount(grid), 0);  // exported requests leave the grid

    const struct {
        const char* symbol;
        const char* fixture;
    } expected[] = {
        {"FNKT", "ticks.txt"}, {"FNKA", "one-minute.txt"}, {"FNKB", "five-minutes.txt"}, {"FNKD", "daily.txt"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.symbol);
        const std::optional<std::string> exported = ExportedText(m_folder, e.symbol);
        ASSERT_TRUE(exported.has_value()) << "one file for " << e.symbol;
        const std::string text = *exported;
        const auto fixture = ReadFileText(FixturePath(e.fixture));
        ASSERT_TRUE(fixture.has_value()) << FixturePath(e.fixture);
        EXPECT_EQ(FirstDifference(text, *fixture), "");
        // FNK_WRITE_FIXTURES=1 writes what the loader made as the new fixture, to review by hand.
        if (text != *fixture && std::getenv("FNK_WRITE_FIXTURES") != nullptr) {
            HANDLE file = ::CreateFileA(FixturePath(e.fixture).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD written = 0;
            ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            ::CloseHandle(file);
        }
    }
    // Exactly the four good orders reached the broker, each first as a contract-details request.
    int details = 0;
    for (const SimRequest& request : m_simulator.GetLog().GetAll()) {
        details += request.name == "REQ_CONTRACT_DATA" ? 1 : 0;
    }
    EXPECT_EQ(details, 4);
    EXPECT_TRUE(m_loader.IsRunning());  // the loader stays until the user ends it
}

TEST_F(FennickProgramTest, TheGridFollowsTheRequestInProgressAndTheWheelScrollsItWhereverTheFocusIs)
{
    const struct {
        const char* what;
        bool twsAnswers;  // else contract details never come, so nothing but the wheel moves the rows
    } cases[] = {{"following", true}, {"wheel", false}};
    for (const auto& c : cases) {
        CSimScript silent;
        std::string error;
        ASSERT_TRUE(CSimScript::Parse("on contract\n", silent, error)) << error;
        CTwsSimulator tws(176, c.twsAnswers ? CSimScript() : silent);
        ASSERT_TRUE(tws.Start(0));
        ASSERT_TRUE(WriteLoaderOptions(tws.GetPort(), m_folder));
        ASSERT_NO_FATAL_FAILURE(StartLoader());
        ASSERT_TRUE(SendCopyData(m_window, 1));
        for (const char* symbol : {"FNKA", "FNKB", "FNKC", "FNKD", "FNKE", "FNKF"}) {
            const auto bytes = Order(symbol, SIBLoad::kAllTypes, COleDateTime(2024, 1, 9, 23, 30, 0),
                                     COleDateTime(2024, 1, 10, 0, 0, 0)).ToBytes();
            ASSERT_TRUE(SendCopyData(m_window, 2, bytes.data(), static_cast<DWORD>(bytes.size())));
        }
        ASSERT_TRUE(SendCopyData(m_window, 3));
        ASSERT_TRUE(SendCopyData(m_window, 0));
        HWND grid = FindChild(m_window, "SysListView32", "");
        ASSERT_NE(grid, nullptr);
        const int perPage = static_cast<int>(::SendMessageA(grid, LVM_GETCOUNTPERPAGE, 0, 0));
        ASSERT_TRUE(WaitUntil([&] { return GetListViewItemCount(grid) == 24; })) << c.what;
        ASSERT_LT(perPage, 24) << "the grid must hold more rows than it shows";
        auto top = [&] { return static_cast<int>(::SendMessageA(grid, LVM_GETTOPINDEX, 0, 0)); };
        if (c.twsAnswers) {
            // A chunk sent moves its request to the last row, which the grid then shows.
            ASSERT_TRUE(WaitUntil([&] { return HasStatusLine(m_window, "Requesting data for"); }, kDownloadTimeoutMs));
            EXPECT_TRUE(WaitUntil([&] { return top() + perPage >= GetListViewItemCount(grid); })) << top();
        } else {
            // The wheel turned over the grid goes, as the system sends it, to the focus.
            GUITHREADINFO thread = {};
            thread.cbSize = sizeof thread;
            ASSERT_TRUE(::GetGUIThreadInfo(::GetWindowThreadProcessId(m_window, nullptr), &thread));
            ASSERT_NE(thread.hwndFocus, nullptr);
            ASSERT_NE(thread.hwndFocus, grid) << "the focus must be elsewhere";
            RECT cell = {};
            ASSERT_TRUE(GetListViewItemRect(grid, 0, &cell));
            POINT at = {cell.left + 20, cell.top + 4};
            ::ClientToScreen(grid, &at);
            ::PostMessageA(thread.hwndFocus, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
            EXPECT_TRUE(WaitUntil([&] { return top() > 0; }));
        }
        m_loader.Terminate();
        m_loader.WaitForExit(kDefaultTimeoutMs);
        ASSERT_TRUE(WaitUntil([] { return !EventExists("FENNICK_APP__EVENT"); }));
    }
}

// Only the test build's loader takes a shortened pacing: the shipped one, started with the
// variable that shortens the other's in its environment, still leaves the broker's five seconds
// between two history requests.
TEST_F(FennickProgramTest, TheShippedLoaderKeepsTheBrokersPacingWhateverItsEnvironmentSays)
{
    auto arrivals = std::make_shared<CHistoryArrivals>();
    CHistoryArrivals::Listen(m_simulator.GetLog(), arrivals);
    ASSERT_TRUE(::SetEnvironmentVariableA(kPacingScaleVariable, "0.0001"));
    ASSERT_NO_FATAL_FAILURE(StartLoader());
    ASSERT_TRUE(SendCopyData(m_window, 1));
    for (const char* symbol : {"FNKP", "FNKQ"}) {
        const SIBLoad order =
            Order(symbol, SIBLoad::kOneMinute, COleDateTime(2024, 1, 9, 14, 30, 0), COleDateTime(2024, 1, 9, 15, 0, 0));
        ASSERT_EQ(SendOrder(m_window, order), OrderAnswer::kTaken) << symbol;
    }
    ASSERT_TRUE(SendCopyData(m_window, 3));
    ASSERT_TRUE(WaitUntil([&] { return arrivals->Get().size() >= 2; }, kDownloadTimeoutMs)) << StatusText(m_window);
    // The loader sends the second request no sooner than five seconds after the first; the
    // first one's way to the simulator may take some of that. Shortened, they come milliseconds
    // apart.
    const std::vector<double> at = arrivals->Get();
    EXPECT_GE(at[1] - at[0], 4000.0) << "history requests " << (at[1] - at[0]) << " ms apart";
}

TEST_F(FennickProgramTest, ASecondLoaderEndsAtOnceWithoutAWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartLoader());
    CTestProcess second;
    ASSERT_TRUE(second.Start("\"" + GetProgramFolder() + "fnk.exe\"", GetProgramFolder()));
    DWORD exitCode = 99;
    ASSERT_TRUE(second.WaitForExit(kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(ReadLoaderWindow(), m_window);  // the first loader's handle stays published
    EXPECT_TRUE(m_loader.IsRunning());
}

TEST_F(FennickProgramTest, ExitAsksOverTheWindowAndCancelKeepsTheLoaderRunning)
{
    ASSERT_NO_FATAL_FAILURE(StartLoader());
    ::PostMessageA(m_window, WM_CLOSE, 0, 0);
    HWND box = FindMessageBox(m_loader.GetPid());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetMessageBoxText(box), "Do you want to exit from Fennick?");
    // The question opens centred over the loader's window, as a dialog of it does.
    const auto centre = [](HWND window) {
        RECT rect = {};
        ::GetWindowRect(window, &rect);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    const POINT boxCentre = centre(box);
    const POINT windowCentre = centre(m_window);
    EXPECT_LE(std::abs(boxCentre.x - windowCentre.x), 1) << boxCentre.x << " against " << windowCentre.x;
    EXPECT_LE(std::abs(boxCentre.y - windowCentre.y), 1) << boxCentre.y << " against " << windowCentre.y;
    AnswerMessageBox(box, IDCANCEL);
    ASSERT_TRUE(WaitUntil([box] { return !::IsWindow(box); }));
    EXPECT_FALSE(m_loader.WaitForExit(1000));

    CBoxWatcher confirm(m_loader.GetPid());
    confirm.Answer("Do you want to exit from Fennick?", IDOK);
    confirm.Start();
    ::PostMessageA(m_window, WM_COMMAND, IDOK, 0);
    DWORD exitCode = 99;
    ASSERT_TRUE(m_loader.WaitForExit(kDefaultTimeoutMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(EventExists("FENNICK_APP__EVENT"));
}

TEST_F(FennickProgramTest, TheStatusLogIsSavedAndTheUserToldWhenNoMailProgramIsThere)
{
    // Wine's per-program setting that MAPI32.DLL is not there: the loader finds no mail program.
    // Wine reads it as the library loads, so it stays until the test ends.
    m_wineAppKey = "Software\\Wine\\AppDefaults\\fnk.exe";
    ASSERT_TRUE(WriteRegString(m_wineAppKey + "\\DllOverrides", "mapi32", ""));
    ASSERT_NO_FATAL_FAILURE(StartLoader());
    const char shortBlock[10] = {};
    ASSERT_TRUE(SendCopyData(m_window, 2, shortBlock, sizeof shortBlock));
    ASSERT_TRUE(WaitUntil([&] { return HasStatusLine(m_window, "Order dropped"); }));

    CBoxWatcher boxes(m_loader.GetPid());
    boxes.Answer("No mail program", IDOK);
    boxes.Start();
    ::ShowWindow(m_window, SW_HIDE);  // as in the tray: sending the log shows the window first
    ::PostMessageA(m_window, WM_COMMAND, 32772, 0);
    ASSERT_TRUE(boxes.WaitForBox("No mail program"));
    EXPECT_TRUE(::IsWindowVisible(m_window));

    const auto names = FilesStartingWith(m_folder, "Status log ");
    ASSERT_EQ(names.size(), 1u);
    const std::string text = ReadFileText(m_folder + names.front()).value_or("");
    const std::vector<std::string> lines = StatusLines(m_window);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(text.rfind(lines.front() + "\r\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("Order dropped"), std::string::npos);
    EXPECT_TRUE(boxes.HasSeen(names.front())) << "the box names the saved file";
}

// The server learns from each order's answer whether the loader took it: orders past what the
// loader holds (one request per data type, counted as the server counts), a symbol too long for
// its text file's name and a bad order are refused, each with its answer and a status line.
TEST_F(FennickProgramTest, EachOrderIsAnsweredAndThosePastTheCapAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartLoader());
    ASSERT_TRUE(SendCopyData(m_window, 1));
    const COleDateTime first(2024, 1, 9, 14, 30, 0);
    const COleDateTime last(2024, 1, 9, 15, 0, 0);
    // Not started: the batch waits whole, as a first batch does while the loader serves it.
    for (std::size_t i = 0; i < COrderCap::kMaxRequests / 4; ++i) {
        const SIBLoad order = Order(("FULL" + std::to_string(i)).c_str(), SIBLoad::kAllTypes, first, last);
        ASSERT_EQ(SendOrder(m_window, order), OrderAnswer::kTaken) << i;
    }
    SIBLoad negative = Order("NEG", SIBLoad::kDaily, first, last);
    negative.m_dividePrices = 1;
    negative.m_divisor = -4.0;
    const std::string longName(254, 'L');
    const auto good = Order("SHORT", SIBLoad::kDaily, first, last).ToBytes();
    EXPECT_EQ(SendOrder(m_window, Order("LATE0", SIBLoad::kDaily, first, last)), OrderAnswer::kRefusedFull);
    EXPECT_EQ(SendOrder(m_window, Order(longName.c_str(), SIBLoad::kDaily, first, last)), OrderAnswer::kRefusedLongName);
    EXPECT_EQ(SendOrder(m_window, negative), OrderAnswer::kRefusedUnreadable);
    EXPECT_EQ(SendOrderBlock(m_window, good.data(), static_cast<DWORD>(good.size() - 1)), OrderAnswer::kRefusedUnreadable);
    ASSERT_TRUE(SendCopyData(m_window, 0));

    EXPECT_TRUE(HasStatusLine(m_window, "Too many orders waiting: order for LATE0 dropped"));
    EXPECT_TRUE(HasStatusLine(m_window, "Order dropped: the symbol name \"LLLL"));
    EXPECT_TRUE(HasStatusLine(m_window, "Order dropped: a price factor is 0 or below"));
    EXPECT_TRUE(HasStatusLine(m_window, "Order dropped: the order has 1553 bytes, not 1554"));
}

}  // namespace
