// Throughput and delay of the real-time port: quote records written into the real-time
// channel, broadcast by the server thread, received by charting clients over TCP.
//
//   ruv_realtime_benchmark [--clients 1,10,50] [--rates R1,R2,...] [--seconds S]
//                          [--client-threads T]
//   ruv_realtime_benchmark --profile      each stage of the path alone (see BenchProfile.h)
//
// One process plays all parts, as the server does: this thread is the main frame (it creates
// the channels as master, writes quote records at the chosen rate with WriteRecordArray and
// posts 0x912 after each batch), the real-time server thread serves port 0 (any free port) on
// 127.0.0.1, and T threads run the clients with the charting client's runner and decoder. For
// each client count the rates are tried in ascending order until one loses records or cannot
// be written on time.
//
// Each record carries its sequence number in its trade volume and its write time in its
// session volume (microseconds of one performance counter, see CBenchClock); both reach the
// client unchanged in the trade message. Delays are taken per trade message, from the moment
// its record was written into the channel to the return of the recv that brought it.
#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/SocketInit.h"
// The benchmark drives the port with the real charting client; no library links it.
#include "neighbours/chart-client/WinsockChartRunner.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchClientSession.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchClock.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchProfile.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchServerThread.h"
#include "server/feed/channels/ChannelNames.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Record = CTradeDataRecordDword;
using QuoteChannel = CMemoryCommunicationControl<Record>;

constexpr int kSymbols = 100;
constexpr DWORD kAuthoriseWaitMs = 10000;
// How long the clients may take to receive the last records once writing has stopped.
constexpr DWORD kDrainMs = 3000;
// A rate counts as written on time when the harness got this share of it into the channel.
constexpr double kOnTime = 0.98;

struct Options {
    std::vector<int> clients{1, 10, 50};
    std::vector<int> rates{10000, 20000, 30000, 40000, 50000, 60000, 80000, 100000, 120000, 150000, 200000, 300000};
    double seconds = 3.0;
    int clientThreads = 0;  // 0: one per client, at most 8
};

struct Result {
    int clients = 0;
    int rate = 0;
    double written = 0;         // records per second the channel took
    long long records = 0;      // records written
    long long missing = 0;      // trade messages not received, over all clients
    long long quoteMissing = 0;
    long long outOfOrder = 0;
    int dropped = 0;            // clients closed by the server or failed
    double drainMs = 0;
    std::uint32_t median = 0;
    std::uint32_t p99 = 0;
    std::uint32_t max = 0;
    double serverCpu = 0;       // share of one core, while writing and draining
    double clientCpu = 0;
    double harnessCpu = 0;
    bool Passed() const
    {
        return missing == 0 && quoteMissing == 0 && outOfOrder == 0 && dropped == 0 && written >= kOnTime * rate;
    }
};

std::vector<int> ParseList(const char* text)
{
    std::vector<int> values;
    for (const char* at = text; *at != 0;) {
        char* end = nullptr;
        const long value = std::strtol(at, &end, 10);
        if (end == at || value <= 0) {
            return {};
        }
        values.push_back(static_cast<int>(value));
        at = *end == ',' ? end + 1 : end;
    }
    return values;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--clients") {
            options.clients = ParseList(argv[i + 1]);
        } else if (name == "--rates") {
            options.rates = ParseList(argv[i + 1]);
        } else if (name == "--seconds") {
            options.seconds = std::atof(argv[i + 1]);
        } else if (name == "--client-threads") {
            options.clientThreads = std::atoi(argv[i + 1]);
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options.clients.empty() && !options.rates.empty() && options.seconds > 0 &&
           options.clientThreads >= 0;
}

std::vector<Record> MakeSymbolRecords()
{
    std::vector<Record> records(kSymbols);
    for (int i = 0; i < kSymbols; ++i) {
        char symbol[8];
        std::snprintf(symbol, sizeof symbol, "S%03d", i);
        Record& r = records[static_cast<std::size_t>(i)];
        r.m_symbol = symbol;
        r.m_time = COleDateTime(2026, 3, 5, 14, 30, 15);
        r.m_tradeBase = 100;
        r.m_askBidBase = 100;
        r.m_tradePrice = 12345 + i;
        r.m_bid = 12340 + i;
        r.m_ask = 12350 + i;
        r.m_bidSize = 300;
        r.m_askSize = 500;
        r.m_fieldMask = Record::tradePriceBit | Record::bidBit | Record::askBit | Record::bidSizeBit |
                        Record::askSizeBit | Record::tradeVolumeBit | Record::sessionVolumeBit;
    }
    return records;
}

