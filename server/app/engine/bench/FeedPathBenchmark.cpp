// The whole quote road under load: the TWS simulator's stamped trades for N symbols, through
// zorv.exe (feed thread, feed channel, main window, document, real-time channel, real-time
// thread), to charting clients on port 2189.
//
//   feed_path_benchmark [--symbols 100,1000] [--clients 1,10] [--seconds S] [--interval MS]
//                       [--import N] [--no-realtime]
//
// The simulator runs in this process on port 0 with "stamped-trades": every step of a
// subscription is one trade whose price counts the subscription's steps and whose size is the
// send time (CSimStamp). With --interval 0 (the default) each subscription steps as fast as
// zorv reads, so the simulator sends at the highest rate the road takes. zorv.exe runs from the
// install folder beside this program (feed_path_benchmark-install, zorv.exe inside it) with a
// symbol set of N stocks written here, connects and collects by itself; a build folder copied
// elsewhere thus measures its own zorv. The clients are the charting client's own sessions,
// all served from one thread; each trade is timed at the read that brought it. Per row: trades
// per second each client received, trades lost (steps that never arrived, from the jumps of
// each symbol's count), the median, 99th percentile and largest delay from the simulator's send
// to the client's read, and zorv's working set when the row ended. Before the rows: how long
// the subscriptions took from the first one the simulator saw.
//
// With --import N, zorv imports a .vsc file of N new symbols (File, Import, as a user does it)
// two seconds into the first row of each symbol set; that row's largest delay is the longest
// the quotes waited for it.
//
// Then, in the same run, the real-time thread alone (ruv_realtime_benchmark beside this program,
// 1 and 10 clients), for comparison.
//
// It uses the HKCU options of zorv in the Wine prefix it runs in (as tools/run.sh does), and port
// 2189, of which a machine has one: run it in a build's own prefix, and where other servers may
// take that port, in a network of its own (the prefix's wineserver stopped first, so it starts
// inside), e.g.
//   tools/wine-run.sh build-X/x86_64 --stop
//   unshare -n sh -c "ip link set lo up; tools/wine-run.sh build-X/x86_64 --desktop 1280x1024
//       build-X/x86_64/server/app/engine/feed_path_benchmark.exe"
// A row whose subscriptions did not settle, or that shows trades repeated, measured a server that
// was still subscribing.
// Winsock must come before the first windows.h.
#include "neighbours/chart-client/WinsockChartRunner.h"

#include "framework/afx/MessageBox.h"
#include "framework/testing/Controls.h"
#include "framework/testing/Registry.h"
#include "framework/testing/TestProcess.h"
#include "framework/testing/WaitUntil.h"
#include "framework/testing/WindowSearch.h"
#include "neighbours/chart-client/RealTimeChartSession.h"
#include "neighbours/chart-client/StampedTradeStats.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/SimStamp.h"
#include "neighbours/tws-simulator/TwsSimulator.h"
#include "server/symbols/document/QuoriantRTDoc.h"

#include <psapi.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace gui_driver;

namespace {

const char kBaseKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS";
const char kOptionsKey[] = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS\\Options";
constexpr std::uint16_t kRealTimePort = 2189;
constexpr DWORD kStartMs = 60000;
// The feed advises what fits in its command channel per timer tick, so a large set takes a while.
constexpr DWORD kSubscribeMs = 180000;
constexpr DWORD kWarmUpMs = 2000;
constexpr ULONGLONG kSettledMs = 3000;
constexpr DWORD kPortFreeMs = 300000;
constexpr DWORD kImportAfterMs = 2000;
constexpr DWORD kDialogMs = 60000;
// The frame's "Import Quoriant RT 2.0 *.vsc configuration" command and its open dialog.
constexpr WPARAM kImportCommand = 32802;
const char kImportTitle[] = "Please select Quoriant RT configuration file";

struct Options {
    std::vector<int> symbols{100, 1000};
    std::vector<int> clients{1, 10};
    int seconds = 10;
    int intervalMs = 0;
    int importSymbols = 0;
    bool realTime = true;
};

// "100,1000": positive numbers separated by commas; empty when the text is not that.
std::vector<int> ParseList(const std::string& text)
{
    std::vector<int> values;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const int value = std::atoi(item.c_str());
        if (value <= 0 || std::to_string(value) != item) {
            return {};
        }
        values.push_back(value);
    }
    return values;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--no-realtime") {
            options.realTime = false;
            continue;
        }
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        if (name == "--symbols") {
            options.symbols = ParseList(value);
        } else if (name == "--clients") {
            options.clients = ParseList(value);
        } else if (name == "--seconds") {
            options.seconds = std::atoi(value);
        } else if (name == "--interval") {
            options.intervalMs = std::atoi(value);
        } else if (name == "--import") {
            options.importSymbols = std::atoi(value);
        } else {
            return false;
        }
    }
    return !options.symbols.empty() && !options.clients.empty() && options.seconds > 0 && options.intervalMs >= 0 &&
           options.importSymbols >= 0;
}

