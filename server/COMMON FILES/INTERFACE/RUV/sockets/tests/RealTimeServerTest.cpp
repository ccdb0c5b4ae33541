// The real-time server thread against real TCP clients on 127.0.0.1, with this test playing the
// main frame: it creates the channels, writes quote records, posts the thread's messages.
#include "server/COMMON FILES/INTERFACE/RUV/sockets/RealTimeServerSocketThread.h"

#include "framework/afx/AppName.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/Archive.h"
#include "framework/afx/SocketInit.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/DodureDataSocket.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeStatusFrame.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/ServerThreadMessages.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/BlockingTestClient.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/TestOptions.h"
#include "server/COMMON FILES/INTERFACE/RUV/sockets/tests/TestWorkFolder.h"
#include "server/feed/channels/MemoryCommunicationControl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

using Record = CTradeDataRecordDword;
using Bytes = std::vector<std::uint8_t>;

constexpr auto kRealTimeBound = std::chrono::seconds(20);
const UINT kRealTimeMainToServer = CWinThread::RegisterThreadMessage(server_messages::kMainToServer);
const UINT kRealTimeProbeMessage = CWinThread::RegisterThreadMessage("RTSERVERTEST_PROBE");

// What the thread under test reports, written on its thread and read by the test.
struct RealTimeProbe {
    std::mutex lock;
    std::condition_variable changed;
    std::optional<bool> started;
    UINT port = 0;
    std::vector<HWND> mainWindows;  // one per probe message
    std::vector<SOCKET> clients;    // the server's handles of its clients, in accepting order

    template <class Condition>
    bool WaitUntil(Condition condition)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, kRealTimeBound, condition);
    }
};

class TestRealTimeThread : public CRealTimeServerSocketThread {
public:
    TestRealTimeThread(RealTimeProbe& probe, UINT port, UINT statusPeriodMs)
        : CRealTimeServerSocketThread(port, statusPeriodMs), m_probe(probe)
    {
    }

    BOOL InitInstance() override
    {
        const BOOL ok = CRealTimeServerSocketThread::InitInstance();
        std::lock_guard<std::mutex> guard(m_probe.lock);
        m_probe.started = ok != FALSE;
        m_probe.port = ok ? GetListenPort() : 0;
        m_probe.changed.notify_all();
        return ok;
    }

    BOOL OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRealTimeProbeMessage) {
            std::lock_guard<std::mutex> guard(m_probe.lock);
            m_probe.mainWindows.push_back(GetMainWindow());
            m_probe.clients.clear();
            for (const CDodureDataSocket* client : GetServerSocket().m_clients) {
                m_probe.clients.push_back(client->m_hSocket);
            }
            m_probe.changed.notify_all();
            return TRUE;
        }
        return CRealTimeServerSocketThread::OnThreadMessage(message, wParam, lParam);
    }

private:
    RealTimeProbe& m_probe;
};

Record Quote(const std::string& symbol, std::int32_t ask, std::int32_t bid, std::int32_t trade)
{
    Record record;
    record.m_symbol = symbol;
    record.m_time = COleDateTime(2024, 3, 5, 14, 30, 15);
    record.m_tradeBase = 100;
    record.m_askBidBase = 100;
    record.m_ask = ask;
    record.m_bid = bid;
    record.m_tradePrice = trade;
    record.m_askSize = 3;
    record.m_bidSize = 4;
    record.m_tradeVolume = 100;
    record.m_fieldMask = Record::askBit | Record::bidBit | Record::tradePriceBit | Record::askSizeBit |
                         Record::bidSizeBit | Record::tradeVolumeBit;
    return record;
}

std::string SymbolOf(const Bytes& message)
{
    return std::string(reinterpret_cast<const char*>(message.data() + 40));
}

// The kind code of a trade or quote message: 6 bytes at 100 of the quote block.
Bytes KindCodeOf(const Bytes& message)
{
    const std::size_t at = 41 + SymbolOf(message).size() + 100;
    return Bytes(message.begin() + static_cast<std::ptrdiff_t>(at), message.begin() + static_cast<std::ptrdiff_t>(at) + 6);
}

