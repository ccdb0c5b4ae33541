#pragma once

#include "server/app/symbolsheet/ContractPageValues.h"
#include "server/app/symbolsheet/LookupContract.h"

#include <cstdint>
#include <string>

class CCollectionTemplate;
class CSymbolConfig;

// The contract page's decisions: what it takes from and gives to the symbol configuration,
// the checks before the page may be left, and the TS/MS symbol built from the contract.
class CContractPageRules {
public:
    // The category and template the page has selected when it is left.
    struct Selection {
        bool hasCategory = false;
        std::uint32_t categoryCode = 0;
        std::string categoryText;  // as shown: "Forex" for "Cash"
        const CCollectionTemplate* collectionTemplate = nullptr;
    };

    struct LeaveCheck {
        bool allowed = false;
        std::string message;  // shown when not empty
    };

    static constexpr const char* kWrongExpiration = "Wrong Expiration format!";

    // The names and the contract of the configuration; the type text is the category's.
    static void Load(const CSymbolConfig& config, SContractPageValues& values);
    // Everything the page edits, the TS/MS symbol upper-cased.
    static void Store(const SContractPageValues& values, const Selection& selection, CSymbolConfig& config);
    // Whether a page showing `values` for category `code` may be left.
    static LeaveCheck CheckLeave(std::uint32_t code, const SContractPageValues& values);

    // Focus left the IB symbol: an empty TS/MS symbol is built from the contract.
    static void ApplyAutomaticTsSymbol(SContractPageValues& values);
    // "Construct TS/MS Symbol": the message to show (empty when none) after setting the symbol.
    static std::string ConstructTsSymbol(SContractPageValues& values);
    // The lookup's contract taken into the page (the controls are refreshed by the caller).
    static void TakeLookup(const SLookupContract& contract, SContractPageValues& values);

    static std::string Upper(std::string text);
};
