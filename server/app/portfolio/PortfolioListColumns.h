#pragma once

#include "server/app/portfolio/TsSymbol.h"

#include <array>
#include <string>

// The columns of the "GlobalServer's portfolio" list: titles, widths and a row's texts.
class CPortfolioListColumns {
public:
    static constexpr int kColumns = 3;
    static constexpr std::array<const char*, kColumns> kTitles = {"Symbol", "Exchange", "Category"};

    // A third of the list's client width each, less what keeps the last clear of the edge.
    static std::array<int, kColumns> Widths(int clientWidth);
    static std::array<std::string, kColumns> Texts(const TsSymbol& row);
};