const Bytes kQuoteCode = {0x47, 0x78, 0x44, 0x40, 0x40, 0x70};
const Bytes kTradeCode = {0x46, 0x40, 0x44, 0x60, 0x40, 0x48};

std::uint32_t Now()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

// The harness in place of the main frame.
class RealTimeServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AfxSetAppName("rtservertest");
        ASSERT_TRUE(AfxSocketInit());
    }

    void SetUp() override
    {
        m_previousBoxes = afx::SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
            m_boxes.push_back(text);
            return afx::kIdOk;
        });
        m_window = ::CreateWindowExA(0, "STATIC", "main frame", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, m_window);
    }

    void TearDown() override
    {
        if (m_thread.IsValid() && m_thread.IsRunning()) {
            Post(server_messages::kEndNow);
            EXPECT_TRUE(m_thread.Wait(20000));
        }
        m_thread.Close();
        m_quotes.CloseArray();
        m_floats.CloseArray();
        ::DestroyWindow(m_window);
        afx::SetMessageBoxHandler(m_previousBoxes);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    }

    void CreateChannels(bool quotes = true, bool floats = true)
    {
        if (quotes) {
            ASSERT_TRUE(m_quotes.CreateArray("RTMAINTOCLIENTDWORDEXTENDED", TRUE));
        }
        if (floats) {
            ASSERT_TRUE(m_floats.CreateArray("RTMAINTOCLIENTMYGENERALFLOAT", TRUE));
        }
    }

    // Starts the thread and waits for the end of its start-up; true when it runs.
    bool Start(UINT port = 0, UINT statusPeriodMs = CRealTimeServerSocketThread::kDefaultStatusPeriodMs,
               std::size_t outputCap = 0)
    {
        auto* thread = new TestRealTimeThread(m_probe, port, statusPeriodMs);
        if (outputCap != 0) {
            thread->SetClientOutputCap(outputCap);
        }
        m_thread = thread->CreateThread();
        if (!m_thread.IsValid()) {
            delete thread;
            return false;
        }
        if (!m_probe.WaitUntil([this] { return m_probe.started.has_value(); })) {
            return false;
        }
        std::lock_guard<std::mutex> guard(m_probe.lock);
        m_port = m_probe.port;
        return *m_probe.started;
    }

    // As the main frame does: repeated until the thread's queue takes it.
    void Post(WPARAM code, LPARAM lParam = 0, UINT message = kRealTimeMainToServer)
    {
        const auto end = std::chrono::steady_clock::now() + kRealTimeBound;
        while (!m_thread.PostThreadMessage(message, code, lParam) && std::chrono::steady_clock::now() < end) {
            ::Sleep(2);
        }
    }

    void WriteAndAnnounce(const std::vector<Record>& records)
    {
        for (const Record& record : records) {
            ASSERT_TRUE(m_quotes.WriteRecord(record));
        }
        Post(server_messages::kQuoteRecords);
    }

    // Connects and authorises with the name; checks the echo.
    void Authorise(CBlockingTestClient& client, const std::string& name, int receiveBuffer = 0)
    {
        ASSERT_TRUE(client.Connect(m_port, receiveBuffer));
        ASSERT_TRUE(client.SendAll(CRealTimeAuthorisation::BuildRecord(name, 468)));
        Bytes echo;
        ASSERT_TRUE(client.ReadExactly(468, echo)) << name;
        EXPECT_EQ(0, std::memcmp(echo.data(), "DBCQS", 5));
        EXPECT_EQ(4u, CBlockingTestClient::Word(echo, 60));
        EXPECT_EQ(2u, CBlockingTestClient::Word(echo, 64));
        EXPECT_EQ(0u, CBlockingTestClient::Word(echo, 68));
        EXPECT_STREQ("Dodure: 4.1 (Build 79) 09/16/98", reinterpret_cast<const char*>(echo.data() + 20));
        EXPECT_EQ(30000, CBlockingTestClient::Short(echo, 262));
    }

    std::vector<SOCKET> ReportedClients()
    {
        ReportedMainWindow();
        std::lock_guard<std::mutex> guard(m_probe.lock);
        return m_probe.clients;
    }

    HWND ReportedMainWindow()
    {
        std::size_t before = 0;
        {
            std::lock_guard<std::mutex> guard(m_probe.lock);
            before = m_probe.mainWindows.size();
        }
        Post(0, 0, kRealTimeProbeMessage);
        EXPECT_TRUE(m_probe.WaitUntil([&] { return m_probe.mainWindows.size() > before; }));
        std::lock_guard<std::mutex> guard(m_probe.lock);
        return m_probe.mainWindows.back();
    }

    CTestWorkFolder m_folder{"rt_server_test"};
    CMemoryCommunicationControl<Record> m_quotes;
    CMemoryCommunicationControl<MYGENERALFLOAT> m_floats;
    RealTimeProbe m_probe;
    CThreadHandle m_thread;
    UINT m_port = 0;
    HWND m_window = nullptr;
    afx::MessageBoxCaptionHandler m_previousBoxes;
    std::vector<std::string> m_boxes;
};

