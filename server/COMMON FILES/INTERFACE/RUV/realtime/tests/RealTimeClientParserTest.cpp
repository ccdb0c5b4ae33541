#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeAuthorisation.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientParser.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeClientState.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeProtocol.h"
#include "server/COMMON FILES/INTERFACE/RUV/realtime/tests/RealTimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace rt_test;
using namespace ruv_realtime;

constexpr char kVersion[] = "Dodure: 4.1 (Build 79) 09/16/98";

// An authorisation record whose bytes outside the tag, length and name are a pattern, so the
// echo shows what it changed and what it carried back.
Bytes Authorisation(const std::string& name, std::uint32_t length = kLongAuthorisationLength)
{
    Bytes record = CRealTimeAuthorisation::BuildRecord(name, length);
    for (std::size_t i = kNameOffset + kNameFieldSize; i < record.size(); ++i) {
        record[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return record;
}

Bytes StatusRequest(std::size_t length = 0)
{
    return ClientFrame(kAdviseCommand, "MESSAGE_STATUS", length);
}

class Client {
public:
    explicit Client(RealTimeTraceSwitches switches = {true, true}) : parser(switches, &trace) {}

    void Receive(const Bytes& bytes) { parser.GlueData(state, bytes.data(), bytes.size(), sink); }

    RecordingTrace trace;
    CRealTimeClientParser parser;
    CRealTimeClientState state;
    RecordingSink sink;
};

TEST(RealTimeAuthorisation, LongRecordIsEchoedWithItsFieldsChanged)
{
    Client client;
    const Bytes record = Authorisation("MyChart");
    client.Receive(record);

    ASSERT_EQ(client.sink.sent.size(), 1u);
    const Bytes& echo = client.sink.sent[0];
    ASSERT_EQ(echo.size(), 468u);
    EXPECT_EQ(U32At(echo, 60), 4u);
    EXPECT_EQ(U32At(echo, 64), 2u);
    EXPECT_EQ(U32At(echo, 68), 0u);
    EXPECT_EQ(U16At(echo, 262), 30000u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&echo[20])), kVersion);
    for (std::size_t i = 0; i < echo.size(); ++i) {
        const bool changed = (i >= 20 && i < 52) || (i >= 60 && i < 72) || i == 262 || i == 263;
        if (!changed) {
            EXPECT_EQ(echo[i], record[i]) << "offset " << i;
        }
    }
    EXPECT_EQ(client.state.GetName(), "MyChart");
    EXPECT_TRUE(client.state.IsAuthorised());
    EXPECT_EQ(client.trace.Count("RT: Message A"), 1);
}

TEST(RealTimeAuthorisation, ShortRecordEchoHasNoLongWord)
{
    Client client;
    const Bytes record = Authorisation("MyChart", kShortAuthorisationLength);
    client.Receive(record);
    ASSERT_EQ(client.sink.sent.size(), 1u);
    const Bytes& echo = client.sink.sent[0];
    ASSERT_EQ(echo.size(), 172u);
    EXPECT_EQ(U32At(echo, 60), 4u);
    EXPECT_EQ(U32At(echo, 64), 2u);
    EXPECT_EQ(U32At(echo, 68), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&echo[20])), kVersion);
    EXPECT_EQ(Bytes(echo.begin() + 72, echo.end()), Bytes(record.begin() + 72, record.end()));
}

TEST(RealTimeAuthorisation, SplitAnywhereIsEchoedOnceAfterTheLastPart)
{
    const Bytes record = Authorisation("MyChart");
    for (std::size_t cut = 1; cut < record.size(); ++cut) {
        Client client;
        client.Receive(Bytes(record.begin(), record.begin() + cut));
        EXPECT_TRUE(client.sink.sent.empty()) << cut;
        EXPECT_FALSE(client.state.IsAuthorised()) << cut;
        client.Receive(Bytes(record.begin() + cut, record.end()));
        ASSERT_EQ(client.sink.sent.size(), 1u) << cut;
        EXPECT_EQ(client.sink.sent[0].size(), 468u);
        EXPECT_TRUE(client.state.IsAuthorised()) << cut;
        EXPECT_FALSE(client.state.GetStream().HasPending()) << cut;
    }
}

