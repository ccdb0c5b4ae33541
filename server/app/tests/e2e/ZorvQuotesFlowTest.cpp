// Quotes end to end with real processes, as a user runs them: the TWS simulator plays the
// broker's workstation, zorv.exe opens a symbol set and starts collecting by itself, and the
// charting client on port 2189 receives the quotes and trades zorv serves.
#include "server/app/tests/e2e/FilteredSymbolSet.h"
#include "server/app/tests/e2e/QuotesFlowRun.h"

#include "framework/testing/ListView.h"
#include "framework/testing/MessageBoxes.h"
#include "framework/testing/Registry.h"
#include "framework/testing/WaitUntil.h"

#include "server/app/res/resource.h"
#include "server/app/tests/MainWindowDriver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace zorv_e2e;

namespace {

const std::vector<std::string> kStocks = {"MSFT", "AAPL", "IBM"};
// What the sample set has zorv subscribe: its stocks and its future; the calculated symbol is
// computed here and never asked of the workstation.
const std::multiset<std::string> kSampleSubscriptions = {"MSFT", "AAPL", "IBM", "ES"};
const char kComposite[] = "TECH AVERAGE";

std::string SamplePath()
{
    return InstallFolder() + "\\samples\\Sample.qvs";
}

// The pixels of a list view's row across its width as they are on the screen, where the user
// sees them.
std::vector<std::uint32_t> RowPixels(HWND list, int row)
{
    RECT rect = {};
    RECT client = {};
    if (!gui_driver::GetListViewItemRect(list, row, &rect) || !::GetClientRect(list, &client)) {
        return {};
    }
    // Every column of the row, not only the first one's label.
    rect.left = client.left;
    rect.right = client.right;
    ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (pixels.empty() || ::GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info,
                                      DIB_RGB_COLORS) != height) {
        pixels.clear();
    }
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// The row of `name` in the first column; -1 when the list has none.
int FindRow(HWND list, const std::string& name)
{
    const int count = gui_driver::GetListViewItemCount(list);
    for (int row = 0; row < count; ++row) {
        if (gui_driver::GetListViewItemText(list, row) == name) {
            return row;
        }
    }
    return -1;
}

std::multiset<std::string> AsSet(const std::vector<std::string>& items)
{
    return std::multiset<std::string>(items.begin(), items.end());
}

// The sample set collecting, shared by the checks that only watch it; started by the first
// check that needs it, and again after a check ended it.
class ZorvCollectingSampleSet : public ::testing::Test {
protected:
    static void TearDownTestSuite()
    {
        s_collecting = false;
        s_run.reset();
    }

    void SetUp() override
    {
        if (s_collecting && s_run->Zorv().IsRunning()) {
            return;
        }
        s_collecting = false;
        s_run.reset();
        s_run = std::make_unique<CQuotesFlowRun>();
        ASSERT_EQ(s_run->StartSimulator(), "") << s_run->Report();
        ASSERT_EQ(s_run->StartZorv(SamplePath()), "");
        // XYZ is in no symbol set: nothing of it may come.
        std::vector<std::string> asked = kStocks;
        asked.push_back(kComposite);
        asked.push_back("XYZ");
        ASSERT_TRUE(s_run->StartChart(asked)) << s_run->Report();
        ASSERT_TRUE(s_run->WaitForQuotesAndTrades(kStocks)) << s_run->Report();
        s_collecting = true;
    }

    CQuotesFlowRun& Run() { return *s_run; }

