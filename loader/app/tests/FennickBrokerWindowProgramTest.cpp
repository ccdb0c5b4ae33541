// fnk.exe against a broker that answers past the end it is asked for: the simulator reads the
// end the loader sends ("GMT", British time by default) as universal time, so in June every
// answer reaches an hour past the asked end and overlaps the chunk before. The files still list
// every bar (tick) of the range once, in time order. The broker's pacing is shortened alike for
// the simulator and the test build's loader.
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "loader/app/tests/ServerStandIn.h"
#include "loader/records/testing/ExportRows.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace gui_driver;
using namespace fnk_test;

namespace {

constexpr DWORD kBatchTimeoutMs = 240000;
constexpr double kPacingScale = 0.1;

// The order's zone is British time, an hour ahead of universal time in June. The simulator
// holds bars round the clock on weekdays (universal time).
std::vector<std::string> EveryStep(const COleDateTime& first, const COleDateTime& last, int seconds, int repeat)
{
    std::vector<std::string> stamps;
    const COleDateTimeSpan step(seconds / 86400.0);
    for (COleDateTime t = first; t <= last + COleDateTimeSpan(0.5 / 86400); t += step) {
        if (t.GetDayOfWeek() == 1 || t.GetDayOfWeek() == 7) {
            continue;
        }
        for (int i = 0; i < repeat; ++i) {
            stamps.push_back((t + COleDateTimeSpan(1.0 / 24)).Format("%Y%m%d%H%M%S"));
        }
    }
    return stamps;
}

class FennickBrokerWindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeTestFolder("fnk-window-test");
        ASSERT_FALSE(m_folder.empty());
        ASSERT_TRUE(NoEarlierLoader());
        ::SetEnvironmentVariableA(kPacingScaleVariable, std::to_string(kPacingScale).c_str());
        CSimScript script;
        m_simulator = std::make_unique<CTwsSimulator>(176, script);
        SimPacingOptions pacing;
        pacing.enforce = true;
        pacing.scale = kPacingScale;
        m_simulator->SetPacing(pacing);
        ASSERT_TRUE(m_simulator->Start(0));
        // fnkCorrectRequestZone is left at its default (1).
        ASSERT_TRUE(WriteLoaderOptions(m_simulator->GetPort(), m_folder));
        ASSERT_TRUE(m_loader.Start("\"" + GetProgramFolder() + kScaledPacingLoader + "\"", GetProgramFolder()));
        ASSERT_TRUE(WaitForLoaderReady(m_loader));
        m_window = ReadLoaderWindow();
        ASSERT_NE(m_window, nullptr);
    }

    void TearDown() override
    {
        m_loader.Terminate();
        m_loader.WaitForExit(kDefaultTimeoutMs);
        if (m_simulator) {
            m_simulator->Stop();
        }
        ::SetEnvironmentVariableA(kPacingScaleVariable, nullptr);
        DeleteRegTree(kProductKey);
        RemoveFolder(m_folder);
    }

    std::unique_ptr<CTwsSimulator> m_simulator;
    CTestProcess m_loader;
    std::string m_folder;
    HWND m_window = nullptr;
};

// Ticks over a weekend too: Friday evening to Monday morning, the tick across Friday midnight
// included, the empty weekend crossed in a few requests.
TEST_F(FennickBrokerWindowProgramTest, AnswersAnHourPastTheEndGiveEveryBarAndTickOnceInOrder)
{
    const COleDateTime minutesFirst(2024, 6, 10, 21, 0, 0);
    const COleDateTime minutesLast(2024, 6, 12, 21, 0, 0);
    const COleDateTime ticksFirst(2024, 6, 11, 12, 0, 0);
    const COleDateTime ticksLast(2024, 6, 11, 14, 0, 0);
    const COleDateTime weekendFirst(2024, 6, 7, 22, 0, 0);  // a Friday
    const COleDateTime weekendLast(2024, 6, 10, 2, 0, 0);
    ASSERT_TRUE(SendCopyData(m_window, 1));
    for (const SIBLoad& order : {Order("FNKM", SIBLoad::kOneMinute, minutesFirst, minutesLast),
                                 Order("FNKT", SIBLoad::kTicks, ticksFirst, ticksLast),
                                 Order("FNKW", SIBLoad::kTicks, weekendFirst, weekendLast)}) {
        const auto bytes = order.ToBytes();
        ASSERT_TRUE(SendCopyData(m_window, 2, bytes.data(), static_cast<DWORD>(bytes.size())));
    }
    ASSERT_TRUE(SendCopyData(m_window, 3));
    ASSERT_TRUE(SendCopyData(m_window, 0));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return !FilesStartingWith(m_folder, "FNKM ").empty() && !FilesStartingWith(m_folder, "FNKT ").empty() &&
                   !FilesStartingWith(m_folder, "FNKW ").empty() && HasStatusLine(m_window, "Disconnected");
        },
        kBatchTimeoutMs, 200))
        << "status lines:\n"
        << StatusText(m_window);

    const std::optional<std::string> minutes = ExportedText(m_folder, "FNKM");
    ASSERT_TRUE(minutes.has_value());
    EXPECT_EQ(RowStamps(*minutes), EveryStep(minutesFirst, minutesLast, 60, 1));
    // The simulator's 30-second bars each give four ticks ("fnkTickVol" 2).
    for (const auto& [name, first, last] : {std::make_tuple("FNKT", ticksFirst, ticksLast),
                                            std::make_tuple("FNKW", weekendFirst, weekendLast)}) {
        SCOPED_TRACE(name);
        const std::optional<std::string> ticks = ExportedText(m_folder, name);
        ASSERT_TRUE(ticks.has_value());
        const std::vector<std::string> tickStamps = RowStamps(*ticks);
        const std::vector<std::string> expected = EveryStep(first, last, 30, 4);
        const auto differ = std::mismatch(tickStamps.begin(), tickStamps.end(), expected.begin(), expected.end());
        EXPECT_EQ(tickStamps.size(), expected.size());
        EXPECT_TRUE(differ.first == tickStamps.end() && differ.second == expected.end())
            << "first difference at row " << (differ.first - tickStamps.begin()) << ": "
            << (differ.first == tickStamps.end() ? "(end)" : *differ.first) << " for "
            << (differ.second == expected.end() ? "(end)" : *differ.second);
    }
    EXPECT_EQ(m_simulator->GetPacingViolations(), 0);
}

}  // namespace
