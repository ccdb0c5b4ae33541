// The hand-over's steps against a scripted system: what is sent, in which order, and what is
// refused.
#include "server/app/download/FennickHandOver.h"
#include "loader/records/OrderAnswer.h"
#include "loader/records/OrderCap.h"
#include "server/app/download/FennickLink.h"
#include "server/app/download/HandOverReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

namespace {

struct Sent {
    std::int64_t window;
    std::uint32_t code;
    std::vector<std::uint8_t> bytes;
};

class CScriptedLink : public IFennickLink {
public:
    bool starts = true;
    unsigned long startError = 2;
    int eventAfterTries = 0;  // the event opens on this try (0: the first); -1 never
    bool hasMapping = true;
    std::uint32_t stored = 0x00010203;
    std::string owner = "C:\\Program Files\\Zorv\\fnk.exe";
    // The file system: every spelling that names a file, and which file it names.
    std::map<std::string, int> files = {{"C:\\Program Files\\Zorv\\fnk.exe", 1}};
    int failSend = -1;        // the send (from 0) that the window does not take; -1 none
    bool failAfter = false;   // and every one after it
    // The loader's answer to each order that reaches it, by its number among them (from 0).
    std::function<std::uint64_t(int)> answerOrder = [](int) { return std::uint64_t{OrderAnswer::kTaken}; };
    int orderNumber = 0;

    std::string startedPath;
    std::string startedFolder;
    int tries = 0;
    int sleeps = 0;
    int eventCloses = 0;
    std::int64_t activated = 0;
    std::int64_t askedWindow = 0;
    std::vector<Sent> sent;
    int sends = 0;
    std::vector<std::string> traces;
    std::vector<std::string> messages;

    bool StartProgram(const std::string& path, const std::string& folder, unsigned long& error) override
    {
        startedPath = path;
        startedFolder = folder;
        error = startError;
        return starts;
    }
    bool OpenReadyEvent() override { return eventAfterTries >= 0 && tries++ >= eventAfterTries; }
    void CloseReadyEvent() override { ++eventCloses; }
    void Sleep(unsigned) override { ++sleeps; }
    bool ReadMapping(std::uint32_t& value) override
    {
        value = stored;
        return hasMapping;
    }
    bool GetWindowProgram(std::int64_t window, std::string& path) override
    {
        askedWindow = window;
        path = owner;
        return !owner.empty();
    }
    bool IsSameFile(const std::string& a, const std::string& b) override
    {
        const auto first = files.find(a);
        const auto second = files.find(b);
        return first != files.end() && second != files.end() && first->second == second->second;
    }
    bool Send(std::int64_t window, std::uint32_t code, const void* data, std::size_t size,
              std::uint64_t& answer) override
    {
        const int index = sends++;
        if (index == failSend || (failAfter && failSend >= 0 && index > failSend)) {
            return false;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        sent.push_back({window, code, std::vector<std::uint8_t>(bytes, bytes + (bytes ? size : 0))});
        answer = code == CFennickHandOver::kOrder ? answerOrder(orderNumber++) : 0;
        return true;
    }
    void Activate(std::int64_t window) override { activated = window; }
    void Trace(const std::string& cls, const std::string& function, const std::string& text) override
    {
        traces.push_back(cls + "|" + function + "|" + text);
    }
    void Message(const std::string& text) override { messages.push_back(text); }
};

const char* const kFolder = "C:\\Program Files\\Zorv";

std::vector<SIBLoad> TwoOrders()
{
    std::vector<SIBLoad> orders(2, SIBLoad(COleDateTime(2024, 3, 5, 12, 0, 0)));
    orders[0].m_symbolName = "AAA";
    orders[1].m_symbolName = "BBB";
    return orders;
}

TEST(FennickHandOver, SendsAttachEachOrderStartAndDetachToTheLoadersWindow)
{
    CScriptedLink link;
    link.eventAfterTries = 3;
    const std::vector<SIBLoad> orders = TwoOrders();
    EXPECT_TRUE(CFennickHandOver(link, kFolder, false).Deliver(orders));

    EXPECT_EQ(link.startedPath, "C:\\Program Files\\Zorv\\fnk.exe");
    EXPECT_EQ(link.startedFolder, kFolder);
    EXPECT_EQ(link.sleeps, 3);
    ASSERT_EQ(link.sent.size(), 5u);
    const std::uint32_t codes[] = {1, 2, 2, 3, 0};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(link.sent[i].code, codes[i]);
        EXPECT_EQ(link.sent[i].window, 0x00010203);
        EXPECT_EQ(link.sent[i].bytes.size(), codes[i] == 2 ? 1554u : 0u);
    }
    const auto first = orders[0].ToBytes();
    EXPECT_EQ(0, std::memcmp(link.sent[1].bytes.data(), first.data(), first.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link.sent[2].bytes.data()) + 401), "BBB");
    EXPECT_EQ(link.activated, 0x00010203);
    EXPECT_EQ(link.eventCloses, 1);
    EXPECT_TRUE(link.messages.empty());
    EXPECT_EQ(link.traces.back(), "CMainFrame|OnPopupDownloadAscii|Fennick started");
    EXPECT_EQ(link.traces.front(), "CMainFrame|OnPopupDownloadAscii|Waiting for Fennick start");
}

