// What the lookup library offers and hands back: the order of the contracts, duplicates kept
// once, the picker's texts and the record every field of which the caller reads.
#include "neighbours/plkp/LookupAnswer.h"

#include <gtest/gtest.h>

namespace {

TIbContract Contract(const std::string& type, const std::string& expiry, double strike = 0.0,
                     const std::string& right = "", const std::string& local = "")
{
    TIbContract contract;
    contract.Symbol = "ES";
    contract.SecType = type;
    contract.Expiry = expiry;
    contract.Strike = strike;
    contract.Right = right;
    contract.Exchange = "GLOBEX";
    contract.Currency = "USD";
    contract.LocalSymbol = local;
    return contract;
}

std::vector<std::string> Describe(const std::vector<TIbContract>& contracts)
{
    std::vector<std::string> rows;
    for (const TIbContract& contract : contracts) {
        const auto texts = CLookupAnswer::RowTexts(contract);
        rows.push_back(texts[1] + " " + texts[2] + " " + texts[3] + texts[4]);
    }
    return rows;
}

TEST(LookupAnswer, FuturesFirstByExpiryAndDuplicatesOnce)
{
    std::vector<TIbContract> contracts = {
        Contract("FOP", "20261218", 5000, "P"), Contract("FUT", "20270319"), Contract("STK", ""),
        Contract("FOP", "20261218", 4900, "C"), Contract("FUT", "20261218"), Contract("FOP", "20261218", 4900, "P"),
        Contract("WAR", "20261218"),            Contract("FUT", "20261218"),
    };
    // The same contract again, as another case of letters.
    contracts.push_back(Contract("FUT", "20270319"));
    contracts.back().Exchange = "globex";
    CLookupAnswer::Order(contracts);
    EXPECT_EQ(Describe(contracts), (std::vector<std::string>{"FUT 20261218 ", "FUT 20270319 ", "STK  ",
                                                              "FOP 20261218 4900C", "FOP 20261218 4900P",
                                                              "FOP 20261218 5000P", "WAR 20261218 "}));
}

TEST(LookupAnswer, TheListStopsAtItsCap)
{
    std::vector<TIbContract> contracts;
    for (std::size_t i = 0; i < CLookupAnswer::kMaxContracts + 5; ++i) {
        CLookupAnswer::Add(contracts, Contract("OPT", "20261218", static_cast<double>(i), "C"));
    }
    EXPECT_EQ(contracts.size(), CLookupAnswer::kMaxContracts);
}

TEST(LookupAnswer, TheRecordCarriesEveryField)
{
    TIbContract contract = Contract("FUT", "20261218", 0.5, "C", "ESZ6");
    contract.Version = 7;
    contract.MarketName = "ES";
    contract.TradingClass = "ES";
    contract.Conid = 495512563;
    contract.MinTick = 0.25;
    contract.Multiplier = "50";
    contract.OrderTypes = "LMT,MKT";
    contract.ValidExchanges = "GLOBEX";
    contract.UserSymbol = "mine";
    const SLookupContract record = CLookupAnswer::ToRecord(contract);
    // The record is packed: numbers are read by value, never bound to a reference.
    const std::int32_t version = record.Version;
    const double strike = record.Strike;
    const std::int32_t conid = record.Conid;
    const double minTick = record.MinTick;
    const std::uint32_t reserved = record.Reserved;
    EXPECT_EQ(version, 7);
    EXPECT_STREQ(record.Symbol, "ES");
    EXPECT_STREQ(record.SecType, "FUT");
    EXPECT_STREQ(record.Expiry, "20261218");
    EXPECT_EQ(strike, 0.5);
    EXPECT_STREQ(record.Right, "C");
    EXPECT_STREQ(record.Exchange, "GLOBEX");
    EXPECT_STREQ(record.Currency, "USD");
    EXPECT_STREQ(record.LocalSymbol, "ESZ6");
    EXPECT_STREQ(record.MarketName, "ES");
    EXPECT_STREQ(record.TradingClass, "ES");
    EXPECT_EQ(conid, 495512563);
    EXPECT_EQ(minTick, 0.25);
    EXPECT_STREQ(record.Multiplier, "50");
    EXPECT_STREQ(record.OrderTypes, "LMT,MKT");
    EXPECT_STREQ(record.ValidExchanges, "GLOBEX");
    EXPECT_STREQ(record.UserSymbol, "mine");
    EXPECT_EQ(reserved, 0u);
    EXPECT_EQ(CLookupAnswer::RowTexts(contract),
              (std::vector<std::string>{"ES", "FUT", "20261218", "0.5", "C", "GLOBEX", "USD", "ESZ6"}));
}

}  // namespace
