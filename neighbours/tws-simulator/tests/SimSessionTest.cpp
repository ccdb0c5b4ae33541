// The simulator against our own client's codec and connection logic, in memory: both ends must
// agree on every byte.
#include "framework/tws/TwsClientSession.h"
#include "framework/tws/TwsHandshake.h"
#include "framework/tws/TwsRequestEncoder.h"
#include "framework/tws/tests/TwsTestSupport.h"
#include "neighbours/tws-simulator/SimCalendar.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/SimSession.h"
#include "neighbours/tws-simulator/SimShared.h"
#include "neighbours/tws-simulator/SimStamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using Calls = std::vector<std::string>;

// Friday 5 January 2024, 21:00 UTC.
const std::int64_t kFriday = 19727LL * 86400 + 21 * 3600;

CSimScript Script(const std::string& text)
{
    CSimScript script;
    std::string error;
    EXPECT_TRUE(CSimScript::Parse(text, script, error)) << error;
    return script;
}

Contract Stock(const std::string& symbol)
{
    Contract c;
    c.symbol = symbol;
    c.secType = "STK";
    c.exchange = "SMART";
    c.currency = "USD";
    return c;
}

// Our client session and one simulator session wired together.
class CLoopback {
public:
    CRecordingWrapper wrapper;
    CTwsClientSession client{wrapper};
    CSimShared shared;
    CSimSession sim;
    std::int64_t now = 0;

    explicit CLoopback(int version, const std::string& script = "")
        : shared(version, Script(script), [] { return kFriday; }), sim(shared, shared.NextConnection(), 0)
    {
    }

    bool Connect()
    {
        const auto hello = client.BeginHandshake();
        sim.Receive(hello.data(), hello.size(), now);
        std::vector<std::uint8_t>& out = sim.GetOutput();
        if (out.size() < 4) return false;
        const std::uint32_t length = (std::uint32_t{out[2]} << 8) | out[3];
        CTwsHandshake::Reply reply;
        if (!CTwsHandshake::ParseReply(std::vector<std::uint8_t>(out.begin() + 4, out.begin() + 4 + length), reply)) {
            return false;
        }
        out.erase(out.begin(), out.begin() + 4 + length);
        std::string reason;
        if (!client.Accept(reply, 1, reason)) return false;
        Pump();
        return true;
    }

    void Pump()
    {
        for (int round = 0; round < 10; ++round) {
            const std::vector<std::uint8_t> up = client.GetOutgoing();
            client.ConsumeOutgoing(up.size());
            if (!up.empty()) sim.Receive(up.data(), up.size(), now);
            std::vector<std::uint8_t> down;
            down.swap(sim.GetOutput());
            if (!down.empty()) client.Receive(down.data(), down.size());
            if (up.empty() && down.empty()) return;
        }
    }

    void Advance(std::int64_t ms)
    {
        now += ms;
        sim.Tick(now);
        Pump();
    }

    std::vector<SimRequest> Requests() { return shared.GetLog().GetAll(); }

    Calls Take()
    {
        Calls calls;
        calls.swap(wrapper.calls);
        return calls;
    }
};

bool Contains(const Calls& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

}  // namespace

TEST(SimSession, FramedHandshakeAnswersTheChosenVersionWithinTheClientsRange)
{
    struct Case {
        int configured;
        int answered;
    };
    for (const Case c : {Case{100, 100}, Case{151, 151}, Case{176, 176}, Case{190, 176}}) {
        CLoopback loop(c.configured);
        ASSERT_TRUE(loop.Connect()) << c.configured;
        EXPECT_EQ(loop.client.GetServerVersion(), c.answered);
        EXPECT_EQ(loop.client.GetConnectionTime(), "20240105 21:00:00 GMT");
        EXPECT_EQ(loop.Take(), Calls({"managedAccounts DU1234567", "nextValidId 1",
                                      "error -1 2104 Market data farm connection is OK:usfarm",
                                      "error -1 2106 HMDS data farm connection is OK:ushmds",
                                      "error -1 2158 Sec-def data farm connection is OK:secdefnj"}));
        const auto requests = loop.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].name, "START_API");
        EXPECT_EQ(requests[0].id, 1);
        EXPECT_EQ(requests[0].connection, 1);
    }
}