TEST(RealTimeAuthorisation, OtherDbcRecordsAreSkipped)
{
    Client client;
    Bytes keepAlive = {'D', 'B', 'C', 'Q', 'S', 'H', 'd', 'r', '0', '2', '0', '0', 0x03, 0xE1, 0xF5, 0x05,
                       32,  0,   0,   0,   0,   0,   0,   0,   1,   0,   0,   0,   0,    0,    0,    0};
    Bytes wrongLength = Authorisation("MyChart");
    wrongLength[16] = 200;  // neither 468 nor 172: a record of 200 bytes that is not an authorisation
    wrongLength[17] = 0;
    wrongLength.resize(200);
    client.Receive(Join({keepAlive, wrongLength, StatusRequest()}));
    EXPECT_TRUE(client.sink.sent.empty());
    EXPECT_FALSE(client.state.IsAuthorised());
    EXPECT_EQ(client.sink.statusRequests, 1);
}

TEST(RealTimeAuthorisation, NameIsReadWithinItsField)
{
    Client client;
    Bytes record = Authorisation("");
    for (std::size_t i = 0; i < kNameFieldSize; ++i) {
        record[kNameOffset + i] = 'N';
    }
    client.Receive(record);
    EXPECT_EQ(client.state.GetName(), std::string(kNameFieldSize, 'N'));
}

TEST(RealTimeAuthorisation, LaterRecordsAreAnsweredAndFlagsStaySet)
{
    Client client;
    client.Receive(Authorisation("EQUIS 7 "));
    EXPECT_FALSE(client.state.IsAuthorised());
    EXPECT_TRUE(client.state.IsQuiet());
    client.Receive(Authorisation("MyChart"));
    EXPECT_TRUE(client.state.IsAuthorised());
    EXPECT_TRUE(client.state.IsQuiet());
    client.Receive(Authorisation("EQUIS 7 "));
    EXPECT_TRUE(client.state.IsAuthorised());
    EXPECT_EQ(client.state.GetName(), "EQUIS 7 ");
    EXPECT_EQ(client.sink.sent.size(), 3u);
}

TEST(RealTimeFraming, JunkBeforeAFrameIsSkipped)
{
    Client client;
    const Bytes junk = {'x', 0xCD, 0xAB, 0x00, 'y', 0xCD, 'D', 'B', 0, 0, 0};
    client.Receive(Join({junk, StatusRequest()}));
    EXPECT_EQ(client.sink.statusRequests, 1);
    EXPECT_FALSE(client.state.GetStream().HasPending());
}

TEST(RealTimeFraming, DataWithoutAMarkerIsDropped)
{
    Client client;
    client.Receive(Bytes(300, 'z'));
    EXPECT_EQ(client.sink.statusRequests, 0);
    EXPECT_FALSE(client.state.GetStream().HasPending());
    client.Receive(StatusRequest());
    EXPECT_EQ(client.sink.statusRequests, 1);
}

TEST(RealTimeFraming, TwoFramesInOneReadAreBothHandled)
{
    Client client;
    client.Receive(Join({ClientFrame(kAdviseCommand, "IBM"), StatusRequest()}));
    EXPECT_EQ(client.trace.Count("RT: Advise: IBM"), 1);
    EXPECT_EQ(client.sink.statusRequests, 1);
}

TEST(RealTimeFraming, ThirtyBytesOfASixtyByteFrameAreHeld)
{
    Client client;
    const Bytes second = StatusRequest(60);
    client.Receive(Join({StatusRequest(), Bytes(second.begin(), second.begin() + 30)}));
    EXPECT_EQ(client.sink.statusRequests, 1);
    EXPECT_EQ(client.state.GetStream().GetPendingSize(), 30u);
    client.Receive(Bytes(second.begin() + 30, second.end()));
    EXPECT_EQ(client.sink.statusRequests, 2);
    EXPECT_FALSE(client.state.GetStream().HasPending());
}