TEST(FennickHandOver, TheStoredHandleIsSignExtended)
{
    CScriptedLink link;
    link.stored = 0xFFFF1234u;
    CFennickHandOver(link, kFolder, false).Deliver(TwoOrders());
    EXPECT_EQ(link.askedWindow, static_cast<std::int64_t>(-0xEDCC));
    ASSERT_FALSE(link.sent.empty());
    EXPECT_EQ(link.sent[0].window, static_cast<std::int64_t>(-0xEDCC));
    EXPECT_EQ(CFennickHandOver::WindowFromMapping(0x7FFFFFFFu), 0x7FFFFFFF);
}

struct RefusalCase {
    const char* name;
    void (*script)(CScriptedLink&);
    const char* message;
    int eventCloses;
};

TEST(FennickHandOver, NothingIsSentWhenTheLoaderCannotBeReachedOrIsNotOurs)
{
    const RefusalCase cases[] = {
        {"start fails", [](CScriptedLink& l) { l.starts = false; },
         "Error starting  data downloader! 2 C:\\Program Files\\Zorv", 0},
        {"no event", [](CScriptedLink& l) { l.eventAfterTries = -1; }, "Unable to connect to Fennick!", 0},
        {"no mapping", [](CScriptedLink& l) { l.hasMapping = false; }, "Unable to connect to Fennick!", 1},
        {"no such window", [](CScriptedLink& l) { l.owner.clear(); }, "Unable to connect to Fennick!", 1},
        {"another program", [](CScriptedLink& l) { l.owner = "C:\\Temp\\fnk.exe"; }, "Unable to connect to Fennick!", 1},
        {"another name", [](CScriptedLink& l) { l.owner = "C:\\Program Files\\Zorv\\fnk2.exe"; },
         "Unable to connect to Fennick!", 1},
    };
    for (const RefusalCase& c : cases) {
        CScriptedLink link;
        c.script(link);
        EXPECT_FALSE(CFennickHandOver(link, kFolder, false).Deliver(TwoOrders())) << c.name;
        EXPECT_TRUE(link.sent.empty()) << c.name;
        EXPECT_EQ(link.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(link.eventCloses, c.eventCloses) << c.name;
    }
}

TEST(FennickHandOver, GivesUpAfterSeventySixRetries)
{
    CScriptedLink link;
    link.eventAfterTries = 77;  // would open on the 78th try: one too late
    EXPECT_FALSE(CFennickHandOver(link, kFolder, false).Deliver(TwoOrders()));
    EXPECT_EQ(link.tries, 77);
    EXPECT_EQ(link.sleeps, 76);
    EXPECT_EQ(link.traces.back(), "CMainFrame|OnPopupDownloadAscii|Unable to open Fennick event");

    CScriptedLink lastChance;
    lastChance.eventAfterTries = 76;  // the 77th try, the last one
    EXPECT_TRUE(CFennickHandOver(lastChance, kFolder, false).Deliver(TwoOrders()));
}

TEST(FennickHandOver, TheWindowMustBelongToTheSameFileHoweverItsPathIsSpelt)
{
    const struct {
        const char* name;
        const char* folder;  // as the server knows it
        const char* owner;   // the program of the window in the mapping
        int ownerFile;       // the file the system finds behind it
        bool delivered;
    } cases[] = {
        {"our file by its short name", "C:\\Program Files\\Zorv\\", "C:\\PROGRA~1\\Zorv\\FNK.EXE", 1, true},
        {"our file, folder without its last backslash", "C:\\Program Files\\Zorv", "C:\\PROGRA~1\\Zorv\\FNK.EXE", 1,
         true},
        {"a copy of the same name elsewhere", "C:\\Program Files\\Zorv\\", "C:\\Temp\\fnk.exe", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedLink link;
        link.owner = c.owner;
        link.files[c.owner] = c.ownerFile;
        EXPECT_EQ(CFennickHandOver(link, c.folder, true).Deliver({}), c.delivered);
        EXPECT_EQ(link.traces.front(), "||C:\\Program Files\\Zorv\\fnk.exe");
        EXPECT_EQ(link.sent.size(), c.delivered ? 3u : 0u);  // attach, start, detach
    }
}

TEST(FennickHandOver, PathsSpeltAlikeButForCaseAndSlashesMatch)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"c:/program files/zorv/FNK.EXE", "C:\\Program Files\\Zorv\\fnk.exe", true},
        {"C:\\Zorv\\fnk.exe", "C:\\Zorv\\fnk2.exe", false},
        {"C:\\Zorv\\fnk.exe", "C:\\Zorv\\fnk.ex", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CFennickHandOver::SamePath(c.a, c.b), c.same) << c.a << " ~ " << c.b;
    }
}

