// The contract page's decisions: the leave checks per category, the automatic and the
// constructed TS/MS symbol, what a lookup brings in, and the round trip to the configuration.
#include "server/app/symbolsheet/CategoryChoices.h"
#include "server/app/symbolsheet/ContractExpiry.h"
#include "server/app/symbolsheet/ContractPageRules.h"
#include "server/app/symbolsheet/SecurityTypeTable.h"
#include "server/symbols/config/SymbolConfig.h"
#include "server/symbols/tables/VendorCategory.h"

#include <gtest/gtest.h>

namespace {

const std::string kCheckTws = "\r\nCheck your IB TWS for correct information.";
const std::string kFillSymbol = "Please fill Symbol field under \"IB TWS information\" group!" + kCheckTws;
const std::string kFillExchange = "Please fill Exchange field under \"IB TWS information\" group!" + kCheckTws;
const std::string kFillExpiry = "Please fill Expiry field under \"IB TWS information\" group!" + kCheckTws;
const std::string kFillRight = "Please fill PUT/CALL field under \"IB TWS information\" group!" + kCheckTws;
const std::string kFillCurrency = "Please fill Currency field under \"IB TWS information\" group!" + kCheckTws;
const std::string kBadExpiry =
    "Expiration date is invalid! \r\nExpiration date should have format YYYYMM or YYYYMMDD, where YYYY is year of "
    "expiration, MM is month of expiration and DD is day of expiration.";
const std::string kBadStrike = "Strike price is invalid! \r\nCheck your IB TWS for correct information.";
const std::string kOk;

SContractPageValues Values(const std::string& symbol, const std::string& exchange, const std::string& expiry,
                           const std::string& right, double strike, const std::string& currency)
{
    SContractPageValues values;
    values.ibSymbol = symbol;
    values.exchange = exchange;
    values.expiry = expiry;
    values.right = right;
    values.strike = strike;
    values.currency = currency;
    return values;
}

struct LeaveCase {
    std::uint32_t code;
    SContractPageValues values;
    std::string message;  // empty: the page may be left
};

TEST(ContractPageRules, LeaveChecksByCategory)
{
    const LeaveCase cases[] = {
        // Every type needs the symbol, then the exchange.
        {2, Values("", "SMART", "", "", 0, "USD"), kFillSymbol},
        {14, Values("XAUUSD", "", "", "", 0, ""), kFillExchange},
        {0, Values("", "", "", "", 0, ""), kFillSymbol},
        {2, Values("IBM", "SMART", "", "", 0, ""), kOk},
        {4, Values("SPX", "CBOE", "garbage", "", 0, ""), kOk},
        // Futures: a month or a day, read as a calendar date.
        {0, Values("ES", "GLOBEX", "", "", 0, "USD"), kFillExpiry},
        {0, Values("ES", "GLOBEX", "202612", "", 0, "USD"), kOk},
        {0, Values("ES", "GLOBEX", "20261218", "", 0, "USD"), kOk},
        {0, Values("ES", "GLOBEX", "20261332", "", 0, "USD"), kBadExpiry},
        {0, Values("ES", "GLOBEX", "20260230", "", 0, "USD"), kBadExpiry},
        {0, Values("ES", "GLOBEX", "20240229", "", 0, "USD"), kOk},
        {0, Values("ES", "GLOBEX", "2026", "", 0, "USD"), kBadExpiry},
        {0, Values("ES", "GLOBEX", "2026120", "", 0, "USD"), kBadExpiry},
        {0, Values("ES", "GLOBEX", "2026DE", "", 0, "USD"), kBadExpiry},
        {0, Values("ES", "GLOBEX", "202600", "", 0, "USD"), kBadExpiry},
        // Options take the lookup's last trading day as futures do, then need right and strike.
        {3, Values("IBM", "SMART", "20261218", "C", 102.5, "USD"), kOk},
        {1, Values("ES", "GLOBEX", "202612", "P", 5000, "USD"), kOk},
        {3, Values("IBM", "SMART", "", "C", 102.5, "USD"), kFillExpiry},
        {3, Values("IBM", "SMART", "2026121", "C", 102.5, "USD"), kBadExpiry},
        {3, Values("IBM", "SMART", "20261218", "", 102.5, "USD"), kFillRight},
        {1, Values("ES", "GLOBEX", "202612", "P", 0, "USD"), kBadStrike},
        // Currency pairs need the currency.
        {12, Values("EUR", "IDEALPRO", "", "", 0, ""), kFillCurrency},
        {12, Values("EUR", "IDEALPRO", "", "", 0, "USD"), kOk},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " expiry " + c.values.expiry);
        const auto check = CContractPageRules::CheckLeave(c.code, c.values);
        EXPECT_EQ(check.allowed, c.message.empty());
        EXPECT_EQ(check.message, c.message);
    }
}

