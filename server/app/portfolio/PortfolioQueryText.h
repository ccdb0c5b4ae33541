#pragma once

#include <optional>
#include <string>
#include <vector>

// The texts of the symbol-list queries sent to the trading platform's data-access server.
// Every condition goes through Condition(), the one place that puts a value between quotes:
// a value holding a quote or a control character is refused there, so nothing the user types
// can end a value early and add words of its own to the query.
class CPortfolioQueryText {
public:
    static constexpr const char* kRequest = "REQUEST 31,17,190 FROM SYMBOL_LIST";
    // The category "All" of the filter dialog.
    static constexpr int kAllCategories = -9999;
    static constexpr const char* kAllSymbols = "*";
    // The platform's category numbers and the first characters the whole-list walk asks for.
    static constexpr int kFirstCategory = 0;
    static constexpr int kLastCategory = 14;
    static constexpr char kFirstCharacter = ' ';
    static constexpr char kLastCharacter = 'Z';

    // True when `value` can stand between the quotes of a condition.
    static bool IsQuotable(const std::string& value);
    // `field`="value"; nothing when the value is not quotable.
    static std::optional<std::string> Condition(const char* field, const std::string& value);

    // The query of the filter dialog's mask and category; nothing when the mask is refused.
    static std::optional<std::string> Filtered(const std::string& mask, int category);
    // The symbols of one category beginning with one character; nothing for the quote, which
    // no condition can carry.
    static std::optional<std::string> ForCategoryAndFirst(int category, char first);
    // The whole-list walk: every category, every first character that can be asked for.
    static std::vector<std::string> WholeList();

private:
    // The request followed by the conditions; nothing when one of them was refused.
    static std::optional<std::string> Join(const std::vector<std::optional<std::string>>& conditions);
};