// A frame's first bytes, its head not yet complete, are held too: its rest completes it.
TEST(RealTimeFraming, FrameSplitAnywhereIsHandledOnce)
{
    const Bytes frame = StatusRequest(60);
    for (std::size_t cut = 1; cut < frame.size(); ++cut) {
        Client client;
        client.Receive(Join({StatusRequest(), Bytes(frame.begin(), frame.begin() + cut)}));
        EXPECT_EQ(client.sink.statusRequests, 1) << cut;
        client.Receive(Join({Bytes(frame.begin() + cut, frame.end()), ClientFrame(kAdviseCommand, "IBM")}));
        EXPECT_EQ(client.sink.statusRequests, 2) << cut;
        EXPECT_EQ(client.trace.Count("RT: Advise: IBM"), 1) << cut;
    }
}

// Bytes held because they might begin a record are dropped when what follows shows they did
// not: the next read is parsed as it came.
TEST(RealTimeFraming, HeldBytesThatBeginNoRecordAreDropped)
{
    for (const Bytes& tail : {Bytes{0xCD}, Bytes{0xCD, 0xAB}, Bytes{'D'}, Bytes{'D', 'B'}}) {
        Client client;
        client.Receive(Join({StatusRequest(), tail}));
        EXPECT_EQ(client.state.GetStream().GetPendingSize(), tail.size());
        client.Receive(Authorisation("MyChart"));
        EXPECT_EQ(client.sink.sent.size(), 1u);
        EXPECT_EQ(client.sink.statusRequests, 1);
        EXPECT_TRUE(client.state.IsAuthorised());
    }
}

TEST(RealTimeFraming, LengthsBelowTheHeadEndTheRead)
{
    for (std::uint8_t length : {0, 1, 8, 19}) {
        Client client;
        Bytes shortFrame = ClientFrame(kAdviseCommand, "IBM");
        shortFrame[8] = length;
        client.Receive(Join({shortFrame, StatusRequest()}));
        EXPECT_EQ(client.sink.statusRequests, 0) << int(length);
        EXPECT_FALSE(client.state.IsToBeDropped());
        client.Receive(StatusRequest());
        EXPECT_EQ(client.sink.statusRequests, 1) << int(length);
    }
    Client client;
    Bytes shortDbc = Authorisation("MyChart");
    shortDbc[16] = 5;
    shortDbc[17] = 0;
    client.Receive(shortDbc);
    EXPECT_TRUE(client.sink.sent.empty());
}

TEST(RealTimeFraming, OversizedLengthDropsTheClientWithoutHoldingIt)
{
    Client client;
    Bytes huge = ClientFrame(kAdviseCommand, "IBM");
    huge[8] = 0x01;
    huge[9] = 0x10;  // 4097 bytes
    client.Receive(huge);
    EXPECT_TRUE(client.state.IsToBeDropped());
    EXPECT_NE(client.state.GetDropReason().find("4097"), std::string::npos);
    EXPECT_FALSE(client.state.GetStream().HasPending());
    client.Receive(StatusRequest());
    EXPECT_EQ(client.sink.statusRequests, 0);

    Client dbc;
    Bytes record = Authorisation("MyChart");
    record[16] = 0xFF;
    record[17] = 0xFF;
    dbc.Receive(record);
    EXPECT_TRUE(dbc.state.IsToBeDropped());
    EXPECT_TRUE(dbc.sink.sent.empty());
}

TEST(RealTimeFraming, LegalLengthHoldsOnlyWhatArrived)
{
    Client client;
    Bytes frame = ClientFrame(kAdviseCommand, "IBM", kMaxRecordLength);
    client.Receive(Bytes(frame.begin(), frame.begin() + 30));
    EXPECT_FALSE(client.state.IsToBeDropped());
    EXPECT_EQ(client.state.GetStream().GetPendingSize(), 30u);
    client.Receive(Bytes(frame.begin() + 30, frame.end()));
    EXPECT_EQ(client.trace.Count("RT: Advise: IBM"), 1);
}

