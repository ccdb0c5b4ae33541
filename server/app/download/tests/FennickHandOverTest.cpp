// The hand-over's steps against a scripted system: what is sent, in which order, and what is
// refused.
#include "server/app/download/FennickHandOver.h"
#include "server/app/download/FennickLink.h"

#include <gtest/gtest.h>

#include <cstring>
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

    std::string startedPath;
    std::string startedFolder;
    int tries = 0;
    int sleeps = 0;
    int eventCloses = 0;
    std::int64_t activated = 0;
    std::int64_t askedWindow = 0;
    std::vector<Sent> sent;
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
    void Send(std::int64_t window, std::uint32_t code, const void* data, std::size_t size) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        sent.push_back({window, code, std::vector<std::uint8_t>(bytes, bytes + (bytes ? size : 0))});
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

TEST(FennickHandOver, OwnerPathMatchesIgnoringCaseAndSlashes)
{
    CScriptedLink link;
    link.owner = "c:/program files/zorv/FNK.EXE";
    EXPECT_TRUE(CFennickHandOver(link, "C:\\Program Files\\Zorv\\", true).Deliver({}));
    EXPECT_EQ(link.startedPath, "C:\\Program Files\\Zorv\\fnk.exe");
    EXPECT_EQ(link.traces.front(), "||C:\\Program Files\\Zorv\\fnk.exe");
    ASSERT_EQ(link.sent.size(), 3u);  // attach, start, detach
}

}  // namespace
