// Old unframed clients against the server versions they were written for, with the lookup
// tool's own protocol code as the client: both ends must agree on every field.
#include "framework/testing/TestFolder.h"
#include "lookup/socket/TIbByteSource.h"
#include "lookup/socket/TIbLookupEngine.h"
#include "lookup/socket/TIbMessageReader.h"
#include "neighbours/tws-simulator/SimScript.h"
#include "neighbours/tws-simulator/SimSession.h"
#include "neighbours/tws-simulator/SimShared.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// What the simulator sent and the client has not read yet.
class PipeSource : public TIbByteSource {
public:
    void Append(std::vector<std::uint8_t>& bytes)
    {
        FBytes.append(bytes.begin(), bytes.end());
        bytes.clear();
    }
    bool ReadByte(char& c) override
    {
        if (FPos >= FBytes.size()) {
            return false;
        }
        c = FBytes[FPos++];
        return true;
    }
    bool Empty() const { return FPos >= FBytes.size(); }

private:
    std::string FBytes;
    std::size_t FPos = 0;
};

CSimScript Script(const std::string& text)
{
    CSimScript script;
    std::string error;
    EXPECT_TRUE(CSimScript::Parse(text, script, error)) << error;
    return script;
}

void Send(CSimSession& sim, const std::string& bytes)
{
    sim.Receive(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0);
}

}  // namespace

TEST(SimLegacyVersion, TheLookupToolIsServedAtEachOldServerVersion)
{
    const auto folder = test_folder::Make("sim_legacy_version_cache");
    ASSERT_FALSE(folder.empty());
    const struct {
        int version;
        bool clientId;
        bool multiplier;
    } cases[] = {{2, false, false}, {14, true, false}, {15, true, true}, {20, true, true}, {76, true, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(test_folder::Clear(folder));
        CSimShared shared(176, Script("on contract AAPL\n  details conId=265598 multiplier=1 validExchanges=SMART,ISLAND\n"),
                          [] { return std::int64_t{1704488400}; });
        shared.SetLegacyServerVersion(c.version);
        CSimSession sim(shared, shared.NextConnection(), 0);
        TIbLookupEngine engine{TIbSymbolCache(folder), nullptr};
        PipeSource pipe;
        TIbMessageReader reader(pipe, 0, nullptr);

        Send(sim, engine.Greeting());
        pipe.Append(sim.GetOutput());
        const std::string id = engine.Handshake(reader);
        EXPECT_EQ(engine.ServerVersion(), c.version);
        EXPECT_EQ(id.empty(), !c.clientId) << c.version;
        Send(sim, id);
        pipe.Append(sim.GetOutput());
        while (!pipe.Empty()) {
            ASSERT_NO_THROW(engine.OnMessage(reader)) << c.version;
        }

        engine.SymbolLookup("AAPL", "STK");
        Send(sim, engine.IdleTick(TIbLookupEngine::Clock::now()));
        pipe.Append(sim.GetOutput());
        while (!pipe.Empty()) {
            ASSERT_NO_THROW(engine.OnMessage(reader)) << c.version;
        }
        const auto requests = shared.GetLog().GetAll();
        ASSERT_FALSE(requests.empty());
        const SimRequest& request = requests.back();
        EXPECT_EQ(request.name, "REQ_CONTRACT_DATA") << c.version;
        EXPECT_FALSE(request.malformed) << c.version;
        EXPECT_EQ(request.contract.symbol, "AAPL");
        EXPECT_EQ(request.contract.secType, "STK");
        // Every field as sent: id, version, symbol, type, expiry, strike, right, [multiplier],
        // exchange, currency, local symbol.
        EXPECT_EQ(request.fields.size(), c.multiplier ? 11u : 10u) << c.version;

        std::vector<TIbContract>& list = engine.Lock();
        ASSERT_EQ(list.size(), 1u) << c.version;
        EXPECT_EQ(list[0].Conid, 265598);
        EXPECT_EQ(list[0].ValidExchanges.Data, "SMART,ISLAND");
        engine.UnLock();
    }
    test_folder::Remove(folder);
}

// The contract table: a listed symbol is answered with its contracts of the asked type only,
// another type gets "no security definition", and so does every type of a symbol not listed.
TEST(SimLegacyVersion, TheContractTableAnswersLookupsWithItsContracts)
{
    const auto folder = test_folder::Make("sim_contract_table_cache");
    ASSERT_FALSE(folder.empty());
    const struct {
        std::string symbol;
        std::string secType;
        std::vector<std::string> localSymbols;
    } cases[] = {
        {"ES", "FUT", {"ESZ6", "ESH7"}},
        {"ES", "STK", {}},
        {"ES", "OPT", {}},
        {"MSFT", "STK", {"MSFT"}},
        {"XYZQ", "STK", {}},
        {"XYZQ", "FUT", {}},
        {"XYZQ", "OPT", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(test_folder::Clear(folder));
        CSimShared shared(176, Script(""), [] { return std::int64_t{1704488400}; });
        CSimSession sim(shared, shared.NextConnection(), 0);
        TIbLookupEngine engine{TIbSymbolCache(folder), nullptr};
        PipeSource pipe;
        TIbMessageReader reader(pipe, 0, nullptr);
        Send(sim, engine.Greeting());
        pipe.Append(sim.GetOutput());
        Send(sim, engine.Handshake(reader));
        engine.SymbolLookup(c.symbol, c.secType);
        Send(sim, engine.IdleTick(TIbLookupEngine::Clock::now()));
        pipe.Append(sim.GetOutput());
        while (!pipe.Empty()) {
            ASSERT_NO_THROW(engine.OnMessage(reader)) << c.symbol << " " << c.secType;
        }
        std::vector<std::string> localSymbols;
        std::vector<TIbContract>& list = engine.Lock();
        for (const TIbContract& contract : list) {
            localSymbols.push_back(contract.LocalSymbol.Data);
            if (c.symbol == "ES") {
                EXPECT_EQ(contract.Exchange.Data, "GLOBEX");
                EXPECT_EQ(contract.Multiplier.Data, "50");
                EXPECT_EQ(contract.Expiry.Data.size(), 8u);
            }
        }
        engine.UnLock();
        EXPECT_EQ(localSymbols, c.localSymbols) << c.symbol << " " << c.secType;
    }
    test_folder::Remove(folder);
}