TEST_F(RealTimeServerTest, AuthorisedClientsGetAQuoteAndATradeMessagePerRecord)
{
    CreateChannels();
    ASSERT_TRUE(Start());
    ASSERT_NE(0u, m_port);
    CBlockingTestClient chart;
    CBlockingTestClient metaStock;  // quiet, yet every broadcast reaches it
    CBlockingTestClient equis7;     // answered, never authorised
    CBlockingTestClient silent;     // never authorises
    Authorise(chart, "WinChart 6");
    Authorise(metaStock, "EQUIS");
    Authorise(equis7, "EQUIS 7 ");
    ASSERT_TRUE(silent.Connect(m_port));

    Record tradeOnly = Quote("IBM", 0, 0, 10550);  // ask and bid bits with zero prices: no quote
    WriteAndAnnounce({Quote("MSFT", 40125, 40120, 40122), tradeOnly});

    struct Expected {
        const char* symbol;
        const Bytes& code;
    };
    const Expected expected[] = {{"MSFT", kQuoteCode}, {"MSFT", kTradeCode}, {"IBM", kTradeCode}};
    for (CBlockingTestClient* client : {&chart, &metaStock}) {
        std::uint32_t clientWord = 1;  // the echo was the first send
        for (const Expected& next : expected) {
            Bytes message;
            ASSERT_TRUE(client->ReadFrame(message));
            EXPECT_EQ(next.symbol, SymbolOf(message));
            EXPECT_EQ(169 + std::strlen(next.symbol), message.size());
            EXPECT_EQ(next.code, KindCodeOf(message));
            EXPECT_EQ(clientWord++, CBlockingTestClient::Word(message, 12));
            EXPECT_NEAR(static_cast<double>(Now()), CBlockingTestClient::Word(message, 16), 5.0);
        }
    }
    EXPECT_TRUE(equis7.ReceivesNothingWithin(300));
    EXPECT_TRUE(silent.ReceivesNothingWithin(300));
    EXPECT_TRUE(chart.ReceivesNothingWithin(100));
}

// The main window writes nothing, and so announces nothing, while the channel is full: records
// whose announcement was missed must still go out, or the channel would stay full for good.
TEST_F(RealTimeServerTest, RecordsLeftInTheChannelWithoutAnAnnouncementStillReachTheClients)
{
    CreateChannels();
    ASSERT_TRUE(Start());
    CBlockingTestClient chart;
    Authorise(chart, "WinChart 6");

    ASSERT_TRUE(m_quotes.WriteRecord(Quote("MSFT", 40125, 40120, 40122)));
    for (const Bytes& code : {kQuoteCode, kTradeCode}) {
        Bytes message;
        ASSERT_TRUE(chart.ReadFrame(message));
        EXPECT_EQ("MSFT", SymbolOf(message));
        EXPECT_EQ(code, KindCodeOf(message));
    }
    EXPECT_TRUE(chart.ReceivesNothingWithin(200));
}

