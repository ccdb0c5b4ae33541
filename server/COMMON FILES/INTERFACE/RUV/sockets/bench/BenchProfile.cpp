#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchProfile.h"

// Winsock must come before the first windows.h.
#include <winsock2.h>

#include "server/COMMON FILES/INTERFACE/RUV/realtime/QuoteBroadcaster.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/bench/BenchClock.h"
#include "server/feed/channels/MemoryCommunicationControl.h"
#include "server/feed/records/TradeDataRecordDword.h"

#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Record = CTradeDataRecordDword;

constexpr int kRecords = 200000;
constexpr std::size_t kMessageSize = 173;  // a trade message for a 4-character symbol
constexpr std::size_t kBatchBytes = 64 * 1024;

Record SampleRecord()
{
    Record r;
    r.m_symbol = "S001";
    r.m_time = COleDateTime(2026, 3, 5, 14, 30, 15);
    r.m_tradeBase = 100;
    r.m_askBidBase = 100;
    r.m_tradePrice = 12345;
    r.m_bid = 12340;
    r.m_ask = 12350;
    r.m_fieldMask = Record::tradePriceBit | Record::bidBit | Record::askBit;
    return r;
}

double Rate(long long count, std::uint32_t startUs, const CBenchClock& clock)
{
    return count / ((clock.NowMicroseconds() - startUs) / 1e6);
}

void ProfileChannel(const CBenchClock& clock)
{
    CMemoryCommunicationControl<Record> channel;
    if (!channel.CreateArray("RTBENCHPROFILEDWORDEXTENDED", TRUE)) {
        std::printf("channel: cannot create\n");
        return;
    }
    const std::vector<Record> batch(100, SampleRecord());
    long long moved = 0;
    const std::uint32_t start = clock.NowMicroseconds();
    while (moved < kRecords) {
        for (int start = 0; start < static_cast<int>(batch.size());) {
            const int n = channel.WriteRecordArray(batch, start);
            if (n == 0) {
                break;
            }
            start += n;
        }
        std::vector<Record>* records = nullptr;
        moved += channel.ReadAllRecords(&records);
        channel.LockRecords();
        channel.UnlockRecords(TRUE);
    }
    std::printf("channel write + drain:          %10.0f records/s\n", Rate(moved, start, clock));
}

class CCountingSink : public IQuoteBroadcastSink {
public:
    void SendToAllClients(std::uint8_t* message, std::size_t length) override
    {
        bytes += length;
        last = message[length - 1];
    }
    std::size_t bytes = 0;
    std::uint8_t last = 0;
};

void ProfileBroadcast(const CBenchClock& clock)
{
    CQuoteBroadcaster broadcaster;
    CCountingSink sink;
    const Record sample = SampleRecord();
    const std::uint32_t start = clock.NowMicroseconds();
    for (int i = 0; i < kRecords; ++i) {
        Record record = sample;
        broadcaster.BroadcastQuote(record, sink, nullptr);
    }
    std::printf("rescale + quote and trade msgs: %10.0f records/s\n", Rate(kRecords, start, clock));
}

void ProfileLoopback(const CBenchClock& clock)
{
    SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::listen(listener, 1);
    int size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::printf("loopback: cannot connect\n");
        return;
    }
    SOCKET server = ::accept(listener, nullptr, nullptr);
    const long long total = static_cast<long long>(kRecords) * 2 * kMessageSize;
    std::thread reader([&] {
        std::vector<char> buffer(kBatchBytes);
        long long received = 0;
        while (received < total) {
            const int n = ::recv(client, buffer.data(), static_cast<int>(buffer.size()), 0);
            if (n <= 0) {
                break;
            }
            received += n;
        }
    });
    const std::vector<char> batch(kBatchBytes - kBatchBytes % kMessageSize, 'x');
    const std::uint32_t start = clock.NowMicroseconds();
    long long sent = 0;
    int calls = 0;
    while (sent < total) {
        const int n = ::send(server, batch.data(), static_cast<int>(std::min<long long>(batch.size(), total - sent)), 0);
        if (n <= 0) {
            break;
        }
        sent += n;
        ++calls;
    }
    reader.join();
    std::printf("loopback TCP, one client:       %10.0f records/s (2 messages each, %d sends)\n",
                Rate(sent / (2 * static_cast<long long>(kMessageSize)), start, clock), calls);
    ::closesocket(server);
    ::closesocket(client);
    ::closesocket(listener);
}

}  // namespace

void RunBenchProfile()
{
    const CBenchClock clock;
    ProfileChannel(clock);
    ProfileBroadcast(clock);
    ProfileLoopback(clock);
}
