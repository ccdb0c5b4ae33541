#include "server/symbols/config/tests/SymbolConfigFixture.h"

#include "server/symbols/config/tests/ByteBuilder.h"

#include <gtest/gtest.h>

namespace symbolfixture {

namespace {

// Times of day as OLE day fractions that are exact in binary.
constexpr double k0600 = 0.25;
constexpr double k0900 = 0.375;
constexpr double k1200 = 0.5;
constexpr double k1800 = 0.75;

void FillReconnect(SReconnectInfo& r)
{
    r.enabled = 1;
    r.fromTime = COleDateTime(k0900);
    r.toTime = COleDateTime(k1800);
    r.toTime.SetStatus(COleDateTime::null);
    r.minutes = 15;
    r.action = 2;
    r.sunday = 1;
    r.monday = 0;
    r.tuesday = 0;
    r.wednesday = 1;
    r.thursday = 0;
    r.friday = 0;
    r.saturday = 1;
    r.spare1 = 21;
    r.spare2 = 22;
}

void FillSchedule(SScheduleInfo& s)
{
    s.scheduleEnabled = 1;
    s.fromTime = COleDateTime(k0600);
    s.toTime = COleDateTime(k1200);
    s.minutes = 30;
    s.action = 1;
    s.sunday = 1;
    s.monday = 1;
    s.tuesday = 0;
    s.wednesday = 0;
    s.thursday = 1;
    s.friday = 0;
    s.saturday = 1;
    s.spare1 = 31;
    s.spare2 = 32;
}

void FillContract(Contract& c)
{
    c.symbol = "ES";
    c.secType = "FUT";
    c.expiry = "202512";
    c.strike = 12.5;
    c.right = "C";
    c.multiplier = "50";
    c.exchange = "GLOBEX";
    c.currency = "USD";
    c.localSymbol = "ESZ5";
}

}  // namespace

CSymbolConfig MakeFilled()
{
    CSymbolConfig c;
    c.active = 0;
    c.useDataFilter = 1;
    c.dataFilter.name = "Filter";
    c.dataFilter.path = "C:\\filters\\f.dll";
    FillContract(c.contract);
    c.dontWaitForVolume = 1;
    c.spareWord = 41;
    c.multiplyPrice = 1;
    c.dividePrice = 1;
    c.divideByPrice = 1;
    c.multiplyValue = 2.5;
    c.divideValue = 4.0;
    c.divideByValue = 8.0;
    FillReconnect(c.reconnect);
    FillSchedule(c.schedule);
    c.calcTradePrice = 1;
    c.tradePriceSource = 2;
    c.calcTradeVolume = 1;
    c.tradeVolumeSource = 3;
    c.omitZeroVolumeTrade = 1;
    c.omitZeroSizeAsk = 1;
    c.omitZeroSizeBid = 1;
    c.tsSymbol = "ES";
    c.vendorSymbol = "ESZ5";
    c.spareText1 = "spare one";
    c.exchange = "GLOBEX";
    c.spareByte = 0x5A;
    c.symbolType = "Future";
    c.securityTypeName = "FUT";
    c.templateName = "Indices";
    c.spareText2 = "spare two";
    c.spareNumber1 = 11;
    c.spareNumber2 = 12;
    c.exchangeId = 13;
    c.symbolKind = 14;
    c.securityTypeCode = 15;
    c.spareNumber3 = 16;
    c.spareNumber4 = 17;
    return c;
}

std::vector<std::uint8_t> BuildRecord(const std::string& version, int level, std::uint32_t reservedWord)
{
    ByteBuilder b;
    b.Str(version);
    // Names, then the seven numbers.
    b.Str("ES").Str("ESZ5").Str("spare one").Str("GLOBEX").Str("Future").Str("FUT").Str("Indices").Str("spare two");
    b.U32(11).U32(12).U32(13).U32(14).U32(15).U32(16).U32(17);
    if (level >= 2) {
        const std::size_t start = b.Size();
        b.U32(1).Date(0, k0900).Date(2, k1800).U32(15).U32(2);
        if (level != 2) {
            b.U32(1).U32(0).U32(0).U32(1).U32(0).U32(0).U32(1);
        }
        b.U32(21).U32(22);
        if (level != 2) {
            b.U32(reservedWord).U32(reservedWord);
        }
        EXPECT_EQ(b.Size() - start, level == 2 ? 44u : 80u);
        // Trade price and volume calculation, omissions.
        b.U32(1).U32(2).U32(1).U32(3).U32(1).U32(1).U32(1);
    }
    if (level >= 4) {
        b.U8(0x5A);
        b.Str("ES").Str("FUT").Str("202512").F64(12.5).Str("C").Str("GLOBEX").Str("USD").Str("ESZ5");
    }
    if (level >= 5) {
        b.U32(1);  // don't wait for volume
    }
    if (level >= 10) {
        b.Str("50");  // contract multiplier
    }
    if (level >= 6) {
        const std::size_t start = b.Size();
        b.U32(1).Date(0, k0600).Date(0, k1200).U32(30).U32(1);
        b.U32(1).U32(1).U32(0).U32(0).U32(1).U32(0).U32(1);
        b.U32(31).U32(32).U32(reservedWord).U32(reservedWord);
        EXPECT_EQ(b.Size() - start, 80u);
    }
    if (level >= 7) {
        b.U32(1).Str("Filter").Str("C:\\filters\\f.dll");
    }
    if (level >= 8) {
        b.U32(0);  // active
    }
    if (level >= 9) {
        b.U32(41).U32(1).U32(1).U32(1).F64(2.5).F64(4.0).F64(8.0);
    }
    return b.bytes;
}

namespace {

void ExpectRuleWindow(const SReconnectInfo& got, const SReconnectInfo& want)
{
    EXPECT_EQ(got.fromTime, want.fromTime);
    EXPECT_EQ(got.toTime, want.toTime);
    EXPECT_EQ(got.minutes, want.minutes);
    EXPECT_EQ(got.action, want.action);
    EXPECT_EQ(got.spare1, want.spare1);
    EXPECT_EQ(got.spare2, want.spare2);
}

void ExpectWeekdays(const SReconnectInfo& got, const SReconnectInfo& want)
{
    EXPECT_EQ(got.sunday, want.sunday);
    EXPECT_EQ(got.monday, want.monday);
    EXPECT_EQ(got.tuesday, want.tuesday);
    EXPECT_EQ(got.wednesday, want.wednesday);
    EXPECT_EQ(got.thursday, want.thursday);
    EXPECT_EQ(got.friday, want.friday);
    EXPECT_EQ(got.saturday, want.saturday);
}

void ExpectNamesAndNumbers(const CSymbolConfig& got, const CSymbolConfig& want)
{
    EXPECT_EQ(got.tsSymbol, want.tsSymbol);
    EXPECT_EQ(got.vendorSymbol, want.vendorSymbol);
    EXPECT_EQ(got.spareText1, want.spareText1);
    EXPECT_EQ(got.exchange, want.exchange);
    EXPECT_EQ(got.symbolType, want.symbolType);
    EXPECT_EQ(got.securityTypeName, want.securityTypeName);
    EXPECT_EQ(got.templateName, want.templateName);
    EXPECT_EQ(got.spareText2, want.spareText2);
    EXPECT_EQ(got.spareNumber1, want.spareNumber1);
    EXPECT_EQ(got.spareNumber2, want.spareNumber2);
    EXPECT_EQ(got.exchangeId, want.exchangeId);
    EXPECT_EQ(got.symbolKind, want.symbolKind);
    EXPECT_EQ(got.securityTypeCode, want.securityTypeCode);
    EXPECT_EQ(got.spareNumber3, want.spareNumber3);
    EXPECT_EQ(got.spareNumber4, want.spareNumber4);
}

void ExpectTradeCalculation(const CSymbolConfig& got, const CSymbolConfig& want)
{
    EXPECT_EQ(got.calcTradePrice, want.calcTradePrice);
    EXPECT_EQ(got.tradePriceSource, want.tradePriceSource);
    EXPECT_EQ(got.calcTradeVolume, want.calcTradeVolume);
    EXPECT_EQ(got.tradeVolumeSource, want.tradeVolumeSource);
    EXPECT_EQ(got.omitZeroVolumeTrade, want.omitZeroVolumeTrade);
    EXPECT_EQ(got.omitZeroSizeAsk, want.omitZeroSizeAsk);
    EXPECT_EQ(got.omitZeroSizeBid, want.omitZeroSizeBid);
}

void ExpectContract(const Contract& got, const Contract& want)
{
    EXPECT_EQ(got.symbol, want.symbol);
    EXPECT_EQ(got.secType, want.secType);
    EXPECT_EQ(got.expiry, want.expiry);
    EXPECT_EQ(got.strike, want.strike);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.exchange, want.exchange);
    EXPECT_EQ(got.currency, want.currency);
    EXPECT_EQ(got.localSymbol, want.localSymbol);
}

void ExpectPriceFactors(const CSymbolConfig& got, const CSymbolConfig& want)
{
    EXPECT_EQ(got.spareWord, want.spareWord);
    EXPECT_EQ(got.multiplyPrice, want.multiplyPrice);
    EXPECT_EQ(got.dividePrice, want.dividePrice);
    EXPECT_EQ(got.divideByPrice, want.divideByPrice);
    EXPECT_EQ(got.multiplyValue, want.multiplyValue);
    EXPECT_EQ(got.divideValue, want.divideValue);
    EXPECT_EQ(got.divideByValue, want.divideByValue);
}

}  // namespace