TEST_F(RealTimeServerTest, TheStatusFrameGoesToAuthorisedClientsOnItsPeriod)
{
    CreateChannels();
    ASSERT_TRUE(Start(0, 200));
    CBlockingTestClient chart;
    CBlockingTestClient equis7;
    Authorise(chart, "WinChart 6");
    Authorise(equis7, "EQUIS 7 ");

    const CRealTimeStatusFrame::Bytes canned = CRealTimeStatusFrame::Build();
    for (std::uint32_t clientWord : {1u, 2u}) {
        Bytes frame;
        ASSERT_TRUE(chart.ReadFrame(frame));
        ASSERT_EQ(canned.size(), frame.size());
        EXPECT_TRUE(std::equal(canned.begin(), canned.begin() + 12, frame.begin()));
        EXPECT_TRUE(std::equal(canned.begin() + 20, canned.end(), frame.begin() + 20));
        EXPECT_EQ(clientWord, CBlockingTestClient::Word(frame, 12));
        EXPECT_NEAR(static_cast<double>(Now()), CBlockingTestClient::Word(frame, 16), 5.0);
    }
    EXPECT_TRUE(equis7.ReceivesNothingWithin(500));
}

TEST_F(RealTimeServerTest, AClientThatAsksGetsTheStatusFrameOnlyOnceAuthorised)
{
    CreateChannels();
    ASSERT_TRUE(Start());
    const Bytes ask = CRealTimeFrame::BuildClientFrame(0, "MESSAGE_STATUS", Now());
    CBlockingTestClient stranger;
    ASSERT_TRUE(stranger.Connect(m_port));
    ASSERT_TRUE(stranger.SendAll(ask));
    EXPECT_TRUE(stranger.ReceivesNothingWithin(300));

    CBlockingTestClient chart;
    Authorise(chart, "WinChart 6");
    ASSERT_TRUE(chart.SendAll(ask));
    Bytes frame;
    ASSERT_TRUE(chart.ReadFrame(frame));
    EXPECT_EQ(94u, frame.size());
    EXPECT_EQ(1u, CBlockingTestClient::Word(frame, 12));
}

// A "parse again" notice after a receive has been parsed finds nothing left to parse: the
// cleared receive buffer never joins the record the client is still sending.
TEST_F(RealTimeServerTest, ParseAgainAddsNothingToARecordStillBeingSent)
{
    static const UINT kClientToThread = CWinThread::RegisterThreadMessage(server_messages::kClientToThread);
    CreateChannels();
    ASSERT_TRUE(Start());
    Bytes record = CRealTimeAuthorisation::BuildRecord("WinChart 6", 468);
    record[300] = 0x5A;  // carried back in the echo
    CBlockingTestClient chart;
    ASSERT_TRUE(chart.Connect(m_port));
    ASSERT_TRUE(chart.SendAll(record.data(), 200));
    EXPECT_TRUE(chart.ReceivesNothingWithin(300));
    const std::vector<SOCKET> clients = ReportedClients();
    ASSERT_EQ(1u, clients.size());
    Post(server_messages::kParseAgain, static_cast<LPARAM>(clients[0]), kClientToThread);
    ReportedClients();

    ASSERT_TRUE(chart.SendAll(record.data() + 200, record.size() - 200));
    Bytes echo;
    ASSERT_TRUE(chart.ReadExactly(468, echo));
    EXPECT_EQ(0x5A, echo[300]);
    EXPECT_EQ(30000, CBlockingTestClient::Short(echo, 262));
}

