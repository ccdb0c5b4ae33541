#pragma once

#include "server/app/portfolio/PortfolioConnection.h"
#include "server/app/portfolio/TsSymbol.h"
#include "server/symbols/tables/SymbolCategory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads the trading platform's symbol list into TsSymbol rows: the whole list as one query
// per category and first character, or the one query of the filter dialog's choice. A query
// that fails is counted and the rest still run; the failures are told once at the end. The
// connection lives only as long as one reading and is released however the reading ends.
class CPortfolioReader {
public:
    static constexpr const char* kConnectFailure = "Unable to connect to GlobalServer: %ld (%08lx)";
    // Rows kept at most: a server answering without end cannot take the memory with it.
    static constexpr std::size_t kMaxRows = 100000;
    // Symbol, exchange and category; fields after them are not read.
    static constexpr long kFieldsRead = 3;

    CPortfolioReader(IPortfolioConnector& connector, const std::vector<CSymbolCategory>& categories)
        : m_connector(connector), m_categories(categories)
    {
    }

    // The dialog's start: the filter dialog first when `useFilter` is set, then the reading.
    void Run(bool useFilter, IImportFilterDialog& filter);
    // Every category and first character.
    void ImportPortfolio();
    // The one query of a mask and a category.
    void ImportFiltered(const std::string& mask, int category);

    const std::vector<TsSymbol>& Symbols() const { return m_symbols; }
    // Whether the platform's server took the connection; without it the dialog shows no list.
    bool Connected() const { return m_connected; }
    // The message of the connection failure `code`.
    static std::string ConnectFailureText(std::int32_t code);
    // The message of `failed` refused queries out of `asked`, `first` saying why the first failed.
    static std::string QueryFailureText(int failed, int asked, const std::string& first);
    static std::string RowLimitText();

private:
    void ReadQueries(const std::vector<std::string>& texts);
    // False when the query failed.
    bool RunQuery(IPortfolioConnection& connection, const std::string& text);
    void ReadQueryRows(IPortfolioTable& table);
    std::string CategoryName(int category) const;
    bool IsFull() const { return m_symbols.size() >= kMaxRows; }

    IPortfolioConnector& m_connector;
    const std::vector<CSymbolCategory>& m_categories;
    std::vector<TsSymbol> m_symbols;
    std::string m_firstFailure;
    bool m_connected = false;
};