// For benchmarks: each step is one trade whose price counts the steps and whose size is the
// send time on the clock every process shares.
TEST(SimSession, StampedTradesCountTheStepsAndCarryTheSendTime)
{
    CLoopback loop(176, "tick-interval 10\nstamped-trades\n");
    ASSERT_TRUE(loop.Connect());
    loop.client.ReqMktData(5, Stock("AAPL"), "", false);
    loop.Pump();
    loop.Take();
    for (int step = 0; step < 3; ++step) {
        const std::uint32_t before = CSimStamp::NowMicroseconds();
        loop.Advance(10);
        const std::uint32_t after = CSimStamp::NowMicroseconds();
        const Calls calls = loop.Take();
        ASSERT_EQ(calls.size(), 2u) << step;
        double price = 0.0;
        ASSERT_EQ(std::sscanf(calls[0].c_str(), "tickPrice 5 4 %lf", &price), 1) << calls[0];
        EXPECT_EQ(CSimStamp::SequenceOf(price), step);
        unsigned long size = 0;
        ASSERT_EQ(std::sscanf(calls[1].c_str(), "tickSize 5 5 %lu", &size), 1) << calls[1];
        EXPECT_LE(CSimStamp::Delay(before, static_cast<std::uint32_t>(size)), CSimStamp::Delay(before, after));
    }
}

TEST(SimSession, MarketDataStartsWithTheDayAndWalksAtItsPace)
{
    for (int version : {100, 151, 176}) {
        CLoopback loop(version, "tick-interval 100\n");
        ASSERT_TRUE(loop.Connect());
        loop.Take();
        loop.client.ReqMktData(5, Stock("AAPL"), "", false);
        loop.Pump();
        const Calls start = loop.Take();
        ASSERT_GE(start.size(), 11u) << version;
        EXPECT_EQ(start[0].rfind("tickPrice 5 9 ", 0), 0u);   // close
        EXPECT_EQ(start[1].rfind("tickPrice 5 14 ", 0), 0u);  // open
        EXPECT_EQ(start[2].rfind("tickPrice 5 6 ", 0), 0u);   // high
        EXPECT_EQ(start[3].rfind("tickPrice 5 7 ", 0), 0u);   // low
        EXPECT_EQ(start[4].rfind("tickPrice 5 1 ", 0), 0u);   // bid, then its size
        EXPECT_EQ(start[5].rfind("tickSize 5 0 ", 0), 0u);
        EXPECT_EQ(start[6].rfind("tickPrice 5 2 ", 0), 0u);
        EXPECT_EQ(start[7].rfind("tickSize 5 3 ", 0), 0u);
        EXPECT_EQ(start[8].rfind("tickPrice 5 4 ", 0), 0u);
        EXPECT_EQ(start[9].rfind("tickSize 5 5 ", 0), 0u);
        EXPECT_EQ(start[10], "tickSize 5 8 0");

        const auto requests = loop.Requests();
        const SimRequest& request = requests.back();
        EXPECT_EQ(request.name, "REQ_MKT_DATA");
        EXPECT_FALSE(request.malformed);
        EXPECT_EQ(request.id, 5);
        EXPECT_EQ(request.contract.symbol, "AAPL");
        EXPECT_EQ(request.contract.exchange, "SMART");
        EXPECT_EQ(request.contract.currency, "USD");

        loop.Advance(99);
        EXPECT_TRUE(loop.Take().empty());
        loop.Advance(1);
        EXPECT_FALSE(loop.Take().empty());

        loop.client.CancelMktData(5);
        loop.Pump();
        loop.Take();
        loop.Advance(1000);
        EXPECT_TRUE(loop.Take().empty());
        EXPECT_EQ(loop.Requests().back().name, "CANCEL_MKT_DATA");
    }
}