std::vector<std::uint32_t> Codes(const CScriptedLink& link)
{
    std::vector<std::uint32_t> codes;
    for (const Sent& sent : link.sent) {
        codes.push_back(sent.code);
    }
    return codes;
}

std::string Message(const std::vector<std::string>& lines)
{
    std::string text = CHandOverReport::kLead;
    for (const std::string& line : lines) {
        text += "\n" + line;
    }
    return text;
}

const std::string kNotAnswered = std::string(CFennickHandOver::kNotAnswered) + ": ";

TEST(FennickHandOver, AHandOverTheWindowDoesNotTakeNamesTheSymbolsNotHandedOver)
{
    const struct {
        const char* name;
        int failSend;  // 0 attach, 1 and 2 the orders, 3 start, 4 detach
        bool failAfter;
        bool delivered;
        std::vector<std::uint32_t> codesTaken;
        std::string message;  // empty: none
    } cases[] = {
        {"attach refused", 0, true, false, {}, Message({kNotAnswered + "AAA, BBB"})},
        // Without its start no order is served.
        {"second order times out", 2, true, false, {1, 2}, Message({kNotAnswered + "AAA, BBB"})},
        {"second order refused, window answers again", 2, false, false, {1, 2, 3, 0}, Message({kNotAnswered + "BBB"})},
        {"first order refused, window answers again", 1, false, false, {1, 3, 0}, Message({kNotAnswered + "AAA, BBB"})},
        {"start refused", 3, false, false, {1, 2, 2, 0}, Message({kNotAnswered + "AAA, BBB"})},
        {"only the detach refused", 4, false, true, {1, 2, 2, 3}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedLink link;
        link.failSend = c.failSend;
        link.failAfter = c.failAfter;
        EXPECT_EQ(CFennickHandOver(link, kFolder, false).Deliver(TwoOrders()), c.delivered);
        EXPECT_EQ(Codes(link), c.codesTaken);
        EXPECT_EQ(link.messages, !c.message.empty() ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(link.eventCloses, 1);
    }
}

TEST(FennickHandOver, OrdersTheLoaderWouldDropAreNotSentAndTheUserToldWhyInOneMessage)
{
    std::vector<SIBLoad> orders = TwoOrders();
    orders.push_back(orders[0]);
    orders[2].m_symbolName = "CCC";
    for (SIBLoad* order : {&orders[0], &orders[2]}) {
        order->m_multiplyPrices = 1;
        order->m_multiplier = 1e308;
    }
    CScriptedLink link;
    EXPECT_FALSE(CFennickHandOver(link, kFolder, false).Deliver(orders));
    EXPECT_EQ(link.messages, std::vector<std::string>{Message({"a price factor is out of range: AAA, CCC"})});
    EXPECT_EQ(Codes(link), (std::vector<std::uint32_t>{1, 2, 3, 0}));
    ASSERT_EQ(link.sent[1].bytes.size(), SIBLoad::kSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link.sent[1].bytes.data()) + 401), "BBB");

    // With nothing left to send the loader is not even started.
    CScriptedLink alone;
    EXPECT_FALSE(CFennickHandOver(alone, kFolder, false).Deliver({orders[0]}));
    EXPECT_TRUE(alone.startedPath.empty());
    EXPECT_EQ(alone.messages.size(), 1u);

    // A loader that cannot be started does not hide the orders refused before: one message.
    CScriptedLink noStart;
    noStart.starts = false;
    EXPECT_FALSE(CFennickHandOver(noStart, kFolder, false).Deliver(orders));
    EXPECT_EQ(noStart.messages, std::vector<std::string>{"Error starting  data downloader! 2 C:\\Program Files\\Zorv\n\n" +
                                                         Message({"a price factor is out of range: AAA, CCC"})});
}

