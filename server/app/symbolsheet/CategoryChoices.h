#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVendorCategory;

// The entries of the contract page's "Category:" list, from the vendor-category table.
class CCategoryChoices {
public:
    struct Choice {
        std::string text;    // what the list shows and `securityTypeName` receives
        std::uint32_t code;  // the entry's item data
    };

    // The entry a new page selects when the list has it; otherwise its first entry.
    static constexpr const char* kPreferred = "Stock";

    // One entry per category, in table order.
    static std::vector<Choice> FromTable(const std::vector<CVendorCategory>& categories);
    // Traders know cash currency pairs as "Forex".
    static std::string ShownName(const std::string& categoryName);
};