TEST(SimSession, ScriptedTicksFollowTheirWaitsAndCancelStopsThem)
{
    CLoopback loop(176, R"(
on mktdata AAPL
    tick bid 1.5
    wait 50
    tick bidsize 200
    tick ask -1
    tick #999 last 2.5 100
    wait 50
    tick volume 12345
    error 354 Requested market data is not subscribed.
)");
    ASSERT_TRUE(loop.Connect());
    loop.Take();
    loop.client.ReqMktData(3, Stock("AAPL"), "", false);
    loop.Pump();
    EXPECT_EQ(loop.Take(), Calls({"tickPrice 3 1 1.5 1", "tickSize 3 0 0"}));
    loop.Advance(49);
    EXPECT_TRUE(loop.Take().empty());
    loop.Advance(1);
    EXPECT_EQ(loop.Take(), Calls({"tickSize 3 0 200", "tickPrice 3 2 -1 1", "tickSize 3 3 0",
                                  "tickPrice 999 4 2.5 1", "tickSize 999 5 100"}));
    loop.client.CancelMktData(3);
    loop.Pump();
    loop.Advance(100);
    EXPECT_TRUE(loop.Take().empty());

    // Other symbols walk.
    loop.client.ReqMktData(4, Stock("MSFT"), "", false);
    loop.Pump();
    EXPECT_FALSE(loop.Take().empty());
}

TEST(SimSession, DuplicateTickerAndEmptyContractAreRefused)
{
    CLoopback loop(151);
    ASSERT_TRUE(loop.Connect());
    loop.client.ReqMktData(3, Stock("AAPL"), "", false);
    loop.Pump();
    loop.Take();
    loop.client.ReqMktData(3, Stock("AAPL"), "", false);
    loop.client.ReqMktData(4, Contract(), "", false);
    loop.Pump();
    EXPECT_EQ(loop.Take(), Calls({"error 3 322 Error processing request: duplicate ticker id",
                                  "error 4 200 No security definition has been found for the request"}));
}

TEST(SimSession, ContractDetailsByDefaultAndByScriptAtEachVersion)
{
    for (int version : {100, 151, 176}) {
        CLoopback loop(version, R"(
on contract ES
    details expiry=20250321 multiplier=50 localSymbol=ESH5 exchange=CME conId=495512563 )" "\"longName=E-mini S&P 500 caf\xE9\"" R"(
    details-end
on contract NONE
    error 200 No security definition has been found for the request
)");
        ASSERT_TRUE(loop.Connect());
        loop.Take();
        Contract future = Stock("ES");
        future.secType = "FUT";
        future.expiry = "202503";
        future.multiplier = "50";
        future.exchange = "CME";
        loop.client.ReqContractDetails(7, future);
        loop.client.ReqContractDetails(8, Stock("IBM"));
        loop.client.ReqContractDetails(9, Stock("NONE"));
        loop.Pump();
        EXPECT_EQ(loop.Take(), Calls({"contractDetails 7 ES", "contractDetailsEnd 7", "contractDetails 8 IBM",
                                      "contractDetailsEnd 8",
                                      "error 9 200 No security definition has been found for the request"}))
            << version;
        ASSERT_EQ(loop.wrapper.details.size(), 2u);
        const ContractDetails& es = loop.wrapper.details[0];
        EXPECT_EQ(es.contract.secType, "FUT");
        EXPECT_EQ(es.contract.expiry, "20250321");
        EXPECT_EQ(es.contract.multiplier, "50");
        EXPECT_EQ(es.contract.localSymbol, "ESH5");
        EXPECT_EQ(es.contract.conId, 495512563);
        EXPECT_EQ(es.minTick, 0.25);
        // Sent as it is below 153, escaped from then on: the same text arrives.
        EXPECT_EQ(es.longName, "E-mini S&P 500 caf\xE9");
        const ContractDetails& ibm = loop.wrapper.details[1];
        EXPECT_EQ(ibm.contract.symbol, "IBM");
        EXPECT_EQ(ibm.contract.exchange, "SMART");
        EXPECT_EQ(ibm.contract.currency, "USD");
        EXPECT_GT(ibm.contract.conId, 0);

        const SimRequest request = loop.Requests()[1];
        EXPECT_EQ(request.name, "REQ_CONTRACT_DATA");
        EXPECT_EQ(request.id, 7);
        EXPECT_EQ(request.contract.expiry, "202503");
        EXPECT_EQ(request.contract.multiplier, "50");
        EXPECT_FALSE(request.malformed);
    }
}