TEST_F(RealTimeServerTest, AClientThatStopsReadingIsDroppedWithoutHoldingUpTheOthers)
{
    CreateChannels();
    ASSERT_TRUE(Start(0, CRealTimeServerSocketThread::kDefaultStatusPeriodMs, 64 * 1024));
    CBlockingTestClient stalled;
    CBlockingTestClient reader;
    Authorise(stalled, "Stalled", 4096);
    Authorise(reader, "Reader");

    // Long symbols make big messages: far more than the cap and every socket buffer between.
    const std::string base(120, 'S');
    constexpr int kBatches = 150;
    constexpr int kPerBatch = 150;
    std::size_t sentBytes = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        std::vector<Record> records;
        for (int i = 0; i < kPerBatch; ++i) {
            records.push_back(Quote(base + std::to_string(batch * kPerBatch + i), 0, 0, 1000 + i));
        }
        WriteAndAnnounce(records);
        for (int i = 0; i < kPerBatch; ++i) {
            Bytes message;
            ASSERT_TRUE(reader.ReadFrame(message)) << "batch " << batch << " message " << i;
            ASSERT_EQ(base + std::to_string(batch * kPerBatch + i), SymbolOf(message));
            sentBytes += message.size();
        }
    }

    // The stalled client was cut off: its stream ends, short of what the others got, and what
    // it did get is whole messages in order, the last one perhaps cut by the close.
    Bytes all;
    ASSERT_TRUE(stalled.ReadUntilClosed(all)) << all.size() << " of " << sentBytes << " bytes";
    EXPECT_LT(all.size(), sentBytes);
    std::size_t at = 0;
    int index = 0;
    while (at + 12 <= all.size() && CBlockingTestClient::Word(all, at + 8) <= all.size() - at) {
        const Bytes message(all.begin() + static_cast<std::ptrdiff_t>(at),
                            all.begin() + static_cast<std::ptrdiff_t>(at + CBlockingTestClient::Word(all, at + 8)));
        ASSERT_EQ(0xABCDu, CBlockingTestClient::Word(message, 0)) << "at " << at;
        ASSERT_EQ(base + std::to_string(index++), SymbolOf(message));
        at += message.size();
    }
    EXPECT_GT(index, 0);
    // At most the start of one more message.
    EXPECT_LT(all.size() - at, 169 + base.size() + 6);
}

// A float quote addressed to one client, with trade, bid and ask prices.
MYGENERALFLOAT FloatQuote(SOCKET client, std::uint32_t mask)
{
    MYGENERALFLOAT quote;
    quote.symbol = "MSFT";
    quote.clientSocket = static_cast<std::uint32_t>(client);
    CArchive ar(CArchive::store, quote.block.data(), quote.block.size());
    ar << mask << std::uint32_t{0} << 101.5 << 101.25 << 101.75;
    return quote;
}

TEST_F(RealTimeServerTest, FloatQuotesGoToTheirOwnClientWithPresenceBitsForGetClients)
{
    CreateChannels();
    ASSERT_TRUE(Start());
    CBlockingTestClient getClient;
    CBlockingTestClient quiet;
    CBlockingTestClient other;
    Authorise(getClient, "GET CHART");
    Authorise(quiet, "EQUIS");
    Authorise(other, "WinChart 6");
    const std::vector<SOCKET> handles = ReportedClients();
    ASSERT_EQ(3u, handles.size());

    // Only the ask is flagged, yet the record carries a bid and a trade price too: a GET client
    // is told so in the first word of the integer record, other clients are not.
    const std::uint32_t mask = Record::askBit;
    for (SOCKET handle : handles) {
        ASSERT_TRUE(m_floats.WriteRecord(FloatQuote(handle, mask)));
    }
    Post(server_messages::kFloatQuotes);

    struct Expected {
        CBlockingTestClient* client;
        std::uint32_t bits;
    };
    for (const Expected& e : {Expected{&getClient, 0xE0000000u}, Expected{&other, 0x20000000u}}) {
        Bytes frame;
        ASSERT_TRUE(e.client->ReadFrame(frame));
        ASSERT_EQ(243u + 4, frame.size());
        EXPECT_EQ(10, CBlockingTestClient::Short(frame, 32));
        EXPECT_EQ(1u, CBlockingTestClient::Word(frame, 12));
        EXPECT_EQ(0x47, frame[frame.size() - 202 + 100]);  // the quote frame
        const std::uint32_t first = CBlockingTestClient::Word(frame, frame.size() - 202);
        EXPECT_EQ(e.bits, first & 0xE0000000u) << std::hex << first;
        EXPECT_TRUE(e.client->ReceivesNothingWithin(200));
    }
    // The quote frame is not forced: a quiet client does not get it.
    EXPECT_TRUE(quiet.ReceivesNothingWithin(200));
}

TEST_F(RealTimeServerTest, EndsInOrderOnCloseAndEnd)
{
    CreateChannels();
    ASSERT_TRUE(Start());
    CBlockingTestClient chart;
    Authorise(chart, "WinChart 6");
    Post(server_messages::kCloseAndEnd);
    ASSERT_TRUE(m_thread.Wait(20000));
    DWORD exitCode = 1;
    ASSERT_TRUE(m_thread.GetExitCode(exitCode));
    EXPECT_EQ(0u, exitCode);
    Bytes rest;
    EXPECT_TRUE(chart.ReadUntilClosed(rest));
    EXPECT_TRUE(rest.empty());
    // Nothing is written without detailed tracing.
    EXPECT_FALSE(std::filesystem::exists("SysLog"));
}

