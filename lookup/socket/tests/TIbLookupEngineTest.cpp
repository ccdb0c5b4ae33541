#include "lookup/socket/TIbLookupEngine.h"

#include "framework/testing/TestFolder.h"
#include "framework/vcl/Exception.h"
#include "lookup/socket/TIbMessageReader.h"
#include "lookup/socket/tests/StringByteSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using Clock = TIbLookupEngine::Clock;

namespace {

std::string ContractData(const std::string& symbol, const std::string& secType, const std::string& exchange)
{
    return Wire({"10", "1", symbol, secType, "", "0", "", exchange, "USD", symbol, symbol, symbol, "17", "0.01", "",
                 "LMT", exchange});
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TIbLookupEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = test_folder::Make("lookup_engine_" +
                                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override { test_folder::Remove(folder); }

    TIbLookupEngine MakeEngine() { return TIbLookupEngine(TIbSymbolCache(folder), [this](const std::string& t) { shown.push_back(t); }); }

    // The handshake of a server of the given version, then the messages.
    static void Connect(TIbLookupEngine& engine, int serverVersion)
    {
        StringByteSource source(Wire({std::to_string(serverVersion), "20260101 10:00:00 GMT"}));
        TIbMessageReader reader(source, 0, nullptr);
        engine.Handshake(reader);
    }

    static void Receive(TIbLookupEngine& engine, const std::string& bytes)
    {
        StringByteSource source(bytes);
        TIbMessageReader reader(source, engine.ServerVersion(), nullptr);
        while (source.Left() > 0) {
            engine.OnMessage(reader);
        }
    }

    static std::vector<std::string> ListedSymbols(TIbLookupEngine& engine)
    {
        std::vector<std::string> symbols;
        for (const TIbContract& c : engine.Lock()) {
            symbols.push_back(c.Symbol.Data + "@" + c.Exchange.Data);
        }
        engine.UnLock();
        return symbols;
    }

    static void IdleTicks(TIbLookupEngine& engine, int n)
    {
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(engine.IdleTick(Clock::now()), "");
        }
    }

    fs::path folder;
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(TIbLookupEngineTest, TheHandshakeFollowsTheServerVersion)
{
    const struct {
        std::string answer;
        std::string sent;  // after the answer
        std::size_t left;  // bytes of the answer not read
    } cases[] = {
        {Wire({"2", "x"}), "", 2},
        {Wire({"3", "x"}), Wire({"4"}), 2},
        {Wire({"19", "x"}), Wire({"4"}), 2},
        {Wire({"20", "20260101 10:00:00 GMT"}), Wire({"4"}), 0},
    };
    for (const auto& c : cases) {
        TIbLookupEngine engine = MakeEngine();
        EXPECT_EQ(engine.Greeting(), Wire({"20"}));
        StringByteSource source(c.answer);
        TIbMessageReader reader(source, 0, nullptr);
        EXPECT_EQ(engine.Handshake(reader), c.sent) << c.answer;
        EXPECT_EQ(source.Left(), c.left) << c.answer;
    }
    for (const char* refused : {"0", "-1"}) {
        TIbLookupEngine engine = MakeEngine();
        StringByteSource source(Wire({refused}));
        TIbMessageReader reader(source, 0, nullptr);
        EXPECT_THROW(engine.Handshake(reader), Exception);
    }
    TIbLookupEngine engine = MakeEngine();
    StringByteSource source("");
    TIbMessageReader reader(source, 0, nullptr);
    EXPECT_THROW(engine.Handshake(reader), Exception);
    EXPECT_EQ(shown, std::vector<std::string>{"Connection rejected by IB TWS"});
}

TEST_F(TIbLookupEngineTest, ClientIdsCountFromFourAndWrapAtTwenty)
{
    TIbLookupEngine engine = MakeEngine();
    std::vector<std::string> ids;
    for (int i = 0; i < 22; ++i) {
        StringByteSource source(Wire({"20", "t"}));
        TIbMessageReader reader(source, 0, nullptr);
        ids.push_back(engine.Handshake(reader));
    }
    EXPECT_EQ(ids[0], Wire({"4"}));
    EXPECT_EQ(ids[3], Wire({"7"}));
    EXPECT_EQ(ids[15], Wire({"19"}));
    EXPECT_EQ(ids[16], Wire({"0"}));
    EXPECT_EQ(ids[21], Wire({"5"}));
}

TEST_F(TIbLookupEngineTest, ALookupAsksTwsOnceAndItsAnswersFillTheListAndTheCache)
{
    TIbLookupEngine engine = MakeEngine();
    Connect(engine, 14);
    engine.SymbolLookup("AAPL", "STK");
    EXPECT_EQ(engine.IdleTick(Clock::now()), Wire({"9", "2", "AAPL", "STK", "", "0", "", "", "", ""}));
    EXPECT_EQ(engine.IdleTick(Clock::now()), "");

    Receive(engine, Wire({"9", "1", "1"}) + ContractData("AAPL", "STK", "SMART") + ContractData("AAPL", "STK", "ISLAND"));
    EXPECT_EQ(ListedSymbols(engine), (std::vector<std::string>{"AAPL@SMART", "AAPL@ISLAND"}));
    const fs::path file = folder / "AAPL.STK";
    IdleTicks(engine, TIbLookupEngine::kCacheIdleTicks);
    EXPECT_FALSE(fs::exists(file));
    IdleTicks(engine, 1);
    ASSERT_TRUE(fs::exists(file));
    std::string expected;
    for (const TIbContract& c : engine.Lock()) {
        expected += c.ToStreamBytes();
    }
    engine.UnLock();
    EXPECT_EQ(FileBytes(file), expected);

    // A fresh file answers the next run's lookup without TWS, and is written again after use.
    fs::last_write_time(file, Clock::now() - std::chrono::hours(23));
    TIbLookupEngine next = MakeEngine();
    Connect(next, 20);
    next.SymbolLookup("AAPL", "STK");
    EXPECT_EQ(next.IdleTick(Clock::now()), "");
    EXPECT_EQ(ListedSymbols(next), (std::vector<std::string>{"AAPL@SMART", "AAPL@ISLAND"}));
    IdleTicks(next, TIbLookupEngine::kCacheIdleTicks + 1);
    EXPECT_GT(fs::last_write_time(file), Clock::now() - std::chrono::hours(1));
    EXPECT_EQ(FileBytes(file), expected);
    // The next lookup starts from an empty list.
    next.SymbolLookup("MSFT", "STK");
    EXPECT_EQ(ListedSymbols(next), std::vector<std::string>{});
}

TEST_F(TIbLookupEngineTest, StaleDamagedAndUnsafeCachesSendTheRequest)
{
    const std::string request = Wire({"9", "2", "AAPL", "STK", "", "0", "", "", "", "", ""});
    const fs::path file = folder / "AAPL.STK";
    TIbContract good = TIbContract::Create("1\r\nAAPL\r\nSTK\r\n\r\n0\r\n\r\nSMART\r\nUSD\r\nAAPL\r\n\r\n\r\n1\r\n0\r\n\r\n\r\n\r\n");
    const struct {
        const char* what;
        std::string bytes;
        std::chrono::hours age;
        bool kept;
    } cases[] = {
        {"a day old", good.ToStreamBytes(), std::chrono::hours(25), true},
        {"dated an hour after now", good.ToStreamBytes(), std::chrono::hours(-1), true},
        {"damaged after a good record", good.ToStreamBytes() + "---v.01---" + std::string(1, '\0') + "1" +
                                            std::string(20, 'x'), std::chrono::hours(0), false},
        {"strike not a number", good.ToStreamBytes().replace(23, 1, "q"), std::chrono::hours(0), false},
    };
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary) << c.bytes;
        fs::last_write_time(file, Clock::now() - c.age);
        TIbLookupEngine engine = MakeEngine();
        Connect(engine, 20);
        engine.SymbolLookup("AAPL", "STK");
        EXPECT_EQ(engine.IdleTick(Clock::now()), request) << c.what;
        EXPECT_EQ(ListedSymbols(engine), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(fs::exists(file), c.kept) << c.what;
    }

    // A pair that cannot name a file is still looked up, and never cached.
    TIbLookupEngine engine = MakeEngine();
    Connect(engine, 20);
    engine.SymbolLookup("../AAPL", "STK");
    EXPECT_NE(engine.IdleTick(Clock::now()), "");
    Receive(engine, ContractData("../AAPL", "STK", "SMART") + ContractData("CON", "STK", "SMART"));
    IdleTicks(engine, TIbLookupEngine::kCacheIdleTicks + 1);
    // The last damaged file above was deleted, and neither pair wrote one.
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(folder.parent_path() / "AAPL.STK"));
}