TEST(SimSession, HistoryByDefaultAndByScriptAtEachVersion)
{
    for (int version : {100, 151, 176}) {
        CLoopback loop(version, R"(
on history SCRIPTED
    wait 10
    bar 20240102 1.5 2 1 1.75 1000 1.6 12
    bar 20240103 1.75 2.5 1.5 2 2000
    history
on history PACED
    error 162 Historical data request pacing violation
)");
        ASSERT_TRUE(loop.Connect());
        loop.Take();
        loop.client.ReqHistoricalData(12, Stock("AAPL"), "20240105 21:00:00 GMT", "7200 S", "1 hour", "TRADES", 1, 2);
        loop.client.ReqHistoricalData(13, Stock("SCRIPTED"), "", "2 D", "1 day", "TRADES", 1, 1);
        loop.client.ReqHistoricalData(14, Stock("PACED"), "", "2 D", "1 day", "TRADES", 1, 1);
        loop.client.ReqHistoricalData(15, Stock("AAPL"), "", "2 D", "1 fortnight", "TRADES", 1, 1);
        loop.Pump();
        const Calls calls = loop.Take();
        ASSERT_EQ(calls.size(), 5u) << version;
        EXPECT_EQ(calls[0].rfind("historicalData 12 " + std::to_string(kFriday - 7200) + " ", 0), 0u) << calls[0];
        EXPECT_EQ(calls[1].rfind("historicalData 12 " + std::to_string(kFriday - 3600) + " ", 0), 0u) << calls[1];
        EXPECT_EQ(calls[2], "historicalData 12 finished-20240105  19:00:00-20240105  21:00:00 -1 -1 -1 -1 -1 -1 -1 0");
        EXPECT_EQ(calls[3], "error 14 162 Historical data request pacing violation");
        EXPECT_EQ(calls[4].rfind("error 15 162 Historical Market Data Service error message:invalid bar size", 0), 0u);

        loop.Advance(10);
        EXPECT_EQ(loop.Take(), Calls({"historicalData 13 20240102 1.5 2 1 1.75 1000 12 1.6 0",
                                      "historicalData 13 20240103 1.75 2.5 1.5 2 2000 1 2 0",
                                      "historicalData 13 finished-20240102-20240103 -1 -1 -1 -1 -1 -1 -1 0"}));

        const SimRequest request = loop.Requests()[1];
        EXPECT_EQ(request.name, "REQ_HISTORICAL_DATA");
        EXPECT_EQ(request.endDateTime, "20240105 21:00:00 GMT");
        EXPECT_EQ(request.duration, "7200 S");
        EXPECT_EQ(request.barSize, "1 hour");
        EXPECT_EQ(request.whatToShow, "TRADES");
        EXPECT_EQ(request.useRTH, 1);
        EXPECT_EQ(request.formatDate, 2);
        EXPECT_FALSE(request.malformed);
    }
}

TEST(SimSession, CancelledHistoryIsNotAnswered)
{
    CLoopback loop(151, "on history\n  wait 100\n  default\n");
    ASSERT_TRUE(loop.Connect());
    loop.Take();
    loop.client.ReqHistoricalData(12, Stock("AAPL"), "", "1 D", "1 day", "TRADES", 1, 1);
    loop.Pump();
    loop.client.CancelHistoricalData(12);
    loop.Pump();
    loop.Advance(200);
    EXPECT_TRUE(loop.Take().empty());
    EXPECT_EQ(loop.Requests().back().name, "CANCEL_HISTORICAL_DATA");
}

TEST(SimSession, RequestsBeforeTheNextValidIdAreRecordedAndDropped)
{
    CLoopback loop(176, "next-valid-id-delay 300\n");
    ASSERT_TRUE(loop.Connect());
    // Sent behind our client's back, as a client that does not wait would.
    const auto early = CTwsRequestEncoder(176).ReqMktData(1, Stock("AAPL"), "", false).GetFramed();
    loop.sim.Receive(early.data(), early.size(), loop.now);
    loop.Pump();
    EXPECT_FALSE(Contains(loop.Take(), "nextValidId 1"));
    EXPECT_TRUE(loop.Requests().back().beforeNextValidId);

    // Our client holds its own request until the id comes.
    loop.client.ReqMktData(2, Stock("MSFT"), "", false);
    loop.Advance(299);
    EXPECT_EQ(loop.Requests().size(), 2u);
    loop.Advance(1);
    const Calls calls = loop.Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "nextValidId 1");
    EXPECT_EQ(calls[1].rfind("tickPrice 2 ", 0), 0u);
    const auto requests = loop.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].id, 2);
    EXPECT_FALSE(requests[2].beforeNextValidId);
}