std::string SymbolName(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "S%04d", i);
    return name;
}

// N stocks through SMART in USD on the install folder's "Stock" template, saved with the
// document's own code, so zorv reads the set as a user's.
bool WriteSymbolSet(const std::string& installFolder, const std::string& path, int count)
{
    SDocumentServices services;
    services.installPath = [installFolder] { return installFolder; };
    services.setCurrentDirectory = [](const std::string&) { return true; };
    CQuoriantRTDoc document(std::move(services));
    const CCollectionTemplate* stock = nullptr;
    auto& templates = document.GetTemplates();
    for (int i = 0; i < templates.GetCount(); ++i) {
        if (templates[i].name == "Stock") {
            stock = &templates[i];
        }
    }
    if (stock == nullptr) {
        std::printf("feed path benchmark: no \"Stock\" template in %s\n", installFolder.c_str());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        CSymbolConfig config;
        config.tsSymbol = SymbolName(i);
        config.vendorSymbol = config.tsSymbol;
        config.templateName = stock->name;
        config.collectionTemplate = *stock;
        config.symbolType = "Stock";
        config.securityTypeName = "Stock";
        config.exchange = "SMART";
        config.exchangeId = 200;
        config.contract.symbol = config.tsSymbol;
        config.contract.secType = "STK";
        config.contract.exchange = "SMART";
        config.contract.currency = "USD";
        if (!document.AddSymbol(config)) {
            return false;
        }
    }
    return document.OnSaveDocument(path);
}

bool PortOpen(std::uint16_t port)
{
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    const bool open = ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::closesocket(s);
    return open;
}

// zorv's working set in MB (Wine tells another process's private bytes as 0).
double WorkingSetMegabytes(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(process, &counters, sizeof counters)) {
        return 0.0;
    }
    return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// One row: `clients` charting clients on port 2189 for `seconds`.
void MeasureClients(int symbols, int clients, int seconds, HANDLE zorv)
{
    std::vector<std::unique_ptr<CRealTimeChartSession>> sessions;
    std::vector<std::unique_ptr<CStampedTradeStats>> stats;
    std::vector<IChartSession*> running;
    for (int i = 0; i < clients; ++i) {
        sessions.push_back(std::make_unique<CRealTimeChartSession>("BENCH" + std::to_string(i), std::vector<std::string>{SymbolName(0)}));
        stats.push_back(std::make_unique<CStampedTradeStats>());
        sessions.back()->MeasureStampedTrades(stats.back().get());
        running.push_back(sessions.back().get());
    }
    CWinsockChartRunner runner;
    const std::vector<CWinsockChartRunner::Outcome> outcomes = runner.Run(kRealTimePort, running, seconds);
    CStampedTradeStats all;
    int ended = 0;
    for (std::size_t i = 0; i < stats.size(); ++i) {
        all.Merge(*stats[i]);
        ended += outcomes[i].connected && outcomes[i].error == 0 && outcomes[i].failure.empty() ? 0 : 1;
    }
    // The span the trades came over, measured from the first to the last receipt.
    const double span = static_cast<double>(CSimStamp::Delay(all.GetFirstReceipt(), all.GetLastReceipt())) / 1e6;
    const double perClient = span > 0 ? static_cast<double>(all.GetTrades()) / clients / span : 0.0;
    std::printf("%7d %7d %12.0f %12.0f %10llu %8llu %10.2f %10.2f %10.2f %8.1f %6d\n", symbols, clients, perClient,
                perClient * clients, all.GetTrades(), all.GetLost(), all.DelayQuantile(0.5) / 1000.0,
                all.DelayQuantile(0.99) / 1000.0, all.DelayQuantile(1.0) / 1000.0, WorkingSetMegabytes(zorv), ended);
    if (all.GetRepeated() != 0 || all.GetUnstamped() != 0) {
        std::printf("        (%llu trades repeated or out of order, %llu not stamped)\n", all.GetRepeated(),
                    all.GetUnstamped());
    }
}

