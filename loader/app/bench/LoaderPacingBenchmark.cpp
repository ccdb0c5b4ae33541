// How close fnk.exe comes to the broker's history pacing without crossing it: 50 orders (two
// days of one-minute bars each, in one-day chunks) against the simulator with pacing enforced,
// both sides' intervals shortened alike (the test build's loader with FNK_PACING_SCALE, the
// simulator's pacing scale), so ten minutes of pacing pass in seconds. Prints the requests
// reached per ten (scaled) minutes, overall and at the busiest window, as a fraction of the 60
// allowed, and the pacing violations, which must be none. The benchmark plays the server as the
// loader's tests do.
//
//     tools/wine-run.sh <build> loader/app/loader_pacing_benchmark.exe [scale [seconds]]
// (scale 0.05 and at most 20 minutes by default; a run cut short prints what it reached).
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "loader/app/tests/HistoryArrivals.h"
#include "loader/app/tests/ServerStandIn.h"
#include "neighbours/tws-simulator/SimPacing.h"
#include "neighbours/tws-simulator/TwsSimulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace gui_driver;
using namespace fnk_test;

namespace {

constexpr int kOrders = 50;
constexpr int kDefaultRunSeconds = 20 * 60;
constexpr std::size_t kLastLines = 10;

using Clock = CHistoryArrivals::Clock;

int Fail(const char* what)
{
    std::printf("loader pacing benchmark: %s\n", what);
    return 1;
}

// The most requests that fell inside any window of `windowMs`.
std::size_t Busiest(const std::vector<double>& times, double windowMs)
{
    std::size_t most = 0;
    for (std::size_t first = 0, last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] >= windowMs) {
            ++first;
        }
        most = std::max(most, last - first + 1);
    }
    return most;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const double scale = argc > 1 ? std::atof(argv[1]) : 0.05;
    if (!(scale >= SimPacingOptions::kMinScale && scale <= 1.0)) {
        return Fail("the scale takes 0.0001 to 1");
    }
    const Clock::time_point start = Clock::now();
    const auto arrivals = std::make_shared<CHistoryArrivals>(start);
    CTwsSimulator simulator;
    SimPacingOptions pacing;
    pacing.enforce = true;
    pacing.scale = scale;
    simulator.SetPacing(pacing);
    CHistoryArrivals::Listen(simulator.GetLog(), arrivals);
    if (!simulator.Start(0)) {
        return Fail("the simulator cannot listen");
    }
    const std::string folder = MakeTestFolder("fnk-pacing-bench");
    if (folder.empty() || !WriteLoaderOptions(simulator.GetPort(), folder)) {
        return Fail("the options cannot be written");
    }
    ::SetEnvironmentVariableA(kPacingScaleVariable, std::to_string(scale).c_str());
    CTestProcess loader;
    if (!loader.Start("\"" + GetProgramFolder() + kScaledPacingLoader + "\"", GetProgramFolder()) ||
        !WaitUntil([] { return EventExists("FENNICK__EVENT"); })) {
        return Fail("the loader did not start");
    }
    HWND window = ReadLoaderWindow();
    std::printf("loader started\n");
    SendCopyData(window, 1);
    for (int i = 0; i < kOrders; ++i) {
        const std::string symbol = "PB" + std::to_string(i);
        const SIBLoad order = Order(symbol.c_str(), SIBLoad::kOneMinute, COleDateTime(2024, 1, 8, 0, 0, 0),
                                    COleDateTime(2024, 1, 10, 0, 0, 0));
        const auto bytes = order.ToBytes();
        SendCopyData(window, 2, bytes.data(), static_cast<DWORD>(bytes.size()));
    }
    SendCopyData(window, 3);
    SendCopyData(window, 0);
    std::printf("%d orders sent\n", kOrders);
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultRunSeconds;
    const bool done = WaitUntil([&] { return HasStatusLine(window, "Disconnected"); },
                                static_cast<DWORD>(seconds) * 1000, 200);
    const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const std::size_t files = FilesStartingWith(folder, "PB").size();
    if (!done) {
        // Where the loader stood when the run was cut short.
        const std::vector<std::string> lines = StatusLines(window);
        for (std::size_t i = lines.size() > kLastLines ? lines.size() - kLastLines : 0; i < lines.size(); ++i) {
            std::printf("  | %s\n", lines[i].c_str());
        }
    }
    loader.Terminate();
    loader.WaitForExit(kDefaultTimeoutMs);
    simulator.Stop();
    RemoveFolder(folder);

    const std::vector<double> times = arrivals->Get();
    const double windowMs = static_cast<double>(CSimPacing::kWindowMs) * scale;
    const double span = times.size() > 1 ? times.back() - times.front() : 0.0;
    // Over the run: n requests in `span` make n - 1 gaps, so the rate is (n - 1) per span.
    const double perWindow = span > 0.0 ? static_cast<double>(times.size() - 1) * windowMs / span : 0.0;
    const std::size_t busiest = Busiest(times, windowMs);
    std::printf("scale %.4g: ten minutes of pacing = %.1f s, loader interval floor %.0f ms\n", scale,
                windowMs / 1000.0, 5000.0 * scale);
    std::printf("orders %d, exported files %zu, finished %s, run %.1f s\n", kOrders, files, done ? "yes" : "NO",
                elapsedMs / 1000.0);
    std::printf("history requests %zu (served %d), first to last %.1f s\n", times.size(), simulator.GetHistoryServed(),
                span / 1000.0);
    std::printf("requests per 10 minutes: %.1f overall = %.2f of the allowed %d; busiest window %zu = %.2f\n",
                perWindow, perWindow / CSimPacing::kWindowLimit, CSimPacing::kWindowLimit, busiest,
                static_cast<double>(busiest) / CSimPacing::kWindowLimit);
    std::printf("pacing violations: %d\n", simulator.GetPacingViolations());
    return done && simulator.GetPacingViolations() == 0 ? 0 : 1;
}