double CpuSeconds(HANDLE thread)
{
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user)) {
        return 0;
    }
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

std::string LoadAverage()
{
    // Wine shows the host's file system as drive Z:.
    FILE* file = std::fopen("Z:\\proc\\loadavg", "r");
    if (file == nullptr) {
        return "n/a";
    }
    char text[64] = {};
    const bool read = std::fgets(text, sizeof text, file) != nullptr;
    std::fclose(file);
    if (!read) {
        return "n/a";
    }
    std::string load(text);
    // The first three fields: 1, 5 and 15 minutes.
    std::size_t end = 0;
    for (int field = 0; field < 3 && end != std::string::npos; ++field) {
        end = load.find(' ', end + 1);
    }
    return load.substr(0, end);
}

class CHarness {
public:
    CHarness(QuoteChannel& channel, const CThreadHandle& server, HANDLE serverHandle, UINT port,
             const CBenchClock& clock)
        : m_channel(channel), m_server(server), m_serverHandle(serverHandle), m_port(port), m_clock(clock),
          m_symbols(MakeSymbolRecords())
    {
    }

    Result Run(int clients, int rate, const Options& options);

private:
    void Post(WPARAM code)
    {
        static const UINT kMainToServer = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);
        while (!m_server.PostThreadMessage(kMainToServer, code, 0) && m_server.IsRunning()) {
            ::Sleep(0);
        }
    }
    long long WriteAtRate(int rate, double seconds, double& elapsed);
    static void Summarise(std::vector<std::unique_ptr<CBenchClientSession>>& sessions,
                          const std::vector<CWinsockChartRunner::Outcome>& outcomes, Result& result);

    QuoteChannel& m_channel;
    const CThreadHandle& m_server;
    HANDLE m_serverHandle;
    UINT m_port;
    const CBenchClock& m_clock;
    std::vector<Record> m_symbols;
};

long long CHarness::WriteAtRate(int rate, double seconds, double& elapsed)
{
    const std::uint32_t start = m_clock.NowMicroseconds();
    const auto total = static_cast<long long>(rate * seconds);
    long long written = 0;
    std::vector<Record> batch;
    for (;;) {
        const std::uint32_t now = m_clock.NowMicroseconds();
        const double since = (now - start) / 1e6;
        const long long due = std::min(total, static_cast<long long>(rate * since));
        if (written >= total || since > seconds + 1.0) {
            elapsed = since;
            return written;
        }
        if (due <= written) {
            ::Sleep(1);
            continue;
        }
        batch.clear();
        for (long long sequence = written; sequence < due; ++sequence) {
            batch.push_back(m_symbols[static_cast<std::size_t>(sequence % kSymbols)]);
            batch.back().m_tradeVolume = static_cast<std::uint32_t>(sequence);
        }
        // The write time is taken as late as it can be: just before the records go in.
        const std::uint32_t writeTime = m_clock.NowMicroseconds();
        for (Record& record : batch) {
            record.m_sessionVolume = writeTime;
        }
        const int taken = m_channel.WriteRecordArray(batch, 0);
        written += taken;
        if (taken > 0) {
            Post(server_messages::kQuoteRecords);
        } else {
            ::Sleep(0);  // both buffers full: the server thread drains them
        }
    }
}

