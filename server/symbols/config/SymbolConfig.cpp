#include "server/symbols/config/SymbolConfig.h"

#include "framework/afx/Archive.h"

namespace {

// The stored versions by the rows they carry: 1 to 9 for "3.0.0.1" to "3.0.0.9". Any other
// text, "3.0.0.10" and an empty one included, is the current form.
int VersionLevel(const std::string& version)
{
    static const char* const kOlder[] = {"3.0.0.1", "3.0.0.2", "3.0.0.3", "3.0.0.4", "3.0.0.5",
                                         "3.0.0.6", "3.0.0.7", "3.0.0.8", "3.0.0.9"};
    for (int level = 1; level <= 9; ++level) {
        if (version == kOlder[level - 1]) {
            return level;
        }
    }
    return 10;
}

}  // namespace

CSymbolConfig::CSymbolConfig() = default;

CSymbolConfig::CSymbolConfig(const CSymbolConfig& other) : CSymbolConfig()
{
    symbolType.clear();
    version.clear();
    *this = other;
}

CSymbolConfig& CSymbolConfig::operator=(const CSymbolConfig& other)
{
    if (this == &other) {
        return *this;
    }
    collectionTemplate = other.collectionTemplate;
    quoteCount = other.quoteCount;
    active = other.active;
    useDataFilter = other.useDataFilter;
    dataFilter = other.dataFilter;
    contract = other.contract;
    dontWaitForVolume = other.dontWaitForVolume;
    multiplyPrice = other.multiplyPrice;
    dividePrice = other.dividePrice;
    divideByPrice = other.divideByPrice;
    multiplyValue = other.multiplyValue;
    divideValue = other.divideValue;
    divideByValue = other.divideByValue;
    reconnect = other.reconnect;
    schedule = other.schedule;
    calcTradePrice = other.calcTradePrice;
    tradePriceSource = other.tradePriceSource;
    calcTradeVolume = other.calcTradeVolume;
    tradeVolumeSource = other.tradeVolumeSource;
    omitZeroVolumeTrade = other.omitZeroVolumeTrade;
    omitZeroSizeAsk = other.omitZeroSizeAsk;
    omitZeroSizeBid = other.omitZeroSizeBid;
    tsSymbol = other.tsSymbol;
    vendorSymbol = other.vendorSymbol;
    spareText1 = other.spareText1;
    exchange = other.exchange;
    spareByte = other.spareByte;
    symbolType = other.symbolType;
    securityTypeName = other.securityTypeName;
    templateName = other.templateName;
    spareText2 = other.spareText2;
    spareNumber1 = other.spareNumber1;
    spareNumber2 = other.spareNumber2;
    exchangeId = other.exchangeId;
    symbolKind = other.symbolKind;
    securityTypeCode = other.securityTypeCode;
    spareNumber3 = other.spareNumber3;
    spareNumber4 = other.spareNumber4;
    spareNumber5 = other.spareNumber5;
    return *this;
}

bool CSymbolConfig::IsSameSymbol(const CSymbolConfig& other) const
{
    return tsSymbol == other.tsSymbol && vendorSymbol == other.vendorSymbol && spareText1 == other.spareText1 &&
           exchange == other.exchange && symbolType == other.symbolType &&
           securityTypeName == other.securityTypeName && templateName == other.templateName &&
           spareText2 == other.spareText2 && spareNumber1 == other.spareNumber1 &&
           spareNumber2 == other.spareNumber2 && exchangeId == other.exchangeId && symbolKind == other.symbolKind &&
           spareByte == other.spareByte && securityTypeCode == other.securityTypeCode &&
           spareNumber3 == other.spareNumber3 && spareNumber4 == other.spareNumber4;
}

void CSymbolConfig::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

void CSymbolConfig::Store(CArchive& ar)
{
    ar << version;
    StoreNames(ar);
    StoreNumbers(ar);
    reconnect.Store(ar);
    StoreTradeCalculation(ar);
    ar << spareByte;
    StoreContract(ar);
    ar << dontWaitForVolume << contract.multiplier;
    schedule.Store(ar);
    ar << useDataFilter;
    dataFilter.Serialize(ar);
    ar << active;
    StorePriceFactors(ar);
}

void CSymbolConfig::Load(CArchive& ar)
{
    std::string storedVersion;
    ar >> storedVersion;
    const int level = VersionLevel(storedVersion);
    LoadNames(ar);
    LoadNumbers(ar);
    if (level == 1) {
        return;
    }
    if (level == 2) {
        reconnect.LoadShort(ar);
    } else {
        reconnect.Load(ar);
    }
    LoadTradeCalculation(ar);
    if (level <= 3) {
        return;
    }
    ar >> spareByte;
    LoadContract(ar);
    if (level == 4) {
        return;
    }
    ar >> dontWaitForVolume;
    if (level >= 10) {
        ar >> contract.multiplier;
    }
    if (level == 5) {
        return;
    }
    schedule.Load(ar);
    if (level == 6) {
        return;
    }
    ar >> useDataFilter;
    dataFilter.Serialize(ar);
    if (level == 7) {
        return;
    }
    ar >> active;
    if (level == 8) {
        return;
    }
    LoadPriceFactors(ar);
}

void CSymbolConfig::StoreNames(CArchive& ar) const
{
    ar << tsSymbol << vendorSymbol << spareText1 << exchange << symbolType << securityTypeName << templateName
       << spareText2;
}

void CSymbolConfig::LoadNames(CArchive& ar)
{
    ar >> tsSymbol >> vendorSymbol >> spareText1 >> exchange >> symbolType >> securityTypeName >> templateName >>
        spareText2;
}

void CSymbolConfig::StoreNumbers(CArchive& ar) const
{
    ar << spareNumber1 << spareNumber2 << exchangeId << symbolKind << securityTypeCode << spareNumber3 << spareNumber4;
}

void CSymbolConfig::LoadNumbers(CArchive& ar)
{
    ar >> spareNumber1 >> spareNumber2 >> exchangeId >> symbolKind >> securityTypeCode >> spareNumber3 >> spareNumber4;
}

void CSymbolConfig::StoreTradeCalculation(CArchive& ar) const
{
    ar << calcTradePrice << tradePriceSource << calcTradeVolume << tradeVolumeSource << omitZeroVolumeTrade
       << omitZeroSizeAsk << omitZeroSizeBid;
}

void CSymbolConfig::LoadTradeCalculation(CArchive& ar)
{
    ar >> calcTradePrice >> tradePriceSource >> calcTradeVolume >> tradeVolumeSource >> omitZeroVolumeTrade >>
        omitZeroSizeAsk >> omitZeroSizeBid;
}

void CSymbolConfig::StoreContract(CArchive& ar) const
{
    ar << contract.symbol << contract.secType << contract.expiry << contract.strike << contract.right
       << contract.exchange << contract.currency << contract.localSymbol;
}

void CSymbolConfig::LoadContract(CArchive& ar)
{
    ar >> contract.symbol >> contract.secType >> contract.expiry >> contract.strike >> contract.right >>
        contract.exchange >> contract.currency >> contract.localSymbol;
}

void CSymbolConfig::StorePriceFactors(CArchive& ar) const
{
    ar << spareWord << multiplyPrice << dividePrice << divideByPrice << multiplyValue << divideValue << divideByValue;
}

void CSymbolConfig::LoadPriceFactors(CArchive& ar)
{
    ar >> spareWord >> multiplyPrice >> dividePrice >> divideByPrice >> multiplyValue >> divideValue >> divideByValue;
}
