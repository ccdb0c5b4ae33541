// fnk.exe's error roads end to end: the test plays the server and a scripted TWS simulator that
// keeps the broker's pacing (shortened alike for the simulator and the test build's loader) and answers a
// given history request with an error, silence or a dropped connection. Every case checks the
// requests TWS saw (a failed chunk is asked again with the same end, never an identical
// request within the broker's 15 s) and the files (every bar of the range, once).
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "framework/testing/ListView.h"
#include "loader/app/tests/ServerStandIn.h"
#include "loader/records/testing/ExportRows.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace gui_driver;
using namespace fnk_test;

namespace {

constexpr DWORD kBatchTimeoutMs = 240000;
// The broker's pacing, shortened alike for both sides: 5 s between requests become 0.5 s, the
// 15 s rule on identical requests 1.5 s.
constexpr double kPacingScale = 0.1;
constexpr DWORD kDeadRequestSeconds = 3;
constexpr DWORD kRetries = 1;

// Two days of one-minute bars, Monday evening to Wednesday evening: three one-day chunks.
const COleDateTime kFirst(2024, 1, 8, 21, 0, 0);
const COleDateTime kLast(2024, 1, 10, 21, 0, 0);

// Every minute of the range, both ends included: a bar stands at its start, and the first window
// reaches a bar past the range's end, so the bar that starts at the end comes too.
std::vector<std::string> EveryMinute()
{
    std::vector<std::string> stamps;
    for (COleDateTime t = kFirst; t < kLast + COleDateTimeSpan(0.5 / 86400); t += COleDateTimeSpan(60.0 / 86400)) {
        stamps.push_back(t.Format("%Y%m%d%H%M%S"));
    }
    return stamps;
}

class FennickRetriesProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeTestFolder("fnk-retry-test");
        ASSERT_FALSE(m_folder.empty());
        ASSERT_TRUE(NoEarlierLoader());
        ::SetEnvironmentVariableA(kPacingScaleVariable, std::to_string(kPacingScale).c_str());
    }

    void TearDown() override
    {
        EndRun();
        ::SetEnvironmentVariableA(kPacingScaleVariable, nullptr);
        DeleteRegTree(kProductKey);
        RemoveFolder(m_folder);
    }

    void EndRun()
    {
        m_loader.Terminate();
        m_loader.WaitForExit(kDefaultTimeoutMs);
        if (m_simulator) {
            m_simulator->Stop();
            m_simulator.reset();
        }
    }

    // A simulator with `script` and the broker's pacing, the loader's options, and the loader.
    void StartRun(const std::string& scriptText)
    {
        ASSERT_TRUE(ClearFolder(m_folder));
        CSimScript script;
        std::string error;
        ASSERT_TRUE(CSimScript::Parse(scriptText, script, error)) << error;
        m_simulator = std::make_unique<CTwsSimulator>(176, script);
        SimPacingOptions pacing;
        pacing.enforce = true;
        pacing.scale = kPacingScale;
        m_simulator->SetPacing(pacing);
        ASSERT_TRUE(m_simulator->Start(0));
        ASSERT_TRUE(WriteLoaderOptions(m_simulator->GetPort(), m_folder));
        ASSERT_TRUE(WriteRegDword(kOptionsKey, "deadRequestCheckTime", kDeadRequestSeconds));
        ASSERT_TRUE(WriteRegDword(kOptionsKey, "fnkDataRetryCount", kRetries));
        ASSERT_TRUE(m_loader.Start("\"" + GetProgramFolder() + kScaledPacingLoader + "\"", GetProgramFolder()));
        ASSERT_TRUE(WaitForLoaderReady(m_loader));
        m_window = ReadLoaderWindow();
        ASSERT_NE(m_window, nullptr);
    }

    void SendBatch(const std::vector<const char*>& symbols)
    {
        ASSERT_TRUE(SendCopyData(m_window, 1));
        for (const char* symbol : symbols) {
            const auto bytes = Order(symbol, SIBLoad::kOneMinute, kFirst, kLast).ToBytes();
            ASSERT_TRUE(SendCopyData(m_window, 2, bytes.data(), static_cast<DWORD>(bytes.size())));
        }
        ASSERT_TRUE(SendCopyData(m_window, 3));
        ASSERT_TRUE(SendCopyData(m_window, 0));
    }

    // The batch is over once the files are written and the grid has emptied (the final export
    // clears it).
    bool WaitForBatch(const std::vector<const char*>& files)
    {
        HWND grid = FindChild(m_window, "SysListView32", "");
        return WaitUntil(
            [&] {
                for (const char* symbol : files) {
                    if (FilesStartingWith(m_folder, std::string(symbol) + " ").empty()) {
                        return false;
                    }
                }
                return grid != nullptr && GetListViewItemCount(grid) == 0 && HasStatusLine(m_window, "Disconnected");
            },
            kBatchTimeoutMs, 200);
    }

    std::vector<SimRequest> HistoryRequests(const std::string& symbol)
    {
        std::vector<SimRequest> found;
        for (const SimRequest& request : m_simulator->GetLog().GetAll()) {
            if (request.name == "REQ_HISTORICAL_DATA" && request.contract.symbol == symbol) {
                found.push_back(request);
            }
        }
        return found;
    }

    int Count(const std::string& name)
    {
        int count = 0;
        for (const SimRequest& request : m_simulator->GetLog().GetAll()) {
            count += request.name == name ? 1 : 0;
        }
        return count;
    }

    int Connections()
    {
        int most = 0;
        for (const SimRequest& request : m_simulator->GetLog().GetAll()) {
            most = std::max(most, request.connection);
        }
        return most;
    }

    int StatusLinesContaining(const std::string& text)
    {
        int count = 0;
        for (const std::string& line : StatusLines(m_window)) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<CTwsSimulator> m_simulator;
    CTestProcess m_loader;
    std::string m_folder;
    HWND m_window = nullptr;
};