// A .vsc file of `count` symbols named apart from the set's: a 32-bit count, then per record
// four archive strings of one length byte each (vendor symbol, TS/MS name, unused, template).
bool WriteVscFile(const std::string& path, int count)
{
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t records = static_cast<std::uint32_t>(count);
    out.write(reinterpret_cast<const char*>(&records), sizeof records);
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "V%06d", i);
        for (const std::string& text : {std::string(name), std::string(name), std::string(), std::string("Stock")}) {
            out.put(static_cast<char>(text.size()));
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
    }
    return static_cast<bool>(out);
}

// File, Import on zorv's frame, and `path` typed into the open dialog.
bool ImportVsc(DWORD pid, const std::string& path)
{
    // Collecting by itself, zorv keeps its frame hidden in the tray.
    HWND frame = FindWindowEndingWith(pid, " - Quoriant RT");
    if (frame == nullptr) {
        return false;
    }
    PostCommand(frame, kImportCommand);
    HWND dialog = FindTopWindow(pid, "#32770", kImportTitle, kDialogMs);
    HWND edit = dialog != nullptr ? FindChild(dialog, 1148) : nullptr;  // the file name box
    if (edit != nullptr && GetClassName(edit) == "ComboBoxEx32") {
        edit = FindChild(edit, "Edit", "") != nullptr ? FindChild(edit, "Edit", "") : edit;
    }
    if (edit == nullptr || !SetText(edit, path)) {
        return false;
    }
    PostCommand(dialog, IDOK, BN_CLICKED, FindChild(dialog, IDOK));
    return true;
}

// The server's install folder beside this program, with zorv.exe in it.
std::string InstallFolder()
{
    return GetBuildPath(ZORV_TEST_INSTALL_FOLDER);
}