TEST(RealTimeFraming, EachClientCompletesOnlyItsOwnRecord)
{
    RecordingTrace trace;
    CRealTimeClientParser parser({true, true}, &trace);
    CRealTimeClientState first;
    CRealTimeClientState second;
    RecordingSink firstSink;
    RecordingSink secondSink;
    const Bytes record = Authorisation("First");
    const Bytes frame = StatusRequest(60);

    parser.GlueData(first, record.data(), 200, firstSink);
    parser.GlueData(second, frame.data(), 30, secondSink);
    parser.GlueData(second, record.data() + 200, record.size() - 200, secondSink);
    EXPECT_TRUE(secondSink.sent.empty());
    EXPECT_FALSE(second.IsAuthorised());
    parser.GlueData(first, record.data() + 200, record.size() - 200, firstSink);
    ASSERT_EQ(firstSink.sent.size(), 1u);
    EXPECT_EQ(first.GetName(), "First");
    EXPECT_TRUE(first.IsAuthorised());
    EXPECT_EQ(firstSink.statusRequests, 0);

    first.ReleasePending();
    second.ReleasePending();
    EXPECT_FALSE(second.GetStream().HasPending());
}

TEST(RealTimeFrames, StatusIsRequestedWhateverTheCommand)
{
    Client client;
    for (std::uint32_t command : {0u, 2u, 6u, 77u}) {
        client.Receive(ClientFrame(command, "MESSA"));
    }
    EXPECT_EQ(client.sink.statusRequests, 4);
    EXPECT_EQ(client.trace.Count("RT: Message MS"), 4);
    client.Receive(ClientFrame(kAdviseCommand, "MESS"));
    EXPECT_EQ(client.sink.statusRequests, 4);
}

TEST(RealTimeFrames, CommandsAreTracedWithTheSymbolAsText)
{
    Client client;
    client.Receive(Join({ClientFrame(kSnapshotCommand, "%s%n%x"), ClientFrame(kSnapshotNoticeCommand, "IBM"),
                         ClientFrame(kAdviseCommand, "MSFT"), ClientFrame(9, "ORCL")}));
    std::vector<std::string> texts;
    for (const RecordingTrace::Line& line : client.trace.lines) {
        if (line.text.rfind("RT: ", 0) != 0 && line.text.rfind("Buffer", 0) != 0) {
            texts.push_back(line.className + "|" + line.functionName + "|" + line.text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"CRealTimeServerSocketThread|ParseClientData|Snapshot request for %s%n%x",
                                               "||Shapshot: IBM"}));
    EXPECT_EQ(client.trace.Count("RT: Advise: MSFT"), 1);
    EXPECT_TRUE(client.sink.sent.empty());
    EXPECT_EQ(client.sink.statusRequests, 0);
}

TEST(RealTimeFrames, IgnoredSymbolsAreNotTraced)
{
    Client client;
    client.Receive(Join({ClientFrame(kSnapshotCommand, "ALL_STOCKS"), ClientFrame(kSnapshotNoticeCommand, "XROSCOMMAND_1"),
                         ClientFrame(kAdviseCommand, "ALL_")}));
    for (const RecordingTrace::Line& line : client.trace.lines) {
        EXPECT_EQ(line.text.find("Snapshot"), std::string::npos);
        EXPECT_EQ(line.text.find("Shapshot"), std::string::npos);
        EXPECT_EQ(line.text.find("Advise"), std::string::npos);
    }
}

TEST(RealTimeFrames, SymbolEndsWithItsFrame)
{
    Client client;
    Bytes unterminated = ClientFrame(kAdviseCommand, "ABCD");
    unterminated.pop_back();  // no NUL: the symbol runs to the frame's end
    unterminated[8] = static_cast<std::uint8_t>(unterminated.size());
    client.Receive(Join({unterminated, ClientFrame(kAdviseCommand, "EFGH")}));
    EXPECT_EQ(client.trace.Count("RT: Advise: ABCD"), 1);
    EXPECT_EQ(client.trace.Count("RT: Advise: EFGH"), 1);
}

TEST(RealTimeFrames, PlainTracingLeavesDetailedLinesOut)
{
    Client client({true, false});
    client.Receive(Join({ClientFrame(kSnapshotCommand, "IBM"), ClientFrame(kAdviseCommand, "MSFT")}));
    ASSERT_EQ(client.trace.lines.size(), 1u);
    EXPECT_EQ(client.trace.lines[0].text, "Snapshot request for IBM");

    Client silent({false, false});
    silent.Receive(ClientFrame(kSnapshotCommand, "IBM"));
    EXPECT_TRUE(silent.trace.lines.empty());
}

}  // namespace
