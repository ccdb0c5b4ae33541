#include "server/app/symbolsheet/CategoryChoices.h"

#include "server/symbols/tables/VendorCategory.h"

std::vector<CCategoryChoices::Choice> CCategoryChoices::FromTable(const std::vector<CVendorCategory>& categories)
{
    std::vector<Choice> choices;
    choices.reserve(categories.size());
    for (const CVendorCategory& category : categories) {
        choices.push_back({ShownName(category.name), category.code});
    }
    return choices;
}

std::string CCategoryChoices::ShownName(const std::string& categoryName)
{
    return categoryName == "Cash" ? "Forex" : categoryName;
}