TEST_F(TIbLookupEngineTest, AnswersOfAnotherPairWriteThePreviousPairsFile)
{
    TIbLookupEngine engine = MakeEngine();
    Connect(engine, 20);
    Receive(engine, ContractData("ES", "FUT", "GLOBEX") + ContractData("es", "fut", "ECBOT"));
    EXPECT_FALSE(fs::exists(folder / "ES.FUT"));
    Receive(engine, ContractData("NQ", "FUT", "GLOBEX"));
    ASSERT_TRUE(fs::exists(folder / "ES.FUT"));
    TMemoryStream stream(FileBytes(folder / "ES.FUT"));
    EXPECT_EQ(TIbContract::Create(stream).Exchange.Data, "GLOBEX");
    EXPECT_EQ(TIbContract::Create(stream).Exchange.Data, "ECBOT");
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST_F(TIbLookupEngineTest, ALookupWithoutTypeAsksNothingAndOneMadeBeforeTheConnectionIsAskedOnce)
{
    TIbLookupEngine engine = MakeEngine();
    Connect(engine, 20);
    engine.SymbolLookup("AAPL", "");
    EXPECT_EQ(engine.IdleTick(Clock::now()), "");
    EXPECT_EQ(engine.RequestNum(), 1);

    // Chosen while TWS could not be reached: it waits for the connection that comes.
    TIbLookupEngine waiting = MakeEngine();
    waiting.SymbolLookup("AAPL", "STK");
    Connect(waiting, 20);
    EXPECT_EQ(waiting.IdleTick(Clock::now()), Wire({"9", "2", "AAPL", "STK", "", "0", "", "", "", "", ""}));
    EXPECT_EQ(waiting.IdleTick(Clock::now()), "");
}

// A connection that drops after the request went out owes the user the answer: the next one
// asks again, unless a contract of it came or the user has chosen another lookup meanwhile.
TEST_F(TIbLookupEngineTest, ALookupLostWithItsConnectionIsAskedOfTheNextOne)
{
    const std::string request = Wire({"9", "2", "AAPL", "STK", "", "0", "", "", "", "", ""});
    const struct {
        const char* name;
        std::function<void(TIbLookupEngine&)> beforeTheLoss;
        std::string askedNext;
    } cases[] = {
        {"no answer", [](TIbLookupEngine&) {}, request},
        {"a contract came", [](TIbLookupEngine& e) { Receive(e, Wire({"9", "1", "1"}) + ContractData("AAPL", "STK", "SMART")); }, ""},
        {"another lookup chosen", [](TIbLookupEngine& e) { e.SymbolLookup("MSFT", "STK"); },
         Wire({"9", "2", "MSFT", "STK", "", "0", "", "", "", "", ""})},
        {"another lookup chosen and served", [](TIbLookupEngine& e) {
             e.SymbolLookup("MSFT", "");
             EXPECT_EQ(e.IdleTick(Clock::now()), "");
         }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TIbLookupEngine engine = MakeEngine();
        Connect(engine, 20);
        engine.SymbolLookup("AAPL", "STK");
        EXPECT_EQ(engine.IdleTick(Clock::now()), request);
        c.beforeTheLoss(engine);
        engine.RequeueUnanswered();
        Connect(engine, 20);
        EXPECT_EQ(engine.IdleTick(Clock::now()), c.askedNext);
        EXPECT_EQ(engine.IdleTick(Clock::now()), "");
    }
}