TEST(ContractPageRules, UnknownCategoryIsRefusedWithAMessage)
{
    for (const std::uint32_t code : {5u, 11u, 13u, 99u}) {
        const auto check = CContractPageRules::CheckLeave(code, Values("IBM", "SMART", "", "", 0, "USD"));
        EXPECT_FALSE(check.allowed);
        EXPECT_NE(check.message.find("Category"), std::string::npos) << code;
    }
}

struct SymbolCase {
    std::string type;
    std::string ibSymbol;
    std::string expiry;
    double strike;
    std::string currency;
    std::string tsSymbol;
};

TEST(ContractPageRules, AutomaticTsSymbolByType)
{
    const SymbolCase cases[] = {
        {"FUT", "es", "202612", 0, "USD", "ES Z6"},
        {"FUT", "ES", "20270315", 0, "USD", "ES H7"},
        {"FUT", "ES", "2026", 0, "USD", ""},
        {"FUT", "ES", "201613", 0, "USD", "ES ?6"},
        {"CASH", "EUR", "", 0, "USD", "EURUSD"},
        {"STK", "ibm", "", 0, "USD", "IBM"},
        {"IND", "SPX", "", 0, "USD", "SPX"},
        {"CMDTY", "XAUUSD", "", 0, "", "XAUUSD"},
        {"OPT", "ES", "202612", 102.5, "USD", "ES Z6102"},
        {"FOP", "ES", "20261218", 4999.75, "USD", "ES Z64999"},
        {"OPT", "IBM", "", 55.9, "USD", "55"},
        {"OPT", "IBM", "", -3.7, "USD", "-3"},
    };
    for (const SymbolCase& c : cases) {
        SContractPageValues values = Values(c.ibSymbol, "X", c.expiry, "", c.strike, c.currency);
        values.typeText = c.type;
        CContractPageRules::ApplyAutomaticTsSymbol(values);
        EXPECT_EQ(values.tsSymbol, c.tsSymbol) << c.type << " " << c.expiry;
    }
}

TEST(ContractPageRules, AutomaticTsSymbolKeepsATypedOne)
{
    SContractPageValues values = Values("ES", "GLOBEX", "202612", "", 0, "USD");
    values.typeText = "FUT";
    values.tsSymbol = "MYES";
    CContractPageRules::ApplyAutomaticTsSymbol(values);
    EXPECT_EQ(values.tsSymbol, "MYES");
}

TEST(ContractPageRules, ConstructTsSymbol)
{
    const struct {
        std::string expiry;
        std::string tsSymbol;
        std::string message;
    } cases[] = {
        {"202612", "ES Z6", ""},
        {"20260918", "ES U6", ""},
        {"2026", "ES ??", "Wrong Expiration format!"},
        {"", "ES ??", "Wrong Expiration format!"},
    };
    for (const auto& c : cases) {
        SContractPageValues values = Values("es", "GLOBEX", c.expiry, "", 0, "USD");
        values.tsSymbol = "OLD";
        EXPECT_EQ(CContractPageRules::ConstructTsSymbol(values), c.message) << c.expiry;
        EXPECT_EQ(values.tsSymbol, c.tsSymbol) << c.expiry;
    }
}

TEST(ContractPageRules, LookupBringsTheContractAndCutsTheExpiry)
{
    SLookupContract record{};
    record.Symbol = "ES";
    record.SecType = "FUT";
    record.Expiry = "20261218 16:00:00";
    record.Strike = 0.1;
    record.Exchange = "GLOBEX";
    record.Currency = "USD";
    record.LocalSymbol = "ESZ6";
    record.Multiplier = "50";
    // Right left null: a library may send no text at all.
    SContractPageValues values;
    values.right = "C";
    values.tsSymbol = "KEPT";
    CContractPageRules::TakeLookup(record, values);
    EXPECT_EQ(values.ibSymbol, "ES");
    EXPECT_EQ(values.typeText, "FUT");
    EXPECT_EQ(values.expiry, "20261218");
    EXPECT_EQ(values.strike, 0.1);
    EXPECT_EQ(values.right, "");
    EXPECT_EQ(values.exchange, "GLOBEX");
    EXPECT_EQ(values.currency, "USD");
    EXPECT_EQ(values.localSymbol, "ESZ6");
    EXPECT_EQ(values.multiplier, "50");
    EXPECT_EQ(values.tsSymbol, "KEPT");
}

