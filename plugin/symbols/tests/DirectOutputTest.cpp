#include "plugin/packet/DataPacket.h"
#include "plugin/packet/SupplierPacket.h"
#include "plugin/symbols/DirectOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

class FakeDirectory : public ISymbolDirectory {
public:
    std::map<std::u16string, std::pair<std::int16_t, std::uint8_t>> known{
        {u"MSFT", {15, 2}}, {u"ES", {5, 0}}, {u"LONGNAME_OVER_19_CHARS", {18, 2}}};
    int queries = 0;

    bool QuerySymbolInfo(const std::u16string& symbol, SymbolState& state) override
    {
        ++queries;
        auto found = known.find(symbol);
        if (found == known.end())
            return false;
        state.exchangeCode = found->second.first;
        state.category = found->second.second;
        return true;
    }
    bool ToAnsiName(const std::u16string& symbol, std::string& ansi) override
    {
        ansi.assign(symbol.begin(), symbol.end());
        return true;
    }
};

struct Delivered {
    std::vector<std::uint8_t> packet;
    std::vector<std::uint8_t> records;
};

class FakeSupplier : public ISupplier {
public:
    std::vector<std::string> calls;
    std::vector<Delivered> delivered;
    std::int32_t answer = 1;
    int blocksLive = 0;

    void Opened() override { calls.push_back("open"); }
    std::int32_t Deliver(std::uint8_t* packet) override
    {
        calls.push_back("send");
        Delivered d;
        d.packet.assign(packet, packet + SupplierPacket::NativeSize);
        std::uintptr_t address = 0;
        std::memcpy(&address, packet + SupplierPacket::BlockOffset, sizeof address);
        std::int32_t count = 0;
        std::memcpy(&count, packet + SupplierPacket::CountOffset(sizeof(void*)), 4);
        const auto* block = reinterpret_cast<const std::uint8_t*>(address);
        d.records.assign(block, block + count * DataPacket::RecordSize(packet[SupplierPacket::RecordTypeOffset]));
        delivered.push_back(d);
        FreeBlock(reinterpret_cast<void*>(address));
        return answer;
    }
    void Closed() override { calls.push_back("close"); }
    void Confirm() override { calls.push_back("confirm"); }
    void SetFlushTimer(std::int32_t ms) override { calls.push_back("timer " + std::to_string(ms)); }
    void Flush() override { calls.push_back("flush"); }
    void* AllocateBlock(std::size_t bytes) override
    {
        ++blocksLive;
        return new std::uint8_t[bytes + 1];
    }
    void FreeBlock(void* block) override
    {
        --blocksLive;
        delete[] static_cast<std::uint8_t*>(block);
    }
};

class DirectOutputTest : public ::testing::Test {
protected:
    FakeDirectory directory;
    FakeSupplier supplier;
    CDirectOutput output{directory};

    void SetUp() override { output.SetSupplier(&supplier); }

    std::vector<std::uint8_t> Packet(std::int32_t id, std::uint8_t type, std::int32_t count)
    {
        const std::size_t recordBytes = count * DataPacket::RecordSize(type);
        std::vector<std::uint8_t> bytes(DataPacket::HeaderSize + recordBytes);
        DataPacket::WriteHeader({id, 3, type, count}, bytes.data());
        for (std::size_t i = 0; i < recordBytes; ++i)
            bytes[16 + i] = static_cast<std::uint8_t>(i * 7 + 1);
        return bytes;
    }
    std::int16_t Send(const std::vector<std::uint8_t>& bytes)
    {
        return output.SendData(bytes.data(), bytes.size(), [] { return true; });
    }
};

