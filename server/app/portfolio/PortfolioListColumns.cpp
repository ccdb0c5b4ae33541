#include "server/app/portfolio/PortfolioListColumns.h"

std::array<int, CPortfolioListColumns::kColumns> CPortfolioListColumns::Widths(int clientWidth)
{
    const int third = clientWidth / kColumns;
    return {third - 4, third - 10, third - 10};
}

std::array<std::string, CPortfolioListColumns::kColumns> CPortfolioListColumns::Texts(const TsSymbol& row)
{
    return {row.symbol, row.exchange, row.categoryName};
}
