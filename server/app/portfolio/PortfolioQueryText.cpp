#include "server/app/portfolio/PortfolioQueryText.h"

bool CPortfolioQueryText::IsQuotable(const std::string& value)
{
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> CPortfolioQueryText::Condition(const char* field, const std::string& value)
{
    if (!IsQuotable(value)) {
        return std::nullopt;
    }
    return std::string(field) + "=\"" + value + "\"";
}

std::optional<std::string> CPortfolioQueryText::Filtered(const std::string& mask, int category)
{
    std::vector<std::optional<std::string>> conditions;
    if (category != kAllCategories) {
        conditions.push_back(Condition("190", std::to_string(category)));
    }
    if (mask != kAllSymbols) {
        conditions.push_back(Condition("31", mask));
        conditions.push_back(Condition("258", "0"));
    }
    return Join(conditions);
}

std::optional<std::string> CPortfolioQueryText::ForCategoryAndFirst(int category, char first)
{
    return Join({Condition("190", std::to_string(category)), Condition("31", std::string(1, first)),
                 Condition("258", "0")});
}

std::optional<std::string> CPortfolioQueryText::Join(const std::vector<std::optional<std::string>>& conditions)
{
    std::string text = kRequest;
    const char* joint = " WHERE ";
    for (const std::optional<std::string>& condition : conditions) {
        if (!condition) {
            return std::nullopt;
        }
        text += joint + *condition;
        joint = " AND ";
    }
    return text;
}

std::vector<std::string> CPortfolioQueryText::WholeList()
{
    std::vector<std::string> texts;
    for (int category = kFirstCategory; category <= kLastCategory; ++category) {
        for (char first = kFirstCharacter; first <= kLastCharacter; ++first) {
            if (std::optional<std::string> text = ForCategoryAndFirst(category, first)) {
                texts.push_back(std::move(*text));
            }
        }
    }
    return texts;
}