TEST_F(DirectOutputTest, SharedOpeningsGetTheirOwnIdsAndTheLastCloseEndsTheSymbol)
{
    const std::int32_t first = output.OpenSymbol(u"MSFT", false);
    const std::int32_t second = output.OpenSymbol(u"MSFT", false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(directory.queries, 1) << "only a new symbol is queried";
    EXPECT_TRUE(output.CloseSymbol(first));
    EXPECT_EQ(Send(Packet(second, 1, 1)), 1) << "the symbol stays open under its other id";
    EXPECT_TRUE(output.CloseSymbol(second));
    EXPECT_FALSE(output.CloseSymbol(second));
    EXPECT_EQ(output.OpenSymbol(u"MSFT", true), 3) << "ids are not reused; a closed symbol can be taken whole";
    EXPECT_EQ(supplier.calls, (std::vector<std::string>{"open", "open", "close", "send", "confirm", "close", "open"}));
}

TEST_F(DirectOutputTest, BlockedSymbolRefusesEveryOtherOpening)
{
    const std::int32_t id = output.OpenSymbol(u"ES", true);
    ASSERT_EQ(id, 1);
    EXPECT_TRUE(output.IsBlockSymbol(u"ES"));
    EXPECT_EQ(output.OpenSymbol(u"ES", false), 0);
    EXPECT_EQ(output.OpenSymbol(u"ES", true), 0);
    EXPECT_TRUE(output.CloseSymbol(id));
    EXPECT_FALSE(output.IsBlockSymbol(u"ES"));
    EXPECT_EQ(output.OpenSymbol(u"ES", false), 2);
}

TEST_F(DirectOutputTest, SymbolInUseCannotBeTakenExclusively)
{
    const std::int32_t id = output.OpenSymbol(u"ES", false);
    EXPECT_EQ(output.OpenSymbol(u"ES", true), 0);
    EXPECT_FALSE(output.IsBlockSymbol(u"ES"));
    EXPECT_TRUE(output.CloseSymbol(id));
    EXPECT_FALSE(output.CloseSymbol(id)) << "the refused block did not raise the open count";
    EXPECT_EQ(output.OpenSymbol(u"ES", true), 2) << "a refused opening takes no id";
}

TEST_F(DirectOutputTest, UnknownSymbolsAreNotStored)
{
    EXPECT_EQ(output.OpenSymbol(u"NOSUCH", false), 0);
    EXPECT_FALSE(output.IsBlockSymbol(u"NOSUCH"));
    EXPECT_FALSE(output.IsBlockSymbol(u"msft")) << "names compare with case";
    EXPECT_FALSE(output.CloseSymbol(0));
    EXPECT_FALSE(output.CloseSymbol(99));
    EXPECT_EQ(output.OpenSymbol(u"MSFT", false), 1) << "a failed opening takes no id";
    EXPECT_TRUE(supplier.calls == std::vector<std::string>{"open"});
}

TEST_F(DirectOutputTest, PacketReachesTheSupplierByteForByte)
{
    const std::int32_t id = output.OpenSymbol(u"MSFT", false);
    auto bytes = Packet(id, 0, 3);
    EXPECT_EQ(Send(bytes), 1);
    ASSERT_EQ(supplier.delivered.size(), 1u);
    const Delivered& d = supplier.delivered[0];
    EXPECT_EQ(d.records, std::vector<std::uint8_t>(bytes.begin() + 16, bytes.end()));
    EXPECT_EQ(d.records.size(), 36u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d.packet[4])), "MSFT");
    EXPECT_EQ(d.packet[24], 15);
    EXPECT_EQ(d.packet[25], 2);
    EXPECT_EQ(d.packet[26], 0);
    EXPECT_EQ(d.packet[27], 3);
    EXPECT_EQ(d.packet[28], 0);
    for (int reserved : {0, 1, 2, 3, 29, 30, 31})
        EXPECT_EQ(d.packet[reserved], 0) << reserved;
    EXPECT_EQ(supplier.blocksLive, 0);
}

TEST_F(DirectOutputTest, EmptyPacketPassesAnEmptyBlock)
{
    const std::int32_t id = output.OpenSymbol(u"MSFT", false);
    EXPECT_EQ(Send(Packet(id, 2, 0)), 1);
    ASSERT_EQ(supplier.delivered.size(), 1u);
    EXPECT_TRUE(supplier.delivered[0].records.empty());
}