bool RunSymbols(const Options& options, int symbols)
{
    const std::string installFolder = InstallFolder();
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string setPath = std::string(temp) + "feed-path-" + std::to_string(symbols) + ".qvs";
    if (!WriteSymbolSet(installFolder, setPath, symbols)) {
        std::printf("feed path benchmark: the symbol set %s cannot be written\n", setPath.c_str());
        return false;
    }
    CSimScript script;
    std::string error;
    CSimScript::Parse("tick-interval " + std::to_string(options.intervalMs) + "\nstamped-trades\n", script, error);
    CTwsSimulator simulator(176, script);
    std::atomic<int> subscribed{0};
    std::atomic<int> cancelled{0};
    std::atomic<ULONGLONG> lastChange{0};
    std::atomic<ULONGLONG> firstRequest{0};
    std::atomic<ULONGLONG> allSubscribed{0};
    simulator.GetLog().SetListener([&](const SimRequest& request) {
        if (request.beforeNextValidId) {
            return;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (request.name == "REQ_MKT_DATA") {
            ++subscribed;
            ULONGLONG none = 0;
            firstRequest.compare_exchange_strong(none, now);
        } else if (request.name == "CANCEL_MKT_DATA") {
            ++cancelled;
        } else {
            return;
        }
        lastChange = now;
        if (allSubscribed.load() == 0 && subscribed.load() - cancelled.load() >= symbols) {
            allSubscribed = now;
        }
    });
    if (!simulator.Start(0)) {
        std::printf("feed path benchmark: the simulator cannot listen\n");
        return false;
    }
    WriteRegString(kBaseKey, "ZORVv3Path", installFolder);
    WriteRegString(kOptionsKey, "host", "127.0.0.1");
    WriteRegDword(kOptionsKey, "port", simulator.GetPort());
    WriteRegString(kOptionsKey, "defaultCfg", setPath);
    WriteRegDword(kOptionsKey, "autoLoad", 1);
    WriteRegDword(kOptionsKey, "autoConnect", 1);
    WriteRegDword(kOptionsKey, "ruvSysTrace", 0);

    // Port 2189 is one per machine: another server (a test's, say) must be gone first.
    if (!WaitUntil([] { return !PortOpen(kRealTimePort); }, kPortFreeMs, 500)) {
        std::printf("feed path benchmark: port %u stays taken by another program\n", kRealTimePort);
        return false;
    }
    CTestProcess zorv;
    if (!zorv.Start("\"" + installFolder + "\\zorv.exe\" /nologo", installFolder) ||
        !WaitUntil([] { return PortOpen(kRealTimePort); }, kStartMs, 100)) {
        std::printf("feed path benchmark: zorv did not open port %u\n", kRealTimePort);
        return false;
    }
    // Until every symbol is subscribed and the subscriptions have stood still for a while: a
    // subscription that starts again restarts its step count.
    const bool all = WaitUntil(
        [&] { return subscribed.load() - cancelled.load() >= symbols && ::GetTickCount64() - lastChange > kSettledMs; },
        kSubscribeMs, 100);
    std::printf("        (%d subscriptions, %d cancelled%s", subscribed.load(), cancelled.load(),
                all ? "" : "; not settled, measured anyway");
    if (allSubscribed.load() != 0) {
        std::printf("; all %d subscribed %.1f s after the first", symbols,
                    static_cast<double>(allSubscribed.load() - firstRequest.load()) / 1000.0);
    }
    std::printf(")\n");
    ::Sleep(kWarmUpMs);
    const std::string vscPath = std::string(temp) + "feed-path-import.vsc";
    bool importPending = options.importSymbols > 0 && WriteVscFile(vscPath, options.importSymbols);
    for (int clients : options.clients) {
        std::thread importer;
        if (importPending) {
            importer = std::thread([&] {
                ::Sleep(kImportAfterMs);
                std::printf("        (importing %d symbols from a .vsc file during this row%s)\n", options.importSymbols,
                            ImportVsc(zorv.GetPid(), vscPath) ? "" : ": the import could not be started");
            });
            importPending = false;
        }
        MeasureClients(symbols, clients, options.seconds, zorv.GetHandle());
        if (importer.joinable()) {
            importer.join();
        }
    }
    ::DeleteFileA(vscPath.c_str());
    std::printf("        (%d subscriptions, %d cancelled by the end)\n", subscribed.load(), cancelled.load());
    zorv.Terminate();
    zorv.WaitForExit(kStartMs);
    simulator.Stop();
    ::DeleteFileA(setPath.c_str());
    return true;
}

// The real-time thread alone, for comparison: its own benchmark beside this program.
void RunRealTimeAlone(int seconds)
{
    std::printf("\nThe real-time thread alone (quote records written straight into its channel):\n");
    std::fflush(stdout);
    CTestProcess realTime;
    const std::string command = "\"" + GetProgramFolder() + "ruv_realtime_benchmark.exe\" --clients 1,10 --rates 20000,50000,100000,200000 --seconds " +
                                std::to_string(std::max(1, seconds / 3));
    if (!realTime.Start(command) || !realTime.WaitForExit(600000)) {
        std::printf("feed path benchmark: ruv_realtime_benchmark.exe did not run beside this program\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::printf("usage: feed_path_benchmark [--symbols 100,1000] [--clients 1,10] [--seconds S] [--interval MS] "
                    "[--import N] [--no-realtime]\n");
        return 2;
    }
    afx::SetMessageBoxHandler([](const std::string& text, unsigned) {
        std::printf("feed path benchmark: message box: %s\n", text.c_str());
        return static_cast<int>(afx::kIdOk);
    });
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    std::printf("Simulator (stamped trades, tick interval %d ms) -> zorv.exe -> charting clients on port %u, %d s per "
                "row\n",
                options.intervalMs, kRealTimePort, options.seconds);
    std::printf("%7s %7s %12s %12s %10s %8s %10s %10s %10s %8s %6s\n", "symbols", "clients", "trades/s", "delivered/s",
                "trades", "lost", "median ms", "p99 ms", "max ms", "zorv MB", "ended");
    int failures = 0;
    for (int symbols : options.symbols) {
        failures += RunSymbols(options, symbols) ? 0 : 1;
    }
    if (options.realTime) {
        RunRealTimeAlone(options.seconds);
    }
    ::WSACleanup();
    return failures == 0 ? 0 : 1;
}