TEST(ContractPageRules, StoreAndLoadRoundTripTheConfiguration)
{
    CCollectionTemplate futures;
    futures.name = "Futures";
    futures.links[4] = {1, 4};
    SContractPageValues values = Values("ES", "GLOBEX", "20261218", "", 1.1, "USD");
    values.tsSymbol = "es z6";
    values.typeText = "FUT";
    values.multiplier = "50";
    values.localSymbol = "ESZ6";
    values.dontWaitForVolume = 1;
    values.active = 0;
    CSymbolConfig config;
    CContractPageRules::Selection selection;
    selection.hasCategory = true;
    selection.categoryCode = 12;
    selection.categoryText = "Forex";
    selection.collectionTemplate = &futures;
    CContractPageRules::Store(values, selection, config);

    EXPECT_EQ(config.tsSymbol, "ES Z6");
    EXPECT_EQ(config.vendorSymbol, "ES");
    EXPECT_EQ(config.exchange, "GLOBEX");
    EXPECT_EQ(config.contract.exchange, "GLOBEX");
    EXPECT_EQ(config.contract.secType, "FUT");
    EXPECT_EQ(config.contract.strike, 1.1);  // not narrowed through a float
    EXPECT_EQ(config.securityTypeCode, 12u);
    EXPECT_EQ(config.securityTypeName, "Forex");
    EXPECT_EQ(config.templateName, "Futures");
    EXPECT_EQ(config.collectionTemplate.GetLinkCount(), 1);
    EXPECT_EQ(config.dontWaitForVolume, 1u);
    EXPECT_EQ(config.active, 0u);

    SContractPageValues back;
    CContractPageRules::Load(config, back);
    EXPECT_EQ(back.tsSymbol, "ES Z6");
    EXPECT_EQ(back.ibSymbol, "ES");
    EXPECT_EQ(back.expiry, "20261218");
    EXPECT_EQ(back.strike, 1.1);
    EXPECT_EQ(back.multiplier, "50");
    EXPECT_EQ(back.localSymbol, "ESZ6");
    EXPECT_EQ(back.dontWaitForVolume, 1);
    EXPECT_EQ(back.active, 0);
}

TEST(ContractPageRules, StoreWithoutSelectionKeepsCategoryAndTemplate)
{
    CSymbolConfig config;
    config.securityTypeCode = 3;
    config.securityTypeName = "Option";
    config.templateName = "Stock";
    CContractPageRules::Store(Values("IBM", "SMART", "", "", 0, "USD"), {}, config);
    EXPECT_EQ(config.securityTypeCode, 3u);
    EXPECT_EQ(config.securityTypeName, "Option");
    EXPECT_EQ(config.templateName, "Stock");
}

TEST(SecurityTypeTable, RowsByCodeAndByTypeText)
{
    const struct {
        std::uint32_t code;
        std::string text;
        bool currency, expiry, right, strike, construct;
    } rows[] = {
        {0, "FUT", true, true, false, false, true},   {1, "FOP", true, true, true, true, false},
        {2, "STK", true, false, false, false, false}, {3, "OPT", true, true, true, true, false},
        {4, "IND", true, false, false, false, false}, {12, "CASH", true, false, false, false, false},
        {14, "CMDTY", false, false, false, false, false},
    };
    for (const auto& r : rows) {
        const auto row = CSecurityTypeTable::FindByCode(r.code);
        ASSERT_TRUE(row) << r.code;
        EXPECT_EQ(row->typeText, r.text);
        EXPECT_EQ(std::make_tuple(row->currency, row->expiry, row->right, row->strike, row->construct),
                  std::make_tuple(r.currency, r.expiry, r.right, r.strike, r.construct))
            << r.text;
        const auto byText = CSecurityTypeTable::FindByTypeText(r.text);
        ASSERT_TRUE(byText);
        EXPECT_EQ(byText->code, r.code);
    }
    EXPECT_FALSE(CSecurityTypeTable::FindByCode(5));
    EXPECT_FALSE(CSecurityTypeTable::FindByTypeText("WAR"));
    EXPECT_FALSE(CSecurityTypeTable::FindByTypeText("fut"));
}

TEST(CategoryChoices, CashIsShownAsForexInTableOrder)
{
    std::vector<CVendorCategory> table(3);
    table[0].name = "Stock";
    table[0].code = 2;
    table[1].name = "Cash";
    table[1].code = 12;
    table[2].name = "Future";
    table[2].code = 0;
    const auto choices = CCategoryChoices::FromTable(table);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].text, "Stock");
    EXPECT_EQ(choices[1].text, "Forex");
    EXPECT_EQ(choices[1].code, 12u);
    EXPECT_EQ(choices[2].code, 0u);
}

TEST(ContractExpiry, MonthLettersOfTheExchanges)
{
    EXPECT_EQ(std::string(1, CContractExpiry::MonthLetter(1)) + CContractExpiry::MonthLetter(6) +
                  CContractExpiry::MonthLetter(12),
              "FMZ");
    std::string all;
    for (int month = 1; month <= 12; ++month) {
        all += CContractExpiry::MonthLetter(month);
    }
    EXPECT_EQ(all, "FGHJKMNQUVXZ");
    EXPECT_EQ(CContractExpiry::MonthLetter(0), '?');
    EXPECT_EQ(CContractExpiry::MonthLetter(13), '?');
}

}  // namespace
