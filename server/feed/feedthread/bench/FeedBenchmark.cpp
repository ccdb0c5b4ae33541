// Throughput of the broker feed: ticks from TWS to feed records in the main window.
//
//   feed_benchmark [seconds]
//
// 1. The TWS simulator fires ticks as fast as it can for 100 subscribed symbols; the feed
//    thread pairs them into feed records and announces each to a window that plays the main
//    window and reads the feed channel as the main frame does. Counted: records read per
//    second.
// 2. The codec alone: a stream of the same ticks as the simulator writes them (version 176),
//    cut into frames and decoded into callbacks, with no socket and no feed thread.
#include "server/feed/feedthread/tests/FeedMainWindowHarness.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "framework/tws/EWrapper.h"
#include "framework/tws/TwsFrameReader.h"
#include "framework/tws/TwsMessageDecoder.h"
#include "neighbours/tws-simulator/SimMessageWriter.h"
#include "neighbours/tws-simulator/SimRandomWalk.h"
#include "neighbours/tws-simulator/TwsSimulator.h"
#include "server/feed/feedthread/DataFeedClient.h"
#include "server/feed/options/RegistryOptionsSet.h"
#include "server/symbols/config/SymbolConfigArray.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSymbols = 100;
constexpr int kServerVersion = 176;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

std::string SymbolName(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "S%03d", i);
    return name;
}

// The benchmark's options live in a key of its own, as in the tests.
class IsolatedOptions {
public:
    explicit IsolatedOptions(unsigned port)
        : m_rootName("Software\\ZorvTests\\feed_benchmark-" + std::to_string(::GetCurrentProcessId()))
    {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, m_rootName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &m_root, nullptr);
        ::RegOverridePredefKey(HKEY_CURRENT_USER, m_root);
        CRegistryOptionsSet options;
        options.m_host = "127.0.0.1";
        options.m_port = port;
        options.m_clientId = 5;
        options.m_autoLogMess = 0;
        options.m_rejectSingleSize = 0;
        options.m_ruvSysTrace = 0;
        options.SaveOptions();
    }
    ~IsolatedOptions()
    {
        ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        ::RegCloseKey(m_root);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_rootName.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZorvTests");
    }

private:
    std::string m_rootName;
    HKEY m_root = nullptr;
};

int RunFeed(double seconds)
{
    CSimScript script;
    std::string error;
    CSimScript::Parse("tick-interval 0\n", script, error);
    CTwsSimulator simulator(kServerVersion, script);
    if (!simulator.Start(0)) {
        std::fprintf(stderr, "feed_benchmark: the simulator cannot listen\n");
        return 1;
    }
    IsolatedOptions options(simulator.GetPort());
    CDataFeedClient feed;
    CFeedMainWindowHarness harness(feed);
    harness.SetKeepRecords(false);
    feed.SetMainWindow(harness.GetWindow());
    if (!feed.Startup(CStartupInfo()) || !feed.Connect(CStartupInfo()) ||
        !CFeedMainWindowHarness::PumpUntil([&] { return harness.CountReports("6") == 1; })) {
        std::fprintf(stderr, "feed_benchmark: the feed did not connect\n");
        return 1;
    }
    CSymbolConfigArray symbols;
    for (int i = 0; i < kSymbols; ++i) {
        CSymbolConfig symbol;
        symbol.vendorSymbol = SymbolName(i);
        symbol.contract.symbol = symbol.vendorSymbol;
        symbol.contract.secType = "STK";
        symbol.contract.exchange = "SMART";
        symbol.contract.currency = "USD";
        symbols.Add(symbol);
    }
    int index = 0;
    if (!feed.AdviseSymbols(CAdviseSymbolInfo(), &symbols, &index)) {
        std::fprintf(stderr, "feed_benchmark: not every symbol was advised\n");
        return 1;
    }
    // Until every subscription runs, then the measured stretch.
    CFeedMainWindowHarness::Pump(1000);
    const std::size_t before = harness.GetRecordCount();
    const Clock::time_point start = Clock::now();
    CFeedMainWindowHarness::Pump(static_cast<DWORD>(seconds * 1000));
    const double elapsed = Seconds(Clock::now() - start);
    const std::size_t records = harness.GetRecordCount() - before;
    feed.Shutdown(CShutdownInfo());
    simulator.Stop();
    std::printf("feed: %zu records in %.2f s from %d symbols: %.0f records/s reach the main window\n", records,
                elapsed, kSymbols, static_cast<double>(records) / elapsed);
    return 0;
}

class CCountingWrapper : public EWrapper {
public:
    void tickPrice(TickerId, TickType, double price, int) override
    {
        ++ticks;
        sum += price;
    }
    void tickSize(TickerId, TickType, int size) override
    {
        ++ticks;
        sum += size;
    }

    long long ticks = 0;
    double sum = 0.0;
};

// What the simulator sends for kSymbols subscriptions walking for `steps` steps each.
std::vector<std::uint8_t> CaptureStream(int steps, long long& messages)
{
    const CSimMessageWriter writer(kServerVersion, true, 0);
    std::vector<CSimRandomWalk> walks;
    for (int i = 0; i < kSymbols; ++i) {
        walks.emplace_back(SymbolName(i));
    }
    std::vector<std::uint8_t> stream;
    messages = 0;
    for (int step = 0; step <= steps; ++step) {
        for (int id = 0; id < kSymbols; ++id) {
            const std::vector<SimTick> ticks = step == 0 ? walks[id].Start() : walks[id].Step();
            for (const SimTick& tick : ticks) {
                if (tick.isPrice) {
                    writer.TickPrice(stream, id + 1, tick.kind, tick.price, tick.size);
                } else {
                    writer.TickSize(stream, id + 1, tick.kind, tick.size);
                }
                ++messages;
            }
        }
    }
    return stream;
}

int RunCodec()
{
    long long messages = 0;
    const std::vector<std::uint8_t> stream = CaptureStream(20000, messages);
    CCountingWrapper wrapper;
    CTwsMessageDecoder decoder(kServerVersion, wrapper);
    CTwsFrameReader frames;
    std::vector<std::uint8_t> body;
    long long decoded = 0;
    const Clock::time_point start = Clock::now();
    // In the socket's reading size, as the client gets it.
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t at = 0; at < stream.size(); at += kChunk) {
        frames.Append(stream.data() + at, std::min(kChunk, stream.size() - at));
        while (frames.Next(body) == CTwsFrameReader::Result::frame) {
            decoder.Decode(body.data(), body.size());
            ++decoded;
        }
    }
    const double elapsed = Seconds(Clock::now() - start);
    std::printf("codec: %lld messages (%.1f MB) in %.2f s: %.0f messages/s, %.0f callbacks/s (check %.0f)\n",
                decoded, static_cast<double>(stream.size()) / 1e6, elapsed, static_cast<double>(decoded) / elapsed,
                static_cast<double>(wrapper.ticks) / elapsed, wrapper.sum);
    return decoded == messages ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    AfxSetAppName("zorvbench");
    afx::SetMessageBoxHandler([](const std::string& text, unsigned) {
        std::fprintf(stderr, "feed_benchmark: message box: %s\n", text.c_str());
        return static_cast<int>(afx::kIdOk);
    });
    const int feed = RunFeed(seconds > 0 ? seconds : 10.0);
    const int codec = RunCodec();
    return feed != 0 ? feed : codec;
}