    static std::unique_ptr<CQuotesFlowRun> s_run;
    // Set once the quotes flow; a start that failed half-way is not reused.
    static bool s_collecting;
};

std::unique_ptr<CQuotesFlowRun> ZorvCollectingSampleSet::s_run;
bool ZorvCollectingSampleSet::s_collecting = false;

TEST_F(ZorvCollectingSampleSet, QuotesAndTradesComeForTheCollectedSymbolsOnly)
{
    // Each symbol of the set is subscribed once, on the one connection, and nothing else.
    EXPECT_EQ(AsSet(Run().Subscribed(1)), kSampleSubscriptions) << Run().Report();
    EXPECT_TRUE(Run().ChartLines({"XYZ"}).empty()) << Run().Report();
    for (const SChartLine& line : Run().ChartLines(kStocks)) {
        EXPECT_TRUE(line.Value("bid") || line.Value("ask") || line.Value("trade")) << line.text;
    }
}

TEST_F(ZorvCollectingSampleSet, TheCalculatedSymbolIsTheAverageOfItsComponentsAsTheClientSawThem)
{
    ASSERT_TRUE(Run().WaitForQuotesAndTrades({kComposite})) << Run().Report();
    std::vector<std::string> all = kStocks;
    all.push_back(kComposite);
    // Zorv publishes a component's quote before the composite computed from it, on the one
    // channel: each composite price is the average of the latest prices of its components
    // that came before it.
    std::map<std::string, std::map<std::string, double>> latest;
    int compared = 0;
    for (const SChartLine& line : Run().ChartLines(all)) {
        for (const char* price : {"bid", "ask", "trade"}) {
            const std::optional<double> value = line.Value(price);
            if (!value) {
                continue;
            }
            if (line.symbol != kComposite) {
                latest[price][line.symbol] = *value;
                continue;
            }
            if (latest[price].size() != kStocks.size()) {
                continue;
            }
            double sum = 0;
            for (const auto& component : latest[price]) {
                sum += component.second;
            }
            EXPECT_NEAR(*value, sum / 3, 0.011) << price << " in " << line.text;
            ++compared;
        }
    }
    EXPECT_GT(compared, 0) << Run().Report();
}

// The user who opens the window while collecting and picks "Calculated symbols/indicators" sees
// the calculated symbol's prices move as its components' quotes come, as on the symbols view.
TEST_F(ZorvCollectingSampleSet, TheCalculatedSymbolsViewShowsThePricesAsTheyChange)
{
    ASSERT_TRUE(Run().RunZorvCommand(ID_SHOW_WINDOW));
    const HWND frame = Run().FindFrame();
    ASSERT_TRUE(gui_driver::WaitUntil([frame] { return ::IsWindowVisible(frame) != FALSE; }));
    ASSERT_TRUE(zorv_driver::ClickOutlookBarItem(frame, 1));
    HWND list = nullptr;
    int row = -1;
    ASSERT_TRUE(gui_driver::WaitUntil([&] {
        list = zorv_driver::FindShownList(frame);
        row = list != nullptr ? FindRow(list, kComposite) : -1;
        return row >= 0;
    }));
    // What the screen shows, not what the list would answer if asked: the grid computes each
    // cell when asked, so only the drawn row tells whether the view was refreshed.
    const std::vector<std::uint32_t> first = RowPixels(list, row);
    ASSERT_FALSE(first.empty());

    EXPECT_TRUE(gui_driver::WaitUntil([&] { return RowPixels(list, row) != first; }, gui_driver::kDefaultTimeoutMs, 200))
        << Run().Report();
    // And it keeps following them.
    const std::vector<std::uint32_t> second = RowPixels(list, row);
    EXPECT_TRUE(gui_driver::WaitUntil([&] { return RowPixels(list, row) != second; }, gui_driver::kDefaultTimeoutMs, 200))
        << Run().Report();
}

// The history threads hand each request to the main window, which answers that it has no data;
// the reply reaches the client as one whole record of its protocol for the request it made.
TEST_F(ZorvCollectingSampleSet, HistoryPortsAnswerThatNoDataIsThere)
{
    struct Case {
        unsigned short port;
        const char* option;
        std::vector<std::string> replies;
    };
    const Case cases[] = {
        {kTickHistoryPort, "--ticks", {"no data: request 1 (ticks) MSFT"}},
        {kDailyHistoryPort, "--daily", {"no data: request 1 (daily) MSFT", "end of request 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        // Around the replies come the server's echo of the client's name and its keep-alive
        // records, as the timing has them.
        std::vector<std::string> replies;
        for (const std::string& line : CQuotesFlowRun::AskHistory(c.port, c.option, "MSFT", c.replies.back())) {
            if (line.rfind("echo: server ", 0) != 0 && line != "keep-alive") {
                replies.push_back(line);
            }
        }
        EXPECT_EQ(replies, c.replies);
    }
}

TEST_F(ZorvCollectingSampleSet, ExitClosesTheRealTimePortAndTheWorkstationConnection)
{
    DWORD exitCode = 1;
    ASSERT_TRUE(Run().CloseZorv(&exitCode)) << "zorv did not end after WM_CLOSE";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(PortOpen(kRealTimePort));
    EXPECT_TRUE(Run().WaitForSimulatorLine("connection 1 closed", gui_driver::kDefaultTimeoutMs)) << Run().Report();
    // The client sees the server close its connection and ends by itself.
    EXPECT_TRUE(Run().Chart().WaitForExit(gui_driver::kDefaultTimeoutMs)) << Run().Report();
}

}  // namespace

namespace {

const char kFilterKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\DLL\\Drop";

std::string DropFilterPath()
{
    std::string path = DROP_FILTER_LIBRARY;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

TEST(ZorvDataFilter, TheLibraryDropsItsSymbolWhileTheOthersFlow)
{
    CQuotesFlowRun run;
    const std::string set = WorkFolder() + "\\Filtered.qvs";
    std::string error;
    ASSERT_TRUE(WriteFilteredSymbolSet(InstallFolder(), SamplePath(), DropFilterPath(), set, error, {"MSFT", "IBM"}))
        << error;
    ASSERT_TRUE(gui_driver::WriteRegString(kFilterKey, "dllPath", DropFilterPath()));
    ASSERT_TRUE(gui_driver::WriteRegString(kFilterKey, "dllName", "DropSymbolFilter"));
    ASSERT_EQ(run.StartSimulator(), "") << run.Report();
    ASSERT_EQ(run.StartZorv(set), "");
    ASSERT_TRUE(run.StartChart({"MSFT", "AAPL", "IBM"})) << run.Report();

    // MSFT passes through the library, AAPL uses none; IBM, the symbol the sample library drops,
    // is subscribed like them and its updates reach zorv, but the library drops every one.
    EXPECT_TRUE(run.WaitForQuotesAndTrades({"MSFT", "AAPL"})) << run.Report();
    const std::vector<std::string> subscribed = run.Subscribed(1);
    EXPECT_NE(std::find(subscribed.begin(), subscribed.end(), "IBM"), subscribed.end()) << run.Report();
    EXPECT_TRUE(run.ChartLines({"IBM"}).empty()) << run.Report();
}

std::string HostileFilterPath()
{
    std::string path = HOSTILE_FILTER_LIBRARY;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The bid of the failing symbol's first update: sent once, and replaced by the next update,
// so a line showing it can only come from the failing update.
const char kFailingBid[] = "11.11";

// The workstation's answer for the failing symbol: nothing (before the client subscribed it),
// or a first update the filter fails on, then updates that replace its field.
std::string FailingSymbolScript(const std::string& symbol, bool updates)
{
    const std::string rule = "on mktdata " + symbol + "\n";
    if (!updates) {
        return rule + "    wait 1\n";
    }
    return rule + "    tick bid " + kFailingBid + "\n" + "    wait 1000\n" +
           "    tick bid 22.22\n    tick ask 22.25\n    tick asksize 500\n    tick last 22.23 300\n" +
           "    wait 1000\n    walk\n";
}

// A filter that fails on one symbol's update, in each way a filter can: zorv drops that update,
// stops calling the filter, names it to the user, and the other symbols keep flowing, the
// failing one too, unfiltered from then on; zorv still closes as it should.
TEST(ZorvDataFilter, AFailingFilterIsNamedAndDisabledWhileTheOthersFlow)
{
    for (const char* kind : {"FAULT", "THROW", "RAISE", "OVERFLOW"}) {
        SCOPED_TRACE(kind);
        CQuotesFlowRun run;
        const std::string set = WorkFolder() + "\\Hostile.qvs";
        std::string error;
        ASSERT_TRUE(
            WriteFilteredSymbolSet(InstallFolder(), SamplePath(), HostileFilterPath(), set, error, {"MSFT"}, kind))
            << error;
        ASSERT_TRUE(gui_driver::WriteRegString(kFilterKey, "dllPath", HostileFilterPath()));
        ASSERT_TRUE(gui_driver::WriteRegString(kFilterKey, "dllName", "FaultFilter"));
        ASSERT_EQ(run.StartSimulator(FailingSymbolScript(kind, false)), "") << run.Report();
        ASSERT_EQ(run.StartZorv(set), "");
        ASSERT_TRUE(run.StartChart({"MSFT", "IBM", kind})) << run.Report();
        ASSERT_TRUE(run.WaitForQuotesAndTrades({"MSFT", "IBM"})) << run.Report();
        // The client has subscribed: the workstation comes back, and zorv connects again and
        // gets the failing update.
        const unsigned short port = run.TwsPort();
        run.Simulator().Terminate();
        ASSERT_EQ(run.StartSimulator(FailingSymbolScript(kind, true), port), "") << run.Report();

        HWND box = gui_driver::FindMessageBox(run.Zorv().GetPid(), gui_driver::kDefaultTimeoutMs);
        ASSERT_NE(box, nullptr) << run.Report();
        const std::string text = gui_driver::GetMessageBoxText(box);
        EXPECT_NE(text.find("The data filter DLL "), std::string::npos) << text;
        EXPECT_NE(text.find("FaultFilter.dll failed"), std::string::npos) << text;
        // Quotes flow while the box waits for the user, and after.
        const std::size_t shown = run.ChartLineCount();
        EXPECT_TRUE(run.WaitForQuotesAndTrades({"MSFT", "IBM"}, shown)) << run.Report();
        gui_driver::AnswerMessageBox(box, IDOK);
        // Its next update, unfiltered now, reaches the client; the failing one never did.
        auto linesWith = [&](const std::string& field) {
            std::vector<std::string> found;
            for (const std::string& line : run.Chart().Lines()) {
                if (line.find(std::string(" ") + kind + " ") != std::string::npos &&
                    (line + " ").find(" " + field + " ") != std::string::npos) {
                    found.push_back(line);
                }
            }
            return found;
        };
        EXPECT_TRUE(gui_driver::WaitUntil([&] { return !linesWith("bid=22.22").empty(); }, gui_driver::kDefaultTimeoutMs, 50))
            << run.Report();
        EXPECT_THAT(linesWith(std::string("bid=") + kFailingBid), ::testing::IsEmpty())
            << "the failing update reached the client";
        DWORD exitCode = 1;
        EXPECT_TRUE(run.CloseZorv(&exitCode)) << run.Report();
        EXPECT_EQ(exitCode, 0u);
    }
}

// The workstation drops zorv's connection a few seconds after the subscriptions; zorv connects
// again by itself and subscribes its symbols anew, and the charting client, connected all the
// while, gets quotes again.
TEST(ZorvLostConnection, ZorvReconnectsAndSubscribesAgainAndQuotesFlowAgain)
{
    CQuotesFlowRun run;
    ASSERT_EQ(run.StartSimulator("on mktdata IBM once\n"
                                 "    default\n"
                                 "    wait 4000\n"
                                 "    drop\n"),
              "")
        << run.Report();
    ASSERT_EQ(run.StartZorv(SamplePath()), "");
    ASSERT_TRUE(run.StartChart(kStocks)) << run.Report();
    ASSERT_TRUE(run.WaitForQuotesAndTrades(kStocks)) << run.Report();
    ASSERT_TRUE(run.WaitForSimulatorLine("connection 1 closed", gui_driver::kDefaultTimeoutMs)) << run.Report();
    const std::size_t dropped = run.ChartLineCount();

    // The restart waits two seconds, the subscriptions one more after the connection: well
    // within this wait, and far from the twenty seconds of a restart of everything.
    EXPECT_TRUE(gui_driver::WaitUntil([&] { return AsSet(run.Subscribed(2)) == kSampleSubscriptions; }, 12000, 50))
        << run.Report();
    EXPECT_TRUE(run.WaitForQuotesAndTrades(kStocks, dropped)) << run.Report();
    EXPECT_TRUE(run.Chart().IsRunning()) << run.Report();
}

// The workstation is not there yet when zorv starts collecting: each refused connect shows in
// the status bar and is tried again, and once the workstation listens zorv connects, subscribes
// its symbols and serves their quotes, with no one's help.
TEST(ZorvRefusedConnection, ZorvTriesAgainUntilTheWorkstationListens)
{
    CQuotesFlowRun run;
    // A port that was free a moment ago, where nothing listens while zorv starts.
    ASSERT_EQ(run.StartSimulator(), "") << run.Report();
    const unsigned short port = run.TwsPort();
    run.Simulator().Terminate();
    ASSERT_EQ(run.StartZorv(SamplePath()), "");
    ASSERT_TRUE(gui_driver::WaitUntil(
        [&] { return run.StatusTexts().find("Couldn't connect to TWS.") != std::string::npos; },
        gui_driver::kDefaultTimeoutMs, 100))
        << run.Report();

    ASSERT_EQ(run.StartSimulator(std::string(), port), "") << run.Report();
    // Retried every two seconds: far within this wait.
    EXPECT_TRUE(gui_driver::WaitUntil([&] { return AsSet(run.Subscribed(1)) == kSampleSubscriptions; }, gui_driver::kDefaultTimeoutMs, 50))
        << run.Report();
    ASSERT_TRUE(run.StartChart(kStocks)) << run.Report();
    EXPECT_TRUE(run.WaitForQuotesAndTrades(kStocks)) << run.Report();
}

// The user's "Stop data collection": zorv cancels its subscriptions and closes the connection,
// and connects no more until the user starts collection again.
TEST(ZorvUserStop, StopCancelsTheSubscriptionsAndNothingReconnectsUntilTheUserStarts)
{
    CQuotesFlowRun run;
    ASSERT_EQ(run.StartSimulator(), "") << run.Report();
    ASSERT_EQ(run.StartZorv(SamplePath()), "");
    ASSERT_TRUE(run.StartChart(kStocks)) << run.Report();
    ASSERT_TRUE(run.WaitForQuotesAndTrades(kStocks)) << run.Report();

    ASSERT_TRUE(run.RunZorvCommand(ID_STOP_COLLECTION));
    ASSERT_TRUE(run.WaitForSimulatorLine("connection 1 closed", gui_driver::kDefaultTimeoutMs)) << run.Report();

    // A lost connection would be restarted after two seconds; a stop is not.
    const std::size_t stopped = run.ChartLineCount();
    EXPECT_FALSE(run.WaitForSimulatorLine("connection 2 opened", 5000)) << run.Report();
    EXPECT_TRUE(run.ChartLines(kStocks, stopped).empty()) << run.Report();

    ASSERT_TRUE(run.RunZorvCommand(ID_START_COLLECTION));
    EXPECT_TRUE(gui_driver::WaitUntil([&] { return AsSet(run.Subscribed(2)) == kSampleSubscriptions; }, 12000, 50))
        << run.Report();
    EXPECT_TRUE(run.WaitForQuotesAndTrades(kStocks, stopped)) << run.Report();
}

}  // namespace

namespace {

// The tray menu's items, separators not counted.
enum ETrayItem { kTrayShowWindow, kTrayAbout, kTrayStart, kTrayStop, kTrayDownload, kTrayExit };

bool ChooseTrayItem(CQuotesFlowRun& run, ETrayItem item)
{
    HWND menu = zorv_driver::OpenTrayMenu(run.FindFrame(), run.Zorv().GetPid());
    if (menu == nullptr) {
        return false;
    }
    zorv_driver::ChooseMenuItem(menu, item);
    return gui_driver::WaitUntil([menu] { return !::IsWindow(menu); });
}

// The tray's "Start data collection" and "Stop data collection" follow the connection: Stop
// works while connected, and once disconnected Start is greyed, so choosing it starts nothing;
// the main menu's Start still does.
TEST(ZorvTray, StartAndStopAreOfferedWhileConnectedOnly)
{
    CQuotesFlowRun run;
    ASSERT_EQ(run.StartSimulator(), "") << run.Report();
    ASSERT_EQ(run.StartZorv(SamplePath()), "");
    ASSERT_TRUE(gui_driver::WaitUntil([&] { return AsSet(run.Subscribed(1)) == kSampleSubscriptions; }, gui_driver::kDefaultTimeoutMs, 50))
        << run.Report();

    ASSERT_TRUE(ChooseTrayItem(run, kTrayStop));
    ASSERT_TRUE(run.WaitForSimulatorLine("connection 1 closed", gui_driver::kDefaultTimeoutMs)) << run.Report();

    ASSERT_TRUE(ChooseTrayItem(run, kTrayStart));
    EXPECT_FALSE(run.WaitForSimulatorLine("connection 2 opened", 5000)) << run.Report();

    ASSERT_TRUE(run.RunZorvCommand(ID_START_COLLECTION));
    ASSERT_TRUE(run.WaitForSimulatorLine("connection 2 opened", gui_driver::kDefaultTimeoutMs)) << run.Report();
    EXPECT_TRUE(gui_driver::WaitUntil([&] { return AsSet(run.Subscribed(2)) == kSampleSubscriptions; }, gui_driver::kDefaultTimeoutMs, 50))
        << run.Report();
    ASSERT_TRUE(ChooseTrayItem(run, kTrayStop));
    EXPECT_TRUE(run.WaitForSimulatorLine("connection 2 closed", gui_driver::kDefaultTimeoutMs)) << run.Report();
}

}  // namespace