TEST(SimSession, ConnectRuleSendsNoticesAndDrops)
{
    CLoopback loop(151, R"(
on connect once
    wait 100
    error 1100 Connectivity between IB and TWS has been lost.
    drop
)");
    ASSERT_TRUE(loop.Connect());
    loop.Take();
    loop.Advance(100);
    EXPECT_EQ(loop.Take(), Calls({"error -1 1100 Connectivity between IB and TWS has been lost."}));
    EXPECT_TRUE(loop.sim.IsClosed());

    // "once": the next connection is left alone.
    CSimSession second(loop.shared, loop.shared.NextConnection(), 0);
    const auto hello = CTwsHandshake::ClientHello(100, 176);
    second.Receive(hello.data(), hello.size(), 0);
    second.Tick(1000);
    EXPECT_FALSE(second.IsClosed());
}

TEST(SimSession, RefusedConnectionsCloseAtOnce)
{
    CSimShared shared(176, Script("refuse 1\n"), [] { return kFriday; });
    CSimSession first(shared, shared.NextConnection(), 0);
    EXPECT_TRUE(first.IsClosed());
    CSimSession second(shared, shared.NextConnection(), 0);
    EXPECT_FALSE(second.IsClosed());
}

TEST(SimSession, UnknownRequestsAreRecordedAndSkippedMalformedOnesAnswered)
{
    CLoopback loop(176);
    ASSERT_TRUE(loop.Connect());
    loop.Take();
    const auto unknown = Framed(Bytes("49\0" "1\0" "9\0"));
    const auto shortRequest = Framed(Bytes("1\0" "11\0" "6\0" "0\0" "AAPL\0"));
    loop.sim.Receive(unknown.data(), unknown.size(), 0);
    loop.sim.Receive(shortRequest.data(), shortRequest.size(), 0);
    loop.client.ReqContractDetails(8, Stock("IBM"));
    loop.Pump();
    const auto requests = loop.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].name, "UNKNOWN");
    EXPECT_EQ(requests[1].fields, (std::vector<std::string>{"49"}));
    EXPECT_EQ(requests[1].skippedBytes, 4u);
    EXPECT_TRUE(requests[2].malformed);
    EXPECT_EQ(loop.Take(), Calls({"error 6 321 Error validating request: malformed REQ_MKT_DATA",
                                  "contractDetails 8 IBM", "contractDetailsEnd 8"}));
}

// Frames the simulator does not read, and requests longer than any it reads, are passed over
// by their length as they arrive: a 16 MiB frame never sits in memory, and what follows it is
// read as usual.
TEST(SimSession, LongAndUnknownFramesAreSkippedByLengthAsTheyArrive)
{
    CLoopback loop(176);
    ASSERT_TRUE(loop.Connect());
    loop.Take();
    const auto bigFrame = [](const std::string& id, std::uint32_t length) {
        std::vector<std::uint8_t> frame(4 + length, '7');
        frame[0] = static_cast<std::uint8_t>(length >> 24);
        frame[1] = static_cast<std::uint8_t>(length >> 16);
        frame[2] = static_cast<std::uint8_t>(length >> 8);
        frame[3] = static_cast<std::uint8_t>(length);
        const std::string field = id + '\0';
        std::copy_n(field.begin(), std::min<std::size_t>(field.size(), length), frame.begin() + 4);
        return frame;
    };
    const std::uint32_t huge = 0xFFFFFF;
    std::size_t mostBuffered = 0;
    for (const auto& frame : {bigFrame("49", huge), bigFrame("9", CSimSession::kMaxReadFrame + 1)}) {
        for (std::size_t at = 0; at < frame.size(); at += 64 * 1024) {
            const std::size_t piece = std::min<std::size_t>(64 * 1024, frame.size() - at);
            loop.sim.Receive(frame.data() + at, piece, 0);
            mostBuffered = std::max(mostBuffered, loop.sim.GetBufferedInput());
        }
    }
    EXPECT_LE(mostBuffered, 8u);
    loop.client.ReqContractDetails(8, Stock("IBM"));
    loop.Pump();
    EXPECT_FALSE(loop.sim.IsClosed());
    const auto requests = loop.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].name, "UNKNOWN");
    EXPECT_EQ(requests[1].skippedBytes, huge - 3);
    EXPECT_FALSE(requests[1].malformed);
    EXPECT_EQ(requests[2].name, "REQ_CONTRACT_DATA");
    EXPECT_TRUE(requests[2].malformed);
    EXPECT_EQ(requests[3].name, "REQ_CONTRACT_DATA");
    EXPECT_EQ(loop.Take(), Calls({"error 0 321 Error validating request: malformed REQ_CONTRACT_DATA",
                                  "contractDetails 8 IBM", "contractDetailsEnd 8"}));
}