// The server counts as the loader does, one request per data type: orders past the cap are not
// sent and are named with the reason the loader would give for them.
TEST(FennickHandOver, OrdersPastWhatTheLoaderHoldsAreNotSentAndNamed)
{
    const std::size_t fits = COrderCap::kMaxRequests / 4;
    std::vector<SIBLoad> orders(fits + 2, SIBLoad(COleDateTime(2024, 3, 5, 12, 0, 0)));
    for (std::size_t i = 0; i < orders.size(); ++i) {
        orders[i].m_symbolName = "S" + std::to_string(i);
        orders[i].m_dataTypes = SIBLoad::kAllTypes;
    }
    const std::string past = CFennickHandOver::FullText() + ": S" + std::to_string(fits) + ", S" + std::to_string(fits + 1);
    const struct {
        const char* name;
        int failSend;  // -1 none
        std::string message;
    } cases[] = {
        {"all sent", -1, Message({past})},
        // A start that fails leaves none served: those sent are named too.
        {"start refused", static_cast<int>(fits) + 1,
         Message({past, kNotAnswered + "S0, S1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11, S12, S13, S14, S15, S16, "
                                       "S17, S18, S19 and " + std::to_string(fits - 20) + " more"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedLink link;
        link.failSend = c.failSend;
        EXPECT_FALSE(CFennickHandOver(link, kFolder, false).Deliver(orders));
        std::size_t sentOrders = 0;
        for (const Sent& sent : link.sent) {
            sentOrders += sent.code == CFennickHandOver::kOrder ? 1 : 0;
        }
        EXPECT_EQ(sentOrders, fits);
        EXPECT_EQ(link.messages, std::vector<std::string>{c.message});
    }
}

// The loader answers each order; what it refused is named with its reason in the one message,
// beside the orders refused before sending and those it did not answer.
TEST(FennickHandOver, TheLoadersRefusalsAreNamedWithTheirReasonsInOneMessage)
{
    std::vector<SIBLoad> orders(6, SIBLoad(COleDateTime(2024, 3, 5, 12, 0, 0)));
    const char* names[] = {"OK0", "FULL1", "LONG2", "BAD3", "FULL4", "OK5"};
    for (std::size_t i = 0; i < orders.size(); ++i) {
        orders[i].m_symbolName = names[i];
    }
    orders.push_back(orders[0]);
    orders.back().m_symbolName = "ZERO6";
    orders.back().m_dividePrices = 1;
    orders.back().m_divisor = 0.0;
    CScriptedLink link;
    link.answerOrder = [](int n) -> std::uint64_t {
        const std::uint32_t answers[] = {OrderAnswer::kTaken, OrderAnswer::kRefusedFull, OrderAnswer::kRefusedLongName,
                                         OrderAnswer::kRefusedUnreadable, OrderAnswer::kRefusedFull};
        return n < 5 ? answers[n] : OrderAnswer::kTaken;
    };
    link.failSend = 6;  // the last order (OK5) is not answered in time; the start goes
    EXPECT_FALSE(CFennickHandOver(link, kFolder, false).Deliver(orders));
    EXPECT_EQ(Codes(link), (std::vector<std::uint32_t>{1, 2, 2, 2, 2, 2, 3, 0}));
    EXPECT_EQ(link.messages, std::vector<std::string>{Message({
                                 "a price factor is 0 or below: ZERO6",
                                 CFennickHandOver::FullText() + ": FULL1, FULL4",
                                 std::string(CFennickHandOver::kLongName) + ": LONG2",
                                 std::string(CFennickHandOver::kUnreadable) + ": BAD3",
                                 kNotAnswered + "OK5",
                             })});
}

// A loader built before orders were answered returns 0 (or whatever its window gives) to every
// message: its orders count as handed over, never as refused.
TEST(FennickHandOver, ALoaderThatDoesNotAnswerItsOrdersIsTakenAsHavingTakenThem)
{
    for (std::uint64_t legacy : {0ull, 1ull, 0x12345678ull}) {
        SCOPED_TRACE(legacy);
        CScriptedLink link;
        link.answerOrder = [legacy](int) { return legacy; };
        EXPECT_TRUE(CFennickHandOver(link, kFolder, false).Deliver(TwoOrders()));
        EXPECT_TRUE(link.messages.empty());
        const auto older = std::count(link.traces.begin(), link.traces.end(),
                                      "CMainFrame|OnPopupDownloadAscii|Fennick does not answer its orders (an older "
                                      "build): they count as taken");
        EXPECT_EQ(older, 1);
    }
}

}  // namespace