TEST_F(RealTimeServerTest, TheMainWindowIsTakenOnlyWhenItBelongsToThisProcess)
{
    CreateChannels();
    ASSERT_TRUE(Start());
    EXPECT_EQ(nullptr, ReportedMainWindow());
    Post(server_messages::kMainWindow, static_cast<LPARAM>(0x4321));  // no window at all
    EXPECT_EQ(nullptr, ReportedMainWindow());
    Post(server_messages::kMainWindow, reinterpret_cast<LPARAM>(m_window));
    EXPECT_EQ(m_window, ReportedMainWindow());
    Post(server_messages::kMainWindow, reinterpret_cast<LPARAM>(::GetDesktopWindow()));
    EXPECT_EQ(m_window, ReportedMainWindow());
}

struct MissingChannel {
    bool quotes;
    bool floats;
    const char* line;
};

TEST_F(RealTimeServerTest, AThreadWhoseChannelIsMissingEndsWithALineInTheErrorFile)
{
    const MissingChannel cases[] = {
        {false, true, " - Memory operation error! Unable to connect to RT DWORDEXTENDED data array.\r\n"},
        {true, false, " - Memory operation error! Unable to connect to RT FLOAT data array.\r\n"},
    };
    for (const MissingChannel& c : cases) {
        test_folder::Remove(m_folder.GetPath() / "dodure.err");
        CreateChannels(c.quotes, c.floats);
        m_probe.started.reset();
        EXPECT_FALSE(Start());
        ASSERT_TRUE(m_thread.Wait(20000));
        std::ifstream file("dodure.err", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // "dd/mm/yyyy : hh:mm:ss" and the message.
        ASSERT_EQ(21 + std::strlen(c.line), text.size()) << text;
        EXPECT_EQ(c.line, text.substr(21));
        EXPECT_EQ(" : ", text.substr(10, 3));
        m_quotes.CloseArray();
        m_floats.CloseArray();
    }
}

TEST_F(RealTimeServerTest, APortInUseLeavesTheThreadRunningWithoutAListener)
{
    CreateChannels();
    SOCKET taken = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, ::bind(taken, reinterpret_cast<const sockaddr*>(&address), sizeof address));
    ASSERT_EQ(0, ::listen(taken, 1));
    int size = sizeof address;
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&address), &size);

    ASSERT_TRUE(Start(::ntohs(address.sin_port)));
    EXPECT_EQ(0u, m_port);
    EXPECT_EQ(nullptr, ReportedMainWindow());  // still answering its messages
    ::closesocket(taken);
}

// With detailed tracing the broadcast records are kept and written out at the end.
TEST_F(RealTimeServerTest, ClientLogsAreWrittenAtTheEndOnlyWithDetailedTracing)
{
    struct Case {
        std::uint32_t sysLogLevel;
        bool written;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        test_folder::Remove(m_folder.GetPath() / "SysLog");
        CTestOptions options(1, c.sysLogLevel);
        CreateChannels();
        m_probe.started.reset();
        ASSERT_TRUE(Start());
        CBlockingTestClient chart;
        Authorise(chart, "WinChart 6");
        WriteAndAnnounce({Quote("MSFT", 40125, 40120, 40122)});
        Bytes message;
        ASSERT_TRUE(chart.ReadFrame(message));
        ASSERT_TRUE(chart.ReadFrame(message));
        Post(server_messages::kCloseAndEnd);
        ASSERT_TRUE(m_thread.Wait(20000));
        EXPECT_EQ(c.written, std::filesystem::exists("SysLog/RUVClient.txt"));
        if (c.written) {
            std::ifstream file("SysLog/RUVClientTrades.txt", std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NE(std::string::npos, text.find("          MSFT|    401.22000|")) << text;
        }
        m_quotes.CloseArray();
        m_floats.CloseArray();
    }
}

}  // namespace
