#include "server/app/portfolio/ImportFilterRules.h"

#include "server/app/portfolio/PortfolioQueryText.h"

std::vector<CImportFilterRules::SCategoryItem> CImportFilterRules::CategoryItems(
    const std::vector<CSymbolCategory>& categories)
{
    std::vector<SCategoryItem> items;
    for (const CSymbolCategory& category : categories) {
        items.push_back({category.name, static_cast<int>(category.id)});
    }
    items.push_back({kAllName, CPortfolioQueryText::kAllCategories});
    return items;
}

std::optional<std::string> CImportFilterRules::CheckMask(const std::string& mask)
{
    if (!CPortfolioQueryText::IsQuotable(mask)) {
        return std::string(kMaskRefused);
    }
    return std::nullopt;
}
