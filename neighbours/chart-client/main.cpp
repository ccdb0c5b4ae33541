// chart-client: a charting client of the real-time server, for people and for tests.
#include "neighbours/chart-client/ChartCommandLine.h"
#include "neighbours/chart-client/HistoryChartSession.h"
#include "neighbours/chart-client/RealTimeChartSession.h"
#include "neighbours/chart-client/StampedTradeStats.h"
#include "neighbours/chart-client/WinsockChartRunner.h"

#include <windows.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

CWinsockChartRunner* g_runner = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD)
{
    if (g_runner != nullptr) {
        g_runner->Stop();
    }
    return TRUE;
}

void PrintLine(const std::string& text)
{
    std::fputs((text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string Ending(const CWinsockChartRunner::Outcome& outcome)
{
    if (!outcome.connected) {
        return "could not connect (error " + std::to_string(outcome.error) + ")";
    }
    if (!outcome.failure.empty()) {
        return "dropped: " + outcome.failure;
    }
    if (outcome.error != 0) {
        return "connection lost (error " + std::to_string(outcome.error) + ")";
    }
    return outcome.closedByServer ? "closed by the server" : "open at the end";
}

bool Failed(const CWinsockChartRunner::Outcome& outcome)
{
    return !outcome.connected || !outcome.failure.empty() || outcome.error != 0;
}

std::vector<CHistoryChartSession::Ask> HistoryAsks(const CChartCommandLine& line)
{
    using Kind = CHistoryChartSession::Ask::Kind;
    std::vector<CHistoryChartSession::Ask> asks;
    for (const std::string& symbol : line.daily) {
        asks.push_back({Kind::daily, symbol});
    }
    for (const std::string& symbol : line.ticks) {
        asks.push_back({Kind::ticks, symbol});
    }
    for (const std::string& symbol : line.bars) {
        asks.push_back({Kind::bars, symbol});
    }
    return asks;
}

}  // namespace

int main(int argc, char** argv)
{
    CChartCommandLine line;
    std::string error;
    if (!line.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "chart-client: %s\n%s", error.c_str(), CChartCommandLine::Usage());
        return 2;
    }
    const bool summary = line.clients > 0;
    std::vector<std::unique_ptr<IChartSession>> sessions;
    std::vector<IChartSession*> running;
    if (line.IsHistory()) {
        sessions.push_back(std::make_unique<CHistoryChartSession>(
            line.name, HistoryAsks(line), line.days, static_cast<std::uint32_t>(std::time(nullptr)), &PrintLine));
        running.push_back(sessions.back().get());
    }
    std::vector<std::unique_ptr<CStampedTradeStats>> stamps;
    for (int i = 0; i < (summary ? line.clients : 1) && !line.IsHistory(); ++i) {
        auto session =
            std::make_unique<CRealTimeChartSession>(line.name, line.symbols, summary ? nullptr : &PrintLine);
        if (line.stamped) {
            stamps.push_back(std::make_unique<CStampedTradeStats>());
            session->MeasureStampedTrades(stamps.back().get());
        }
        running.push_back(session.get());
        sessions.push_back(std::move(session));
    }
    CWinsockChartRunner runner;
    g_runner = &runner;
    ::SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
    const std::vector<CWinsockChartRunner::Outcome> outcomes =
        runner.Run(static_cast<std::uint16_t>(line.port), running, line.seconds);
    g_runner = nullptr;

    int failures = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        failures += Failed(outcomes[i]) ? 1 : 0;
        if (summary) {
            PrintLine("client " + std::to_string(i + 1) + ": " + sessions[i]->Summarise() + "; " + Ending(outcomes[i]));
        } else if (Failed(outcomes[i])) {
            std::fprintf(stderr, "chart-client: 127.0.0.1:%d: %s\n", line.port, Ending(outcomes[i]).c_str());
        }
    }
    if (!stamps.empty()) {
        CStampedTradeStats all;
        for (const auto& stats : stamps) {
            all.Merge(*stats);
        }
        PrintLine("all clients: stamped " + all.Summarise());
    }
    return failures == 0 ? 0 : 1;
}