Result CHarness::Run(int clients, int rate, const Options& options)
{
    Result result;
    result.clients = clients;
    result.rate = rate;
    const auto expected = static_cast<std::size_t>(rate * options.seconds) + 1;
    std::vector<std::unique_ptr<CBenchClientSession>> sessions;
    for (int i = 0; i < clients; ++i) {
        sessions.push_back(std::make_unique<CBenchClientSession>("BenchChart " + std::to_string(i), m_clock, expected));
    }
    const int threadCount = options.clientThreads > 0 ? std::min(options.clientThreads, clients) : std::min(clients, 8);
    std::vector<std::unique_ptr<CWinsockChartRunner>> runners;
    std::vector<std::vector<IChartSession*>> shares(static_cast<std::size_t>(threadCount));
    std::vector<std::vector<CWinsockChartRunner::Outcome>> outcomes(static_cast<std::size_t>(threadCount));
    for (int i = 0; i < clients; ++i) {
        shares[static_cast<std::size_t>(i % threadCount)].push_back(sessions[static_cast<std::size_t>(i)].get());
    }
    std::vector<std::thread> threads;
    std::vector<HANDLE> threadHandles(static_cast<std::size_t>(threadCount), nullptr);
    for (int t = 0; t < threadCount; ++t) {
        runners.push_back(std::make_unique<CWinsockChartRunner>());
        threads.emplace_back([&, t] {
            ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                              &threadHandles[static_cast<std::size_t>(t)], 0, FALSE, DUPLICATE_SAME_ACCESS);
            outcomes[static_cast<std::size_t>(t)] =
                runners[static_cast<std::size_t>(t)]->Run(static_cast<std::uint16_t>(m_port),
                                                          shares[static_cast<std::size_t>(t)], 0);
        });
    }
    const DWORD authoriseStart = ::GetTickCount();
    auto allAuthorised = [&] {
        return std::all_of(sessions.begin(), sessions.end(), [](const auto& s) { return s->IsAuthorised(); });
    };
    while (!allAuthorised() && ::GetTickCount() - authoriseStart < kAuthoriseWaitMs) {
        ::Sleep(5);
    }

    auto clientCpu = [&] {
        double sum = 0;
        for (HANDLE h : threadHandles) {
            sum += h != nullptr ? CpuSeconds(h) : 0;
        }
        return sum;
    };
    const double serverCpuStart = CpuSeconds(m_serverHandle);
    const double clientCpuStart = clientCpu();
    const double harnessCpuStart = CpuSeconds(::GetCurrentThread());
    const std::uint32_t started = m_clock.NowMicroseconds();

    double elapsed = 0;
    result.records = WriteAtRate(rate, options.seconds, elapsed);
    result.written = result.records / std::max(elapsed, options.seconds);

    const std::uint32_t drainStart = m_clock.NowMicroseconds();
    auto allReceived = [&] {
        return std::all_of(sessions.begin(), sessions.end(),
                           [&](const auto& s) { return s->GetTradesReceived() >= result.records; });
    };
    while (!allReceived() && m_clock.NowMicroseconds() - drainStart < kDrainMs * 1000) {
        ::Sleep(1);
    }
    const std::uint32_t finished = m_clock.NowMicroseconds();
    result.drainMs = (finished - drainStart) / 1000.0;
    const double wall = (finished - started) / 1e6;
    result.serverCpu = (CpuSeconds(m_serverHandle) - serverCpuStart) / wall;
    result.clientCpu = (clientCpu() - clientCpuStart) / wall;
    result.harnessCpu = (CpuSeconds(::GetCurrentThread()) - harnessCpuStart) / wall;

    for (auto& runner : runners) {
        runner->Stop();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (HANDLE h : threadHandles) {
        if (h != nullptr) {
            ::CloseHandle(h);
        }
    }
    std::vector<CWinsockChartRunner::Outcome> all;
    for (const auto& part : outcomes) {
        all.insert(all.end(), part.begin(), part.end());
    }
    Summarise(sessions, all, result);
    // Lets the server thread take the closes before the next run connects.
    ::Sleep(300);
    return result;
}

void CHarness::Summarise(std::vector<std::unique_ptr<CBenchClientSession>>& sessions,
                         const std::vector<CWinsockChartRunner::Outcome>& outcomes, Result& result)
{
    std::vector<std::uint32_t> delays;
    for (const auto& session : sessions) {
        const long long trades = session->GetTradesReceived();
        result.missing += std::max(0LL, result.records - trades);
        result.quoteMissing += std::max(0LL, result.records - static_cast<long long>(session->GetQuotesReceived()));
        result.outOfOrder += session->GetOutOfOrder();
        delays.insert(delays.end(), session->GetDelays().begin(), session->GetDelays().end());
    }
    for (const CWinsockChartRunner::Outcome& outcome : outcomes) {
        // Stop closes a connection without an error; anything else means it ended early.
        if (!outcome.connected || outcome.closedByServer || outcome.error != 0 || !outcome.failure.empty()) {
            ++result.dropped;
        }
    }
    if (delays.empty()) {
        return;
    }
    auto at = [&](double share) {
        const auto index = static_cast<std::size_t>(share * static_cast<double>(delays.size() - 1));
        std::nth_element(delays.begin(), delays.begin() + static_cast<std::ptrdiff_t>(index), delays.end());
        return delays[index];
    };
    result.median = at(0.5);
    result.p99 = at(0.99);
    result.max = *std::max_element(delays.begin(), delays.end());
}