void ExpectStoredFields(const CSymbolConfig& loaded, const CSymbolConfig& filled, const CSymbolConfig& untouched,
                        int level)
{
    auto pick = [&](bool carried) -> const CSymbolConfig& { return carried ? filled : untouched; };

    ExpectNamesAndNumbers(loaded, filled);
    EXPECT_EQ(loaded.reconnect.enabled, pick(level >= 2).reconnect.enabled);
    ExpectRuleWindow(loaded.reconnect, pick(level >= 2).reconnect);
    ExpectWeekdays(loaded.reconnect, pick(level >= 3).reconnect);
    ExpectTradeCalculation(loaded, pick(level >= 2));
    EXPECT_EQ(loaded.spareByte, pick(level >= 4).spareByte);
    ExpectContract(loaded.contract, pick(level >= 4).contract);
    EXPECT_EQ(loaded.dontWaitForVolume, pick(level >= 5).dontWaitForVolume);
    EXPECT_EQ(loaded.contract.multiplier, pick(level >= 10).contract.multiplier);
    EXPECT_EQ(loaded.schedule.scheduleEnabled, pick(level >= 6).schedule.scheduleEnabled);
    ExpectRuleWindow(loaded.schedule, pick(level >= 6).schedule);
    ExpectWeekdays(loaded.schedule, pick(level >= 6).schedule);
    EXPECT_EQ(loaded.useDataFilter, pick(level >= 7).useDataFilter);
    EXPECT_EQ(loaded.dataFilter.name, pick(level >= 7).dataFilter.name);
    EXPECT_EQ(loaded.dataFilter.path, pick(level >= 7).dataFilter.path);
    EXPECT_EQ(loaded.active, pick(level >= 8).active);
    ExpectPriceFactors(loaded, pick(level >= 9));
}

}  // namespace symbolfixture
