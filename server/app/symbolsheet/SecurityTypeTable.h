#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The security types the contract page knows, by the category code the vendor-category table
// gives them: the type text sent to TWS and which contract fields make sense for the type.
class CSecurityTypeTable {
public:
    struct Row {
        std::uint32_t code;
        const char* typeText;
        bool currency;
        bool expiry;
        bool right;
        bool strike;
        bool construct;  // "Construct TS/MS Symbol"
    };

    // The row of a category code; nothing for a code the page does not know.
    static std::optional<Row> FindByCode(std::uint32_t code);
    // The row whose type text is `typeText` (as the lookup reports it); nothing for another.
    static std::optional<Row> FindByTypeText(const std::string& typeText);
};
