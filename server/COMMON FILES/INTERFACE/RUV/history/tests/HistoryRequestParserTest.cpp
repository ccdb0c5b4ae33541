#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryRequestParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/HistorySymbol.h"
#include "server/COMMON FILES/INTERFACE/RUV/history/tests/HistoryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace history_test;

namespace {

constexpr std::uint32_t kSocket = 0x1234;

// An authorisation record: a byte pattern everywhere (so the echo shows what it copied), the
// name with its NUL at 20 and the client's length word at 16.
Bytes Authorisation(const std::string& name, std::uint32_t lengthWord = 468)
{
    Fixture f(468);
    for (std::size_t i = 0; i < f.bytes.size(); ++i) {
        f.bytes[i] = static_cast<std::uint8_t>(i % 251 + 1);
    }
    for (std::size_t i = 20; i < 52; ++i) {
        f.bytes[i] = 0;
    }
    f.Text(20, name).U32(16, lengthWord);
    return f.bytes;
}

Fixture Request(std::uint32_t type, std::size_t length, std::uint32_t requestWord)
{
    Fixture f(length);
    f.Text(0, "DBCQSHdr0200").U32(12, type).U32(16, static_cast<std::uint32_t>(length)).I32(20, -999);
    f.U32(28, requestWord);
    return f;
}

// Daily types 12, 18, 22 and the unknown ones: dates as YYYYMMDD at 76 and 80.
Bytes Daily(std::uint32_t type, std::uint32_t word, const std::string& symbol, std::uint32_t at76, std::uint32_t at80)
{
    return Request(type, 120, word).U32(36, 0x5EC0).Text(40, symbol).U32(72, 9).U32(76, at76).U32(80, at80).bytes;
}

Bytes DailyOle(std::uint32_t word, const Bytes& symbolField, double end, double start)
{
    Fixture f = Request(1, 180, word);
    f.U32(52, 0x5EC1).U32(156, 7).F64(160, end).F64(172, start);
    for (std::size_t i = 0; i < symbolField.size(); ++i) {
        f.bytes[56 + i] = symbolField[i];
    }
    return f.bytes;
}

Bytes Tick(std::uint32_t word, std::uint32_t start, std::uint32_t end, std::uint32_t firstWord, const std::string& symbol)
{
    return Request(2, 396, word).U32(40, start).U32(44, end).U32(304, firstWord).Text(308, symbol).bytes;
}

Bytes Bar3(std::uint32_t word, std::uint32_t start, std::uint32_t end, std::uint32_t barWord, std::uint32_t firstWord,
           const std::string& symbol)
{
    return Request(3, 396, word).U32(40, start).U32(44, end).U32(48, barWord).U32(308, firstWord).Text(312, symbol).bytes;
}

Bytes Bar8(std::uint32_t word, std::uint32_t start, std::uint32_t end, std::uint32_t firstWord, const std::string& symbol,
           std::uint32_t barWord)
{
    return Request(8, 200, word).U32(40, start).U32(44, end).U32(48, firstWord).Text(64, symbol).U32(128, barWord).bytes;
}

class HistoryParser : public ::testing::Test {
protected:
    void Feed(const Bytes& bytes) { Feed(client, bytes); }
    void Feed(CHistoryClientState& state, const Bytes& bytes)
    {
        parser.GlueData(state, bytes.data(), bytes.size(), sink);
    }
    void Authorise(const std::string& name, CHistoryClientState* state = nullptr)
    {
        Feed(state != nullptr ? *state : client, Authorisation(name));
        sink.sent.clear();
        sink.attempts = 0;
    }
    std::vector<std::uint32_t> PostedRequestWords() const
    {
        std::vector<std::uint32_t> words;
        for (const RecordingSink::Post& post : sink.posts) {
            words.push_back(U32At(post.raw, post.code == 147 ? 28 : 52));
        }
        return words;
    }
    const CRuvTickRequest& LastTick() const { return client.GetPendingTick().back().m_request; }
    const CRuvDailyRequest& LastDaily() const { return client.GetPendingDaily().back().m_request; }