TEST_F(DirectOutputTest, RefusedPacketsNeverReachTheSupplier)
{
    const std::int32_t id = output.OpenSymbol(u"MSFT", false);
    const std::int32_t longId = output.OpenSymbol(u"LONGNAME_OVER_19_CHARS", false);
    auto cut = Packet(id, 2, 2);
    cut.resize(cut.size() - 1);
    const std::vector<std::uint8_t> refused[] = {Packet(id, 5, 0), Packet(id + 100, 1, 1), cut, Packet(longId, 1, 1)};
    for (const auto& bytes : refused)
        EXPECT_EQ(Send(bytes), 0);
    EXPECT_TRUE(output.CloseSymbol(id));
    EXPECT_EQ(Send(Packet(id, 1, 1)), 0) << "closed id";
    EXPECT_TRUE(supplier.delivered.empty());
    EXPECT_EQ(supplier.blocksLive, 0) << "refused packets leave no block behind";
}

TEST_F(DirectOutputTest, TheCallersArrayIsLetGoOnEveryPathBeforeTheSupplierSeesThePacket)
{
    const std::int32_t id = output.OpenSymbol(u"MSFT", false);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool released;  // what letting the array go gives
        std::int16_t answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"taken", Packet(id, 1, 2), true, 1, {"release", "send", "confirm"}},
        {"release failed", Packet(id, 1, 2), false, 0, {"release"}},
        {"bad type", Packet(id, 5, 0), true, 0, {"release"}},
        {"bad type, release failed", Packet(id, 5, 0), false, 0, {"release"}},
        {"unknown id", Packet(id + 100, 1, 1), true, 0, {"release"}},
    };
    for (const auto& c : cases) {
        supplier.calls.clear();
        const std::int16_t answer = output.SendData(c.bytes.data(), c.bytes.size(), [&] {
            supplier.calls.push_back("release");
            return c.released;
        });
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_EQ(supplier.calls, c.calls) << c.what;
        EXPECT_EQ(supplier.blocksLive, 0) << c.what;
    }
}

TEST_F(DirectOutputTest, AnswerCountsByItsLow16Bits)
{
    const std::int32_t id = output.OpenSymbol(u"MSFT", false);
    supplier.calls.clear();
    supplier.answer = 0x10000;
    EXPECT_EQ(Send(Packet(id, 1, 1)), 0);
    supplier.answer = 0x10002;
    EXPECT_EQ(Send(Packet(id, 1, 1)), 2);
    EXPECT_EQ(supplier.calls, (std::vector<std::string>{"send", "send", "confirm"}));
}

TEST_F(DirectOutputTest, FlushCallsNeedASupplier)
{
    output.Flush();
    output.SetFlushTimer(250);
    output.SetSupplier(nullptr);
    output.Flush();
    output.SetFlushTimer(100);
    const std::int32_t id = output.OpenSymbol(u"MSFT", false);
    EXPECT_EQ(id, 1) << "symbols open without a supplier";
    EXPECT_EQ(Send(Packet(id, 1, 1)), 0) << "but no packet goes anywhere";
    EXPECT_TRUE(output.CloseSymbol(id));
    EXPECT_EQ(supplier.calls, (std::vector<std::string>{"flush", "timer 250"}));
}

TEST_F(DirectOutputTest, ConcurrentCallersNeverShareAnId)
{
    std::vector<std::vector<std::int32_t>> ids(4);
    std::vector<std::thread> threads;
    for (auto& mine : ids) {
        threads.emplace_back([this, &mine] {
            for (int i = 0; i < 500; ++i) {
                const std::int32_t id = output.OpenSymbol(u"MSFT", false);
                mine.push_back(id);
                if (i % 2)
                    output.CloseSymbol(id);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    std::vector<std::int32_t> all;
    for (auto& mine : ids)
        all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.front(), 1);
    EXPECT_EQ(all.back(), 2000);
}

}  // namespace
