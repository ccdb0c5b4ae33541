#pragma once

#include "server/symbols/config/CollectionTemplate.h"
#include "framework/tws/Contract.h"
#include "server/symbols/config/DataDll.h"
#include "server/symbols/config/ReconnectInfo.h"
#include "server/symbols/config/ScheduleInfo.h"

#include <cstdint>
#include <string>

class CArchive;

// Everything the server knows about one collected symbol: the name charting clients ask for,
// the broker contract, its collection template, price factors, data switches, the "No data"
// rule and the collection schedule.
class CSymbolConfig {
public:
    static constexpr const char* kCurrentVersion = "3.0.0.10";

    CSymbolConfig();
    // A copy starts from the defaults with every text empty, then assigns: its `version`
    // stays empty (an empty version is read back as the current form).
    CSymbolConfig(const CSymbolConfig& other);
    // Moves relocate the whole record, so a container shifting its elements keeps every
    // stored field of each as it was.
    CSymbolConfig(CSymbolConfig&& other) noexcept = default;
    // Copies every field except `version`, `spareWord` and the schedule's unused `enabled`.
    CSymbolConfig& operator=(const CSymbolConfig& other);
    CSymbolConfig& operator=(CSymbolConfig&& other) noexcept = default;
    virtual ~CSymbolConfig() = default;

    // Same names, texts and numbers (case-sensitive); contract, factors, switches, rules and
    // `active` do not count.
    bool IsSameSymbol(const CSymbolConfig& other) const;

    // Stores with this record's own version; loads whatever version the archive holds, leaving
    // fields an older version lacks as they were. A short archive throws CArchiveException.
    void Serialize(CArchive& ar);

    CCollectionTemplate collectionTemplate;
    std::uint32_t quoteCount = 0;
    std::uint32_t active = 1;
    std::uint32_t useDataFilter = 0;
    CDataDll dataFilter;
    Contract contract;
    std::uint32_t dontWaitForVolume = 0;
    std::uint32_t spareWord = 0;
    std::uint32_t multiplyPrice = 0;
    std::uint32_t dividePrice = 0;
    std::uint32_t divideByPrice = 0;
    double multiplyValue = 1.0;
    double divideValue = 1.0;
    double divideByValue = 1.0;
    SReconnectInfo reconnect;
    SScheduleInfo schedule;
    std::uint32_t calcTradePrice = 0;
    std::uint32_t tradePriceSource = 0;
    std::uint32_t calcTradeVolume = 0;
    std::uint32_t tradeVolumeSource = 0;
    std::uint32_t omitZeroVolumeTrade = 0;
    std::uint32_t omitZeroSizeAsk = 0;
    std::uint32_t omitZeroSizeBid = 0;
    std::string tsSymbol;
    std::string vendorSymbol;
    std::string spareText1;
    std::string exchange;
    std::uint8_t spareByte = 0;
    std::string symbolType = "Stock";
    std::string securityTypeName;
    std::string templateName;
    std::string spareText2;
    std::uint32_t spareNumber1 = 0;
    std::uint32_t spareNumber2 = 0;
    std::uint32_t exchangeId = 0;
    std::uint32_t symbolKind = 2;
    std::uint32_t securityTypeCode = 0;
    std::uint32_t spareNumber3 = 0;
    std::uint32_t spareNumber4 = 0;
    std::uint32_t spareNumber5 = 0;
    std::string version = kCurrentVersion;

private:
    void Store(CArchive& ar);
    void Load(CArchive& ar);

    void StoreNames(CArchive& ar) const;
    void LoadNames(CArchive& ar);
    void StoreNumbers(CArchive& ar) const;
    void LoadNumbers(CArchive& ar);
    void StoreTradeCalculation(CArchive& ar) const;
    void LoadTradeCalculation(CArchive& ar);
    void StoreContract(CArchive& ar) const;
    void LoadContract(CArchive& ar);
    void StorePriceFactors(CArchive& ar) const;
    void LoadPriceFactors(CArchive& ar);
};
