// Throughput of the double-buffered quote channel between two processes.
//
//   feed_channel_benchmark [records]        runs the reader and starts the writer
//
// The writer process writes quote records as fast as the channel takes them (batches of 100,
// as the main frame writes changed quotes); the reader drains them. Both ends count records
// and bytes; the same bytes copied with memcpy give the ceiling.
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using QuoteChannel = CMemoryCommunicationControl<CTradeDataRecordDword>;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kBatch = 100;

std::vector<CTradeDataRecordDword> MakeBatch()
{
    std::vector<CTradeDataRecordDword> batch(kBatch);
    for (std::size_t i = 0; i < kBatch; ++i) {
        CTradeDataRecordDword& r = batch[i];
        r.m_symbol = "SYM" + std::to_string(i);
        r.m_time = COleDateTime(2026, 12, 14, 15, 30, 0);
        r.m_tradeBase = 100;
        r.m_askBidBase = 100;
        r.m_tradePrice = 12345 + static_cast<int>(i);
        r.m_bid = 12340;
        r.m_ask = 12350;
        r.m_bidSize = 300;
        r.m_askSize = 500;
        r.m_tradeVolume = 100;
        r.m_sessionVolume = 1000000;
        r.m_fieldMask = CTradeDataRecordDword::tradePriceBit | CTradeDataRecordDword::bidBit |
                        CTradeDataRecordDword::askBit | CTradeDataRecordDword::bidSizeBit |
                        CTradeDataRecordDword::askSizeBit | CTradeDataRecordDword::tradeVolumeBit |
                        CTradeDataRecordDword::sessionVolumeBit;
    }
    return batch;
}

int RunWriter(const std::string& name, long long total)
{
    QuoteChannel channel;
    if (!channel.CreateArray(name, FALSE)) {
        return 3;
    }
    const std::vector<CTradeDataRecordDword> batch = MakeBatch();
    long long written = 0;
    while (written < total) {
        int start = 0;
        while (start < static_cast<int>(kBatch) && written < total) {
            const int n = channel.WriteRecordArray(batch, start);
            start += n;
            written += n;
            if (n == 0) {
                ::SwitchToThread();  // both buffers full: let the reader drain
            }
        }
    }
    return 0;
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void MemcpyCeiling(long long records, std::size_t recordBytes)
{
    std::vector<std::uint8_t> source(CChannelBuffer::kSize), target(CChannelBuffer::kSize);
    const std::size_t perBuffer = (CChannelBuffer::kLimit - CChannelBuffer::kHeaderSize) / recordBytes;
    const Clock::time_point start = Clock::now();
    long long copied = 0;
    while (copied < records) {
        std::memcpy(target.data(), source.data(), perBuffer * recordBytes);
        copied += static_cast<long long>(perBuffer);
    }
    const double s = Seconds(start);
    std::printf("memcpy ceiling: %.0f records/s, %.1f MB/s\n", copied / s, copied * recordBytes / s / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--writer") == 0) {
        return RunWriter(argv[2], std::atoll(argv[3]));
    }
    const long long total = argc > 1 ? std::atoll(argv[1]) : 2000000;
    const std::string name = "ChannelBenchmark" + std::to_string(::GetCurrentProcessId());
    QuoteChannel reader;
    if (!reader.CreateArray(name, TRUE)) {
        std::fprintf(stderr, "cannot create the channel\n");
        return 1;
    }

    char path[MAX_PATH];
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string commandLine = "\"" + std::string(path) + "\" --writer " + name + " " + std::to_string(total);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start the writer\n");
        return 1;
    }

    const Clock::time_point start = Clock::now();
    long long received = 0;
    std::uint64_t bytes = 0;
    while (received < total) {
        std::vector<CTradeDataRecordDword>* records = nullptr;
        const int n = reader.ReadAllRecords(&records);
        if (n > 0) {
            reader.LockRecords();
            for (int i = 0; i < n; ++i) {
                bytes += CTradeDataRecordDword::kFixedArchiveSize + (*records)[i].m_symbol.size() + 1;
            }
            reader.UnlockRecords(TRUE);
            received += n;
        } else {
            DWORD code = 0;
            if (::GetExitCodeProcess(process.hProcess, &code) && code != STILL_ACTIVE) {
                break;
            }
            ::SwitchToThread();
        }
    }
    const double s = Seconds(start);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    std::printf("channel: %lld of %lld quote records in %.2f s: %.0f records/s, %.1f MB/s\n", received, total, s,
                received / s, bytes / s / 1e6);
    MemcpyCeiling(total, received > 0 ? static_cast<std::size_t>(bytes / received) : 115);
    return received == total ? 0 : 1;
}