TEST_F(FennickRetriesProgramTest, AFailedChunkIsAskedAgainWithTheSameEndAndEveryBarArrivesOnce)
{
    const char* const pacing = "error 162 Historical data request pacing violation\n";
    const struct {
        const char* name;
        std::string script;
        std::size_t faulty;  // the FNKA history request (from 1) that fails; 0 none
        int connections;     // TWS saw
        int cancels;         // TWS saw: only a silent chunk is cancelled
        int connects;        // "Connected as" lines, at least: a lost connectivity connects again
    } cases[] = {
        {"dead request, answered when asked again", "on history FNKA once\n", 1, 1, 1, 1},
        {"162 before any bar", std::string("on history FNKA once\n") + pacing, 1, 1, 0, 1},
        {"162 after bars arrived", std::string("on history FNKA once\ndefault\non history FNKA once\n") + pacing, 2, 1, 0, 1},
        {"321 before any bar", "on history FNKA once\nerror 321 Error validating request\n", 1, 1, 0, 1},
        // The loader connects again and finds the connection standing (TWS's own link was lost).
        {"1100 to 1102 during a chunk",
         "on history FNKA once\n"
         "error #-1 1100 Connectivity between IB and TWS has been lost.\nwait 300\n"
         "error #-1 1101 Connectivity between IB and TWS has been restored - data lost.\nwait 300\n"
         "error #-1 1102 Connectivity between IB and TWS has been restored - data maintained.\ndefault\n",
         0, 1, 0, 2},
        {"TWS drops the connection mid-download, then returns",
         "on history FNKA once\ndefault\non history FNKA once\ndrop\n", 2, 2, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartRun(c.script));
        ASSERT_NO_FATAL_FAILURE(SendBatch({"FNKA"}));
        ASSERT_TRUE(WaitForBatch({"FNKA"})) << "status lines:\n" << StatusText(m_window);

        const std::vector<SimRequest> requests = HistoryRequests("FNKA");
        if (c.faulty != 0) {
            ASSERT_GT(requests.size(), c.faulty);
            EXPECT_EQ(requests[c.faulty].endDateTime, requests[c.faulty - 1].endDateTime);
            EXPECT_EQ(requests[c.faulty].duration, requests[c.faulty - 1].duration);
        }
        EXPECT_EQ(m_simulator->GetPacingViolations(), 0) << "an identical request came within 15 s (scaled)";
        EXPECT_EQ(Connections(), c.connections);
        EXPECT_EQ(Count("CANCEL_HISTORICAL_DATA"), c.cancels);
        EXPECT_GE(StatusLinesContaining("Connected as "), c.connects) << "status lines:\n" << StatusText(m_window);
        const std::optional<std::string> file = ExportedText(m_folder, "FNKA");
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(RowStamps(*file), EveryMinute());
        EndRun();
    }
}

TEST_F(FennickRetriesProgramTest, ARequestTheBrokerRefusesOrNeverAnswersEndsBoundedAndTheBatchGoesOn)
{
    const struct {
        const char* name;
        std::string script;
        std::size_t requests;  // FNKA history requests TWS saw
        int connections;
        int cancels;
    } cases[] = {
        // Asked, cancelled and asked again fnkDataRetryCount + 1 times, once more after a
        // reconnect, then given up.
        {"always silent", "on history FNKA\n", kRetries + 3, 2, kRetries + 1},
        {"no market data permissions", "on history FNKA\nerror 162 No market data permissions for ISLAND STK\n", 1,
         1, 0},
        {"no security definition", "on history FNKA\nerror 200 No security definition has been found for the request\n",
         1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartRun(c.script));
        ASSERT_NO_FATAL_FAILURE(SendBatch({"FNKA", "FNKB"}));
        ASSERT_TRUE(WaitForBatch({"FNKB"})) << "status lines:\n" << StatusText(m_window);

        const std::vector<SimRequest> requests = HistoryRequests("FNKA");
        ASSERT_EQ(requests.size(), c.requests);
        for (const SimRequest& request : requests) {
            EXPECT_EQ(request.endDateTime, requests.front().endDateTime);
        }
        EXPECT_EQ(m_simulator->GetPacingViolations(), 0);
        EXPECT_GE(Connections(), c.connections);
        EXPECT_EQ(Count("CANCEL_HISTORICAL_DATA"), c.cancels);
        EXPECT_TRUE(FilesStartingWith(m_folder, "FNKA ").empty());
        const std::optional<std::string> other = ExportedText(m_folder, "FNKB");
        ASSERT_TRUE(other.has_value());
        EXPECT_EQ(RowStamps(*other), EveryMinute());
        EndRun();
    }
}

}  // namespace