    RecordingSink sink;
    RecordingTrace trace;
    CHistoryClientState client{kSocket};
    CHistoryRequestParser parser{HistoryTraceSwitches{true, true}, &trace, nullptr, &UtcLocal};
};

TEST_F(HistoryParser, AuthorisationSplitOverTwoReadsIsEchoedOnceWithExactlyItsBytes)
{
    // The client's length word claims far more than it sent; the echo is the 468 bytes held.
    const Bytes record = Authorisation("AmiBroker 5.30", 100000);
    Feed(Slice(record, 0, 100));
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_FALSE(client.IsAuthorised());
    Feed(Slice(record, 100, 368));

    ASSERT_EQ(sink.sent.size(), 1u);
    Bytes expected = record;
    Fixture patch(468);
    patch.bytes = expected;
    patch.Text(20, "ZuRaveve(tm) Server 1.0").Raw(43, {0}).U32(64, 5).U16(262, 30000);
    EXPECT_EQ(sink.sent[0], patch.bytes);
    EXPECT_TRUE(client.IsAuthorised());
    EXPECT_EQ(client.GetName(), "AmiBroker 5.30");
    EXPECT_TRUE(client.GetKind().amiBroker);
    EXPECT_FALSE(client.IsToBeDropped());
}

TEST_F(HistoryParser, ClientKindsFollowTheUpperCasedName)
{
    struct Case {
        const char* name;
        HistoryClientKind kind;
    };
    const Case cases[] = {
        {"amibroker", {true, false, true, false, false, false, false, true}},
        {"TS7UTI MultiCharts", {true, true, false, false, false, true, false, false}},
        {"WardSystems", {true, true, false, true, true, false, false, false}},
        {"QCollector 2", {true, true, false, true, true, false, false, false}},
        {"mtpredict", {true, true, false, true, true, false, false, false}},
        {"NinjaTrader 7", {true, true, false, false, false, false, true, false}},
        {"Equis MetaStock", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HistoryClientKind::FromName(c.name), c.kind) << c.name;
    }
    EXPECT_TRUE(HistoryClientKind::IsMetaStock("my eqdbc"));
    EXPECT_TRUE(HistoryClientKind::IsTrendClient("SignalPro"));
    EXPECT_FALSE(HistoryClientKind::IsTrendClient("SIGNAL"));  // the name as sent
}

TEST_F(HistoryParser, SeveralRequestsInOneReadAndOneSplitOverReads)
{
    const std::uint32_t t0 = UnixSeconds(2024, 3, 1, 9, 30, 0);
    const Bytes second = Tick(2, t0, t0 + 3600, 20, "IBM");
    const Bytes third = Daily(18, 3, "MSFT", 20240301, 20240201);
    const Bytes stream = Join({Authorisation("Client"), Daily(12, 1, "AAPL", 20240301, 20240101), second, third,
                               Bar8(4, t0, t0 + 60, 40, "ES", 5)});
    const std::size_t cut = 468 + 120 + 396 + 50;  // inside the third request
    Feed(Slice(stream, 0, cut));
    EXPECT_EQ(PostedRequestWords(), (std::vector<std::uint32_t>{1, 2}));
    Feed(Slice(stream, cut, stream.size() - cut));

    EXPECT_EQ(PostedRequestWords(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    ASSERT_EQ(sink.posts.size(), 4u);
    EXPECT_EQ(sink.posts[0].code, 147u);
    EXPECT_EQ(sink.posts[1].code, 146u);
    EXPECT_EQ(sink.posts[2].code, 147u);
    EXPECT_EQ(sink.posts[3].code, 146u);
    EXPECT_EQ(client.GetPendingDaily().size(), 2u);
    EXPECT_EQ(client.GetPendingTick().size(), 2u);
    EXPECT_TRUE(client.GetHeldBytes().empty());
}

TEST_F(HistoryParser, ARecordSplitBeforeItsLengthWordAndSplitsOfTwoClientsStayApart)
{
    CHistoryClientState other(0x99);
    Authorise("A");
    Authorise("B", &other);
    const Bytes mine = Daily(12, 11, "AAPL", 20240301, 20240101);
    const Bytes theirs = Daily(12, 22, "MSFT", 20240301, 20240101);
    Feed(Slice(mine, 0, 10));
    Feed(other, Slice(theirs, 0, 60));
    Feed(Slice(mine, 10, 50));
    Feed(other, Slice(theirs, 60, 60));
    Feed(Slice(mine, 60, 60));

    EXPECT_EQ(PostedRequestWords(), (std::vector<std::uint32_t>{22, 11}));
    EXPECT_EQ(LastDaily().m_symbol, "AAPL");
    EXPECT_EQ(LastDaily().m_clientSocket, kSocket);
    EXPECT_EQ(other.GetPendingDaily().back().m_request.m_symbol, "MSFT");
    EXPECT_EQ(other.GetPendingDaily().back().m_request.m_clientSocket, 0x99u);
}

TEST_F(HistoryParser, DailyTypesReadTheirDatesAndUnknownTypesAreReadAs18)
{
    Authorise("EQUIS client");
    struct Case {
        std::uint32_t type;
        std::uint32_t expectedType;
        COleDateTime start;
        COleDateTime end;
    };
    const Case cases[] = {
        {12, 12, COleDateTime(2024, 2, 1, 12, 0, 0), COleDateTime(2024, 3, 1, 12, 0, 0)},
        {18, 18, COleDateTime(2024, 2, 1, 12, 0, 0), COleDateTime(2024, 3, 1, 12, 0, 0)},
        {5, 18, COleDateTime(2024, 2, 1, 12, 0, 0), COleDateTime(2024, 3, 1, 12, 0, 0)},
        {22, 22, COleDateTime(2024, 3, 1, 12, 0, 0), COleDateTime(2024, 2, 1, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        sink.posts.clear();
        Feed(Daily(c.type, 500 + c.type, "MSFT", 20240301, 20240201));
        ASSERT_EQ(sink.posts.size(), 1u) << c.type;
        const Bytes& raw = sink.posts[0].raw;
        EXPECT_EQ(sink.posts[0].code, 147u);
        ASSERT_EQ(raw.size(), 76u);
        EXPECT_EQ(U32At(raw, 8), 1u) << "MetaStock mark";
        EXPECT_EQ(U32At(raw, 20), kSocket);
        EXPECT_EQ(U32At(raw, 24), c.expectedType);
        EXPECT_EQ(U32At(raw, 28), 500 + c.type);
        EXPECT_EQ(U32At(raw, 32), 0x5EC0u) << "second word";
        EXPECT_EQ(F64At(raw, 36), c.start.m_dt) << c.type;
        EXPECT_EQ(U32At(raw, 44), 0u);
        EXPECT_EQ(F64At(raw, 48), c.end.m_dt) << c.type;
        EXPECT_EQ(U32At(raw, 56), 0u);
        EXPECT_EQ(U32At(raw, 60), 0u) << "no address crosses";
        EXPECT_EQ(U32At(raw, 64), 0u);
        EXPECT_EQ(U32At(raw, 72), 9u) << "period";
        EXPECT_EQ(LastDaily().m_symbol, "MSFT");
        EXPECT_EQ(LastDaily().m_clientName, "EQUIS client");
    }
}

TEST_F(HistoryParser, DatesOutOfRangeOrNotFiniteAreRejected)
{
    Authorise("Client");
    const Bytes symbol = {'I', 'B', 'M'};
    const double good = COleDateTime(2024, 3, 1, 0, 0, 0).m_dt;
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e9,
                          -1e7};
    for (double value : bad) {
        Feed(DailyOle(1, symbol, value, good));
        Feed(DailyOle(2, symbol, good, value));
    }
    for (std::uint32_t value : {0u, 20240230u, 20241301u, 99991232u, 0xFFFFFFFFu}) {
        Feed(Daily(12, 3, "IBM", value, 20240101));
    }
    EXPECT_TRUE(sink.posts.empty());

    Feed(DailyOle(4, {0x02, 0, 'I', 'B', 'M'}, good, good - 10));
    ASSERT_EQ(sink.posts.size(), 1u);
    EXPECT_EQ(LastDaily().m_requestType, 1u);
    EXPECT_EQ(LastDaily().m_symbol, "IBM");
    EXPECT_EQ(LastDaily().m_secondWord, 0x5EC1u);
    EXPECT_EQ(LastDaily().m_period, 7u);
    EXPECT_EQ(LastDaily().m_end.m_dt, good);
    EXPECT_EQ(LastDaily().m_start.m_dt, good - 10);
}

TEST_F(HistoryParser, EndTimeShiftClientsGetTheEndOfTheSession)
{
    Authorise("NinjaTrader");
    Feed(Daily(12, 1, "ES", 20240301, 20240201));
    EXPECT_EQ(At(LastDaily().m_end), "2024-03-01 19:59:59");
    EXPECT_EQ(At(LastDaily().m_start), "2024-02-01 12:00:00");
}

TEST_F(HistoryParser, TickAndBarRequestsFillTheirWordsAndRawForm)
{
    Authorise("Equis ASCTrend");
    const std::uint32_t t0 = UnixSeconds(2024, 3, 1, 9, 30, 0);
    Feed(Tick(7, t0, t0 + 600, 0xF1, "IBM"));
    ASSERT_EQ(sink.posts.size(), 1u);
    const Bytes& raw = sink.posts[0].raw;
    EXPECT_EQ(sink.posts[0].code, 146u);
    ASSERT_EQ(raw.size(), 96u);
    EXPECT_EQ(U32At(raw, 28), 1u) << "MetaStock mark";
    EXPECT_EQ(U32At(raw, 32), 1u) << "trend mark";
    EXPECT_EQ(U32At(raw, 44), kSocket);
    EXPECT_EQ(U32At(raw, 48), 0xF1u) << "first word";
    EXPECT_EQ(U32At(raw, 52), 7u) << "request word";
    EXPECT_EQ(At(F64At(raw, 56)), "2024-03-01 09:30:00");
    EXPECT_EQ(At(F64At(raw, 68)), "2024-03-01 09:40:00");
    EXPECT_EQ(U32At(raw, 80), 0u) << "no address crosses";
    EXPECT_EQ(U32At(raw, 84), 0u);
    EXPECT_EQ(U32At(raw, 92), 0u) << "bar word of ticks";
    EXPECT_EQ(LastTick().m_symbol, "IBM");

    Feed(Bar3(8, t0, t0 + 600, 5, 0xF3, "ES"));
    EXPECT_EQ(U32At(sink.posts.back().raw, 48), 0xF3u);
    EXPECT_EQ(U32At(sink.posts.back().raw, 92), 5u);
    EXPECT_EQ(LastTick().m_symbol, "ES");
    Feed(Bar8(9, t0, t0 + 600, 0xF8, "NQ", 15));
    EXPECT_EQ(U32At(sink.posts.back().raw, 48), 0xF8u);
    EXPECT_EQ(U32At(sink.posts.back().raw, 92), 15u);
    EXPECT_EQ(LastTick().m_symbol, "NQ");
}

TEST_F(HistoryParser, TimesThatDoNotConvertSkipTheRequest)
{
    Authorise("Client");
    Feed(Tick(1, 0x80000000u, 100, 1, "IBM"));  // before 1970 once sign-extended
    Feed(Bar3(2, 100, 0xFFFFFFFFu, 1, 1, "IBM"));
    EXPECT_TRUE(sink.posts.empty());
    EXPECT_TRUE(client.GetPendingTick().empty());
}

TEST_F(HistoryParser, ShiftsUseTheMachineZoneByClientKind)
{
    TimeZoneInfo zone;
    zone.bias = 300;  // no daylight saving: five hours, all year
    CHistoryRequestParser shifting(HistoryTraceSwitches{}, nullptr, &zone, &UtcLocal);
    const std::uint32_t t0 = UnixSeconds(2024, 3, 1, 9, 0, 0);
    struct Case {
        const char* name;
        std::uint32_t type;
        int startHour;
        int endHour;
    };
    const Case cases[] = {
        {"AmiBroker", 2, 14, 15},  // start and tick end
        {"AmiBroker", 3, 14, 10},  // bars: start only
        {"TS7UTI", 3, 14, 15},
        {"Plain", 2, 9, 10},
    };
    for (const Case& c : cases) {
        CHistoryClientState state(1);
        const Bytes request = c.type == 2 ? Tick(1, t0, t0 + 3600, 1, "IBM") : Bar3(1, t0, t0 + 3600, 1, 1, "IBM");
        const Bytes stream = Join({Authorisation(c.name), request});
        shifting.GlueData(state, stream.data(), stream.size(), sink);
        ASSERT_EQ(state.GetPendingTick().size(), 1u) << c.name;
        const CRuvTickRequest& r = state.GetPendingTick().back().m_request;
        EXPECT_EQ(At(r.m_start), At(COleDateTime(2024, 3, 1, c.startHour, 0, 0))) << c.name << " " << c.type;
        EXPECT_EQ(At(r.m_end), At(COleDateTime(2024, 3, 1, c.endHour, 0, 0))) << c.name << " " << c.type;
    }
}

TEST_F(HistoryParser, ThirtyDaysOfTicksForAFiveDayClientBecomeTheLastFive)
{
    Authorise("QCollector");
    const std::uint32_t end = UnixSeconds(2024, 3, 31, 16, 0, 0);
    Feed(Tick(1, end - 30 * 86400, end, 1, "IBM"));
    EXPECT_EQ(At(LastTick().m_end), "2024-03-31 16:00:00");
    EXPECT_EQ(At(LastTick().m_start), "2024-03-26 16:00:00");

    Feed(Tick(2, end - 2 * 86400, end, 1, "IBM"));
    EXPECT_EQ(At(LastTick().m_start), "2024-03-29 16:00:00") << "shorter frames stay";
}

TEST_F(HistoryParser, ATickSymbolAfterAControlByteIsFixedOnACopyAndTheReadGoesOn)
{
    Authorise("Client");
    const std::uint32_t t0 = UnixSeconds(2024, 3, 1, 9, 0, 0);
    Fixture shifted = Request(2, 396, 1);
    shifted.U32(40, t0).U32(44, t0 + 60).U32(304, 0xAAAAAAAA).Raw(308, {0x01, 0, 0, 0}).Text(312, "MSFT");
    const Bytes stream = Join({shifted.bytes, Tick(2, t0, t0 + 60, 0xB2, "IBM")});
    const Bytes before = stream;
    Feed(stream);

    EXPECT_EQ(stream, before);
    ASSERT_EQ(client.GetPendingTick().size(), 2u);
    const CRuvTickRequest& fixed = client.GetPendingTick().front().m_request;
    EXPECT_EQ(fixed.m_symbol, "MSFT");
    EXPECT_EQ(fixed.m_firstWord, 1u) << "the word moved down from 308";
    EXPECT_EQ(LastTick().m_symbol, "IBM");
    EXPECT_EQ(LastTick().m_firstWord, 0xB2u);
    EXPECT_TRUE(client.GetHeldBytes().empty());
}

TEST_F(HistoryParser, CorrectSymbolTakesTheTextAfterTheControlBytes)
{
    struct Case {
        Bytes field;
        const char* symbol;
    };
    const Case cases[] = {
        {{0x01, 0, 0, 0, 'M', 'S', 'F', 'T'}, "MSFT"},
        {{0x1F, 'I', 'B', 'M'}, "IBM"},
        {{'A', 'B'}, "B"},  // the first byte is never part of it
        {{0x01, 0x02, 0x03}, "UNKNOWNERROR"},
    };
    for (const Case& c : cases) {
        Bytes field = c.field;
        field.resize(64, 0);
        EXPECT_EQ(CHistorySymbol::CorrectSymbol(field.data(), field.size()), c.symbol);
    }
    Bytes full(64, 'X');
    full[0] = 1;
    EXPECT_EQ(CHistorySymbol::CorrectSymbol(full.data(), full.size()), std::string(63, 'X')) << "within the field";
    EXPECT_EQ(CHistorySymbol::FieldText(full.data() + 1, 8), "XXXXXXXX");
}

TEST_F(HistoryParser, TsDaysTicksAreAnsweredHereAndDailyTsDaysIsSkipped)
{
    Authorise("Client");
    Fixture request = Request(2, 396, 5);
    request.U32(40, 1000).U32(44, 2000).U32(304, 0xC0DE).Text(308, "$TSDAYS").Raw(390, {0xEE});
    Feed(request.bytes);
    Feed(Daily(12, 6, "$TSDAYS", 20240301, 20240201));

    Fixture expected(396);
    expected.Text(0, "DBCQSHdr0200").U32(12, 2).U32(16, 396).U32(24, 1).U32(40, 1000).U32(44, 2000);
    expected.Text(48, "TSDAYS=9898 TSSYSTEM=TICKSRV-H-05").U32(304, 0xC0DE).Text(308, "$TSDAYS");
    expected.I32(376, -11).U32(380, 1);
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0], expected.bytes);
    EXPECT_TRUE(sink.posts.empty());
    EXPECT_TRUE(client.GetPendingTick().empty());
    EXPECT_TRUE(client.GetPendingDaily().empty());
}

TEST_F(HistoryParser, ShortRecordsAreRejectedAndTheReadGoesOn)
{
    Authorise("Client");
    const std::uint32_t t0 = UnixSeconds(2024, 3, 1, 9, 0, 0);
    const Bytes stream = Join({
        Request(2, 300, 1).U32(40, t0).U32(44, t0).bytes,  // a tick request needs 372 bytes
        Request(3, 375, 2).U32(40, t0).U32(44, t0).bytes,  // bars: 376
        Request(8, 131, 3).U32(40, t0).U32(44, t0).bytes,  // bars: 132
        Request(1, 179, 4).bytes,                          // daily type 1: 180
        Request(12, 83, 5).U32(76, 20240101).bytes,        // daily: 84
        Fixture(20).Text(0, "DBCQSHdr0200").U32(12, 12).U32(16, 20).bytes,  // shorter than its header
        Request(12, 120, 7).U32(20, 0).U32(76, 20240101).U32(80, 20240101).bytes,  // not a data request
        Daily(12, 8, "IBM", 20240301, 20240201),
    });
    Feed(stream);
    EXPECT_EQ(PostedRequestWords(), (std::vector<std::uint32_t>{8}));
    EXPECT_FALSE(client.IsToBeDropped());
}

TEST_F(HistoryParser, AZeroLengthDropsTheRestOfTheReadButNotTheClient)
{
    Authorise("Client");
    Fixture empty = Request(12, 120, 1);
    empty.U32(16, 0);
    const Bytes valid = Daily(12, 2, "IBM", 20240301, 20240201);
    Feed(Join({Slice(empty.bytes, 0, 30), valid}));
    EXPECT_FALSE(client.IsToBeDropped());
    EXPECT_TRUE(client.GetHeldBytes().empty());
    EXPECT_TRUE(sink.posts.empty()) << "the rest of the read goes with it";
    EXPECT_TRUE(trace.HasLine("Unknown signature"));

    Feed(valid);
    EXPECT_EQ(PostedRequestWords(), (std::vector<std::uint32_t>{2}));
}

TEST_F(HistoryParser, AnOversizedLengthDropsTheClient)
{
    for (std::uint32_t length : {4097u, 0xFFFFFFFFu}) {
        CHistoryClientState state(3);
        Authorise("Client", &state);
        Fixture bad = Request(12, 120, 1);
        bad.U32(16, length);
        Feed(state, Slice(bad.bytes, 0, 30));
        EXPECT_TRUE(state.IsToBeDropped()) << length;
        EXPECT_NE(state.GetDropReason().find(std::to_string(length)), std::string::npos);
        EXPECT_TRUE(state.GetHeldBytes().empty());
        Feed(state, Daily(12, 2, "IBM", 20240301, 20240201));
        EXPECT_TRUE(state.GetPendingDaily().empty()) << "nothing more is parsed";
    }
    EXPECT_TRUE(sink.posts.empty());
}

TEST_F(HistoryParser, AnUnknownSignatureDropsTheRestOfTheReadButNotTheClient)
{
    Authorise("Client");
    const Bytes valid = Daily(12, 2, "IBM", 20240301, 20240201);
    const Bytes garbage(60, 'x');
    Feed(Join({garbage, valid}));
    Feed(Slice(valid, 0, 8));  // a half-received head, completed by bytes that do not sign it
    EXPECT_FALSE(client.GetHeldBytes().empty());
    Feed(Join({garbage, valid}));
    EXPECT_TRUE(sink.posts.empty());
    EXPECT_TRUE(client.GetHeldBytes().empty());
    EXPECT_FALSE(client.IsToBeDropped());

    Feed(valid);
    EXPECT_EQ(PostedRequestWords(), (std::vector<std::uint32_t>{2}));
}

TEST_F(HistoryParser, PendingRequestsAreCappedAndFreedWithTheClient)
{
    CHistoryClientState small(5, 2);
    Authorise("Client", &small);
    for (std::uint32_t word = 1; word <= 3; ++word) {
        Feed(small, Daily(12, word, "IBM", 20240301, 20240201));
    }
    ASSERT_EQ(small.GetPendingDaily().size(), 2u);
    EXPECT_EQ(small.GetPendingDaily().front().m_request.m_requestWord, 2u) << "the oldest made room";
    EXPECT_EQ(sink.posts.size(), 3u) << "every request still reaches the main window";

    Feed(small, Slice(Daily(12, 4, "IBM", 20240301, 20240201), 0, 30));
    EXPECT_FALSE(small.GetHeldBytes().empty());
    small.ReleasePending();
    EXPECT_TRUE(small.GetPendingDaily().empty());
    EXPECT_TRUE(small.GetHeldBytes().empty());
}

TEST_F(HistoryParser, ClientBytesInTraceLinesStayText)
{
    Authorise("%s%n%x");
    Feed(Daily(12, 1, "%n%n", 20240301, 20240201));
    ASSERT_FALSE(trace.logs.empty());
    EXPECT_EQ(trace.logs.front(), "Connected client %s%n%x");
    EXPECT_TRUE(trace.HasLine("Daily data request (period 9) for %n%n, from 01/02/2024 12:00:00 to 01/03/2024 12:00:00"));
}

}  // namespace
