#pragma once

#include "framework/tws/Contract.h"

#include <string>
#include <utility>
#include <vector>

// One answer to a contract-details request: the full contract and what TWS tells about it.
struct ContractDetails {
    Contract contract;
    std::string marketName;
    double minTick = 0.0;
    int mdSizeMultiplier = 1;
    std::string orderTypes;
    std::string validExchanges;
    int priceMagnifier = 0;
    long underConId = 0;
    std::string longName;
    std::string contractMonth;
    std::string industry;
    std::string category;
    std::string subcategory;
    std::string timeZoneId;
    std::string tradingHours;
    std::string liquidHours;
    std::string evRule;
    double evMultiplier = 0.0;
    std::vector<std::pair<std::string, std::string>> secIdList;
    int aggGroup = 0;
    std::string underSymbol;
    std::string underSecType;
    std::string marketRuleIds;
    std::string realExpirationDate;
    std::string lastTradeTime;
};
