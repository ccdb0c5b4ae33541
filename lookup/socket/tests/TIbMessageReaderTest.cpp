#include "lookup/socket/TIbMessageReader.h"

#include "framework/vcl/Exception.h"
#include "lookup/socket/tests/StringByteSource.h"

#include <gtest/gtest.h>

namespace {

const std::string kNextValidId = Wire({"9", "1", "77"});

std::string Repeat(const std::string& fields, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += fields;
    }
    return out;
}

// Fields of the given kinds (I integer, D number, B flag, S text) with plausible values.
std::string FieldsOf(const std::string& kinds)
{
    std::string bytes;
    for (char k : kinds) {
        bytes += Wire({k == 'S' ? "text" : k == 'D' ? "1.5" : "1"});
    }
    return bytes;
}

}  // namespace

// Each message must be read exactly to its end, or the next one is read from its middle.
TEST(TIbMessageReader, EveryKnownMessageIsReadToItsEnd)
{
    const struct {
        const char* what;
        int serverVersion;
        std::string bytes;
    } cases[] = {
        {"tick price v1", 20, Wire({"1", "1", "5", "1", "9.5"})},
        {"tick price v3", 20, Wire({"1", "3", "5", "1", "9.5", "100", "1"})},
        {"tick size", 20, Wire({"2", "6", "5", "0", "100"})},
        {"order status v5", 20, Wire({"3", "5", "1", "Filled", "1", "0", "9.5", "7", "0", "9.5", "3"})},
        {"error v1", 20, Wire({"4", "1", "text"})},
        {"error v2", 20, Wire({"4", "2", "-1", "2104", "Market data farm connection is OK"})},
        {"open order v1", 20, Wire({"5", "1"}) + FieldsOf("ISSSDSSS" "SISDDSSSSIS")},
        {"open order v10", 20,
         Wire({"5", "10"}) + FieldsOf("ISSSDSSS" "S" "SISDDSSSSIS" "I" "IBBD" "S" "S" "SSSS" "S"
                                      "SDSISIDDDDDIBBBBIIBBD" "II")},
        {"account value", 20, Wire({"6", "1", "NetLiquidation", "100", "USD", "DU1"})},
        {"portfolio s2", 2, Wire({"7", "1", "AAPL", "STK", "", "0", "", "USD", "AAPL", "10", "1", "2"})},
        {"portfolio s4", 4,
         Wire({"7", "1", "AAPL", "STK", "", "0", "", "USD", "AAPL", "10", "1", "2", "3", "4", "5", "DU1"})},
        {"account time", 20, Wire({"8", "1", "12:00"})},
        {"next valid id", 20, Wire({"9", "1", "5"})},
        {"contract data", 20,
         Wire({"10", "1", "AAPL", "STK", "", "0", "", "SMART", "USD", "AAPL", "NMS", "NMS", "265598", "0.01", "",
               "LMT", "SMART"})},
        {"execution", 20,
         Wire({"11", "1", "1", "AAPL", "STK", "", "0", "", "SMART", "USD", "AAPL", "e1", "t", "DU1", "SMART", "BOT",
               "10", "9.5", "0"})},
        {"depth", 20, Wire({"12", "1", "1", "0", "0", "1", "9.5", "100"})},
        {"depth l2", 20, Wire({"13", "1", "1", "0", "MM", "0", "1", "9.5", "100"})},
        {"bulletin", 20, Wire({"14", "1", "1", "1", "text", "NYSE"})},
        {"managed accounts", 20, Wire({"15", "1", "DU1234567"})},
        {"financial advice", 20, Wire({"16", "1", "1", "1", "<xml/>"})},
        {"history", 20,
         Wire({"17", "3", "1", "2"}) + Repeat(Wire({"20240102", "1", "2", "0.5", "1.5", "100", "1.2", "false"}), 2)},
    };
    for (const auto& c : cases) {
        StringByteSource source(c.bytes + kNextValidId);
        TIbMessageReader reader(source, c.serverVersion, nullptr);
        EXPECT_NO_THROW(reader.ProcessMessage()) << c.what;
        EXPECT_EQ(source.Left(), kNextValidId.size()) << c.what;
        EXPECT_EQ(reader.ProcessMessage().Id, 9) << c.what;
    }
}

TEST(TIbMessageReader, ContractDataBecomesAContract)
{
    StringByteSource source(Wire({"10", "1", "ES", "FUT", "20250321", "0.0", "", "GLOBEX", "USD", "ESH5", "ES", "ES",
                                  "11004968", "0.25", "50", "LMT,MKT", "GLOBEX"}));
    TIbMessageReader reader(source, 20, nullptr);
    const auto message = reader.ProcessMessage();
    ASSERT_TRUE(message.Contract);
    EXPECT_EQ(message.Contract->Symbol.Data, "ES");
    EXPECT_EQ(message.Contract->Expiry.Data, "20250321");
    EXPECT_EQ(message.Contract->Conid, 11004968);
    EXPECT_EQ(message.Contract->MinTick, 0.25);
    EXPECT_EQ(message.Contract->UserSymbol.Data, "ESH5");
    EXPECT_EQ(message.Contract->ValidExchanges.Data, "GLOBEX");
}

TEST(TIbMessageReader, WhatWouldPutTheReaderOutOfStepEndsTheConnection)
{
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown id", Wire({"18", "1", "5"})},
        {"id far beyond", Wire({"81", "1"})},
        {"empty id", Wire({"", "9", "1", "5"})},
        {"text as id", Wire({"abc"})},
        {"integer field not a number", Wire({"9", "1", "x"})},
        {"ended inside a message", Wire({"4", "2", "-1"})},
        {"ended inside a field", std::string("15\0" "1\0" "DU1", 8)},
        {"endless field", "9" + std::string(TIbMessageReader::kMaxFieldLength + 1, '1')},
        {"negative history rows", Wire({"17", "3", "1", "-1"})},
        {"too many history rows", Wire({"17", "3", "1", "100001"})},
        {"contract id not a number", Wire({"10", "1", "ES", "FUT", "", "0", "", "X", "USD", "ES", "", "", "?", "0", "",
                                           "", ""})},
    };
    for (const auto& c : cases) {
        StringByteSource source(c.bytes);
        TIbMessageReader reader(source, 20, nullptr);
        EXPECT_THROW(reader.ProcessMessage(), Exception) << c.what;
    }
}

TEST(TIbMessageReader, ABadOrEmptyNumberReadsAsZeroWithAMessage)
{
    std::vector<std::string> shown;
    StringByteSource source(Wire({"abc", "", "2.5"}));
    TIbMessageReader reader(source, 20, [&](const std::string& text) { shown.push_back(text); });
    EXPECT_EQ(reader.ReadDouble(), 0.0);
    EXPECT_EQ(reader.ReadDouble(), 0.0);
    EXPECT_EQ(reader.ReadDouble(), 2.5);
    EXPECT_EQ(shown, (std::vector<std::string>{"Error converting to double", "Error converting to double"}));
}