// A client that sends requests and takes no answer holds the session at its output limit: the
// requests wait unread until the output is taken, and then every one is answered in order.
TEST(SimSession, RequestsWaitWhileTheOutputIsFull)
{
    CLoopback loop(176);
    ASSERT_TRUE(loop.Connect());
    loop.Take();
    const std::size_t before = loop.Requests().size();
    const int asked = 40;
    for (int id = 1; id <= asked; ++id) {
        loop.client.ReqHistoricalData(id, Stock("AAPL"), "20240105 21:00:00 GMT", "1 D", "1 min", "TRADES", 0, 1);
    }
    const std::vector<std::uint8_t> up = loop.client.GetOutgoing();
    loop.client.ConsumeOutgoing(up.size());
    loop.sim.Receive(up.data(), up.size(), 0);
    EXPECT_FALSE(loop.sim.WantsInput());
    EXPECT_LT(loop.Requests().size(), before + asked);
    // One answer may take the output past its limit, never more than one.
    EXPECT_LT(loop.sim.GetOutput().size(), 2 * CSimSession::kOutputLimit);

    int rounds = 0;
    while (loop.sim.HasHeldRequests() || !loop.sim.GetOutput().empty() || !loop.sim.WantsInput()) {
        ASSERT_LT(++rounds, 1000);
        std::vector<std::uint8_t> down;
        down.swap(loop.sim.GetOutput());
        loop.client.Receive(down.data(), down.size());
        loop.sim.Tick(0);
    }
    const Calls calls = loop.Take();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.find(" finished-") != std::string::npos; }),
              asked);
    EXPECT_EQ(loop.Requests().size(), before + asked);
}

TEST(SimSession, BadHelloOrFrameLengthEndsTheConnection)
{
    const std::vector<std::uint8_t> inputs[] = {
        Bytes("GET / HTTP/1.1\r\n"),
        Bytes("APX\0" "\x00\x00\x00\x04" "v100"),
        Bytes("API\0" "\x00\x00\x00\x05" "x1..2"),
        Bytes("API\0" "\x01\x00\x00\x00"),
        Bytes("12345678901234567"),
    };
    for (const auto& input : inputs) {
        CSimShared shared(176, CSimScript(), [] { return kFriday; });
        CSimSession session(shared, 1, 0);
        session.Receive(input.data(), input.size(), 0);
        EXPECT_TRUE(session.IsClosed()) << std::string(input.begin(), input.end());
    }

    CSimShared shared(176, CSimScript(), [] { return kFriday; });
    CSimSession session(shared, 1, 0);
    auto hello = CTwsHandshake::ClientHello(100, 176);
    const std::vector<std::uint8_t> start = {0x00, 0x00, 0x00, 0x00};
    hello.insert(hello.end(), start.begin(), start.end());
    session.Receive(hello.data(), hello.size(), 0);
    EXPECT_TRUE(session.IsClosed());
}

// The lookup tool's reading of a legacy connection: message id, then the fields its table
// lists. Returns the contract-data messages' 16 fields; fails on anything it could not read.
namespace {

struct LegacyReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    std::string Field()
    {
        const auto nul = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), std::uint8_t{0});
        if (nul == bytes.end()) throw std::runtime_error("short");
        std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at), nul);
        at = static_cast<std::size_t>(nul - bytes.begin()) + 1;
        return text;
    }
    int Int() { return std::stoi(Field()); }
};

}  // namespace

