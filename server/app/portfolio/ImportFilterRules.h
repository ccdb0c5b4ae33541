#pragma once

#include "server/symbols/tables/SymbolCategory.h"

#include <optional>
#include <string>
#include <vector>

// The decisions of the "Importing filter" dialog: what it starts with, what its category list
// offers, and which masks its OK takes.
class CImportFilterRules {
public:
    static constexpr const char* kAllName = "All";
    static constexpr const char* kMaskRefused =
        "The symbol mask may not hold quotes or control characters. Please type the beginning of a symbol, or * "
        "for every symbol.";
    // Characters the mask box takes; a symbol is far shorter.
    static constexpr int kMaskLimit = 64;

    struct SCategoryItem {
        std::string name;
        int id;
    };

    // Every symbol category by name with its number, in table order, then "All".
    static std::vector<SCategoryItem> CategoryItems(const std::vector<CSymbolCategory>& categories);
    // The message that refuses the mask; nothing when OK may take it.
    static std::optional<std::string> CheckMask(const std::string& mask);
};