void PrintHeader()
{
    std::printf("%7s %9s %10s %9s %8s %7s %8s %9s %9s %10s %6s %6s %6s  %s\n", "clients", "target/s", "written/s",
                "records", "missing", "dropped", "drain_ms", "median_us", "p99_us", "max_us", "srvCPU", "cliCPU",
                "harCPU", "result");
}

void PrintRow(const Result& r)
{
    std::printf("%7d %9d %10.0f %9lld %8lld %7d %8.0f %9u %9u %10u %5.0f%% %5.0f%% %5.0f%%  %s\n", r.clients, r.rate,
                r.written, r.records, r.missing + r.quoteMissing + r.outOfOrder, r.dropped, r.drainMs, r.median,
                r.p99, r.max, 100 * r.serverCpu, 100 * r.clientCpu, 100 * r.harnessCpu,
                r.Passed() ? "ok" : (r.written < kOnTime * r.rate ? "LATE" : "LOSS"));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (argc == 2 && std::strcmp(argv[1], "--profile") == 0) {
        AfxSetAppName("rtbench");
        AfxSocketInit();
        RunBenchProfile();
        return 0;
    }
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: ruv_realtime_benchmark [--clients 1,10,50] [--rates R1,R2,...] [--seconds S] "
                     "[--client-threads T]\n");
        return 2;
    }
    AfxSetAppName("rtbench");
    afx::SetMessageBoxHandler([](const std::string& text, const std::string&, unsigned) {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
        return afx::kIdOk;
    });
    if (!AfxSocketInit()) {
        std::fprintf(stderr, "no sockets\n");
        return 1;
    }
    QuoteChannel quotes;
    CMemoryCommunicationControl<MYGENERALFLOAT> floats;
    if (!quotes.CreateArray(channel_names::kRealTimeMainToClient, TRUE) ||
        !floats.CreateArray(channel_names::kRealTimeMainToClientFloat, TRUE)) {
        std::fprintf(stderr, "cannot create the channels\n");
        return 1;
    }
    HWND window = ::CreateWindowExA(0, "STATIC", "main frame", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    const CBenchClock clock;
    auto* server = new CBenchServerThread;
    server->m_bAutoDelete = FALSE;
    CThreadHandle serverThread = server->CreateThread();
    const UINT port = serverThread.IsValid() ? server->WaitForPort(20000) : 0;
    if (port == 0) {
        std::fprintf(stderr, "the server thread did not start\n");
        return 1;
    }
    HANDLE serverHandle = ::OpenThread(THREAD_QUERY_INFORMATION, FALSE, serverThread.GetThreadId());
    const UINT mainToServer = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);
    serverThread.PostThreadMessage(mainToServer, server_messages::kMainWindow, reinterpret_cast<LPARAM>(window));

    std::printf("real-time port %u; %d symbols; %.1f s per run; load average before: %s\n", port, kSymbols,
                options.seconds, LoadAverage().c_str());
    PrintHeader();
    CHarness harness(quotes, serverThread, serverHandle, port, clock);
    for (int clients : options.clients) {
        for (int rate : options.rates) {
            const Result result = harness.Run(clients, rate, options);
            PrintRow(result);
            if (!result.Passed()) {
                break;
            }
        }
    }
    std::printf("load average after: %s\n", LoadAverage().c_str());

    serverThread.PostThreadMessage(mainToServer, server_messages::kCloseAndEnd, 0);
    serverThread.Wait(20000);
    ::CloseHandle(serverHandle);
    delete server;
    ::DestroyWindow(window);
    return 0;
}