TEST(SimSession, LegacyHandshakeOfTheLookupToolAndItsShortContractRequest)
{
    CSimShared shared(176, CSimScript(), [] { return kFriday; });
    CSimSession session(shared, shared.NextConnection(), 0);
    const auto hello = CTwsHandshake::LegacyClientHello(20);
    session.Receive(hello.data(), hello.size(), 0);
    std::vector<std::uint8_t> out = session.GetOutput();
    CTwsHandshake::Reply reply;
    const std::size_t used = CTwsHandshake::ParseLegacyReply(out.data(), out.size(), reply);
    ASSERT_EQ(used, out.size());
    EXPECT_EQ(reply.serverVersion, 76);
    EXPECT_EQ(reply.connectionTime, "20240105 21:00:00 GMT");
    session.GetOutput().clear();

    // Client id, then "9", "2", symbol, type, expiry, "0", right, multiplier, exchange, currency,
    // local symbol, in two pieces to show the request is awaited whole.
    const auto id = Bytes("4\0");
    const auto request = Bytes("9\0" "2\0" "AAPL\0" "STK\0" "\0" "0\0" "\0" "\0" "\0" "\0" "\0");
    session.Receive(id.data(), id.size(), 0);
    session.Receive(request.data(), 7, 0);
    const std::size_t greeting = session.GetOutput().size();
    session.Receive(request.data() + 7, request.size() - 7, 0);
    out = session.GetOutput();

    LegacyReader reader{out};
    std::vector<std::string> contract;
    while (reader.at < out.size()) {
        switch (reader.Int()) {
        case 15: reader.Int(); reader.Field(); break;
        case 9: reader.Int(); reader.Int(); break;
        case 4: reader.Int(); reader.Int(); reader.Int(); reader.Field(); break;
        case 10:
            ASSERT_GE(reader.at, greeting);
            for (int i = 0; i < 16; ++i) contract.push_back(reader.Field());
            break;
        default: FAIL() << "message the lookup tool cannot read at " << reader.at;
        }
    }
    ASSERT_EQ(contract.size(), 16u);
    EXPECT_EQ(contract[0], "1");      // version
    EXPECT_EQ(contract[1], "AAPL");
    EXPECT_EQ(contract[2], "STK");
    EXPECT_EQ(contract[6], "SMART");  // exchange
    EXPECT_EQ(contract[7], "USD");
    EXPECT_EQ(contract[8], "AAPL");   // local symbol

    const auto requests = shared.GetLog().GetAll();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].name, "CLIENT_ID");
    EXPECT_EQ(requests[0].id, 4);
    EXPECT_EQ(requests[1].name, "REQ_CONTRACT_DATA");
    EXPECT_EQ(requests[1].contract.symbol, "AAPL");
    EXPECT_FALSE(requests[1].malformed);
}

TEST(SimSession, LegacyClientWithStartApiGetsTheFullLayout)
{
    CSimShared shared(176, CSimScript(), [] { return kFriday; });
    CSimSession session(shared, shared.NextConnection(), 0);
    const CTwsRequestEncoder encoder(76);
    std::vector<std::uint8_t> input = CTwsHandshake::LegacyClientHello(66);
    for (const auto& body : {encoder.StartApi(3).GetBody(), encoder.ReqContractDetails(7, Stock("IBM")).GetBody(),
                             encoder.ReqHistoricalData(8, Stock("IBM"), "", "1 D", "1 day", "TRADES", 1, 1).GetBody()}) {
        input.insert(input.end(), body.begin(), body.end());
    }
    session.Receive(input.data(), input.size(), 0);
    const auto requests = shared.GetLog().GetAll();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].name, "START_API");
    EXPECT_EQ(requests[1].contract.symbol, "IBM");
    EXPECT_EQ(requests[2].barSize, "1 day");
    for (const auto& r : requests) EXPECT_FALSE(r.malformed) << r.name;
    const std::string out(session.GetOutput().begin(), session.GetOutput().end());
    const auto has = [&out](const std::vector<std::uint8_t>& part) {
        return out.find(std::string(part.begin(), part.end())) != std::string::npos;
    };
    EXPECT_TRUE(has(Bytes("10\0" "8\0" "7\0" "IBM\0")));
    EXPECT_TRUE(has(Bytes("52\0" "1\0" "7\0")));
    EXPECT_TRUE(has(Bytes("17\0" "3\0" "8\0")));

    // An unknown message cannot be skipped without lengths: recorded, and the connection ends.
    const auto unknown = Bytes("49\0" "1\0");
    session.Receive(unknown.data(), unknown.size(), 0);
    EXPECT_TRUE(session.IsClosed());
    EXPECT_EQ(shared.GetLog().GetAll().back().name, "UNKNOWN");
}
