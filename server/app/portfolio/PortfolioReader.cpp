#include "server/app/portfolio/PortfolioReader.h"

#include "framework/afx/MessageBox.h"
#include "server/app/portfolio/ImportFilterRules.h"
#include "server/app/portfolio/PortfolioQueryText.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The Win32 style that brings the box to the foreground: the import may have been started
// while another program had the focus.
constexpr unsigned kMbSetForeground = 0x00010000u;

// The field's text as a number, as atoi reads it, held within int.
int CategoryNumber(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

}  // namespace

void CPortfolioReader::Run(bool useFilter, IImportFilterDialog& filter)
{
    if (!useFilter) {
        ImportPortfolio();
        return;
    }
    // The dialog's answer is not asked for: after Cancel its initial values apply.
    std::string mask = CPortfolioQueryText::kAllSymbols;
    int category = CPortfolioQueryText::kAllCategories;
    filter.Ask(mask, category);
    ImportFiltered(mask, category);
}

void CPortfolioReader::ImportPortfolio()
{
    ReadQueries(CPortfolioQueryText::WholeList());
}

void CPortfolioReader::ImportFiltered(const std::string& mask, int category)
{
    const std::optional<std::string> text = CPortfolioQueryText::Filtered(mask, category);
    if (!text) {
        AfxMessageBox(CImportFilterRules::kMaskRefused, afx::kMbOk | afx::kMbIconWarning);
        return;
    }
    ReadQueries({*text});
}

void CPortfolioReader::ReadQueries(const std::vector<std::string>& texts)
{
    std::int32_t failure = 0;
    std::unique_ptr<IPortfolioConnection> connection = m_connector.Connect(failure);
    if (!connection) {
        AfxMessageBox(ConnectFailureText(failure), afx::kMbOk | kMbSetForeground);
        return;
    }
    m_connected = true;
    int failed = 0;
    int asked = 0;
    for (const std::string& text : texts) {
        if (IsFull()) {
            break;
        }
        ++asked;
        failed += RunQuery(*connection, text) ? 0 : 1;
    }
    connection.reset();
    if (failed > 0) {
        AfxMessageBox(QueryFailureText(failed, asked, m_firstFailure), afx::kMbOk | afx::kMbIconWarning);
    }
    if (IsFull()) {
        AfxMessageBox(RowLimitText(), afx::kMbOk | afx::kMbIconWarning);
    }
}

bool CPortfolioReader::RunQuery(IPortfolioConnection& connection, const std::string& text)
{
    try {
        std::unique_ptr<IPortfolioTable> table = connection.Query(text);
        if (table) {
            ReadQueryRows(*table);
        }
        return true;
    } catch (const CPortfolioQueryError& error) {
        if (m_firstFailure.empty()) {
            m_firstFailure = error.what();
        }
        return false;
    }
}

void CPortfolioReader::ReadQueryRows(IPortfolioTable& table)
{
    const long rows = table.RowCount();
    const long fields = table.FieldCount();
    for (long row = 1; row <= rows && !IsFull(); ++row) {
        TsSymbol symbol;
        for (long field = 1; field <= fields && field <= kFieldsRead; ++field) {
            const std::string text = table.Field(row, field);
            if (field == 1) {
                symbol.symbol = text;
            } else if (field == 2) {
                symbol.exchange = text;
            } else {
                symbol.category = CategoryNumber(text);
                symbol.categoryName = CategoryName(symbol.category);
            }
        }
        m_symbols.push_back(std::move(symbol));
    }
}

std::string CPortfolioReader::CategoryName(int category) const
{
    for (const CSymbolCategory& entry : m_categories) {
        if (category >= 0 && entry.id == static_cast<unsigned>(category)) {
            return entry.name;
        }
    }
    return std::string();
}

std::string CPortfolioReader::ConnectFailureText(std::int32_t code)
{
    char text[96] = {};
    std::snprintf(text, sizeof text, kConnectFailure, static_cast<long>(code),
                  static_cast<unsigned long>(static_cast<std::uint32_t>(code)));
    return text;
}

std::string CPortfolioReader::QueryFailureText(int failed, int asked, const std::string& first)
{
    return "GlobalServer could not answer " + std::to_string(failed) + " of " + std::to_string(asked) +
           " queries (" + first + "); the symbols they would have listed are missing.";
}

std::string CPortfolioReader::RowLimitText()
{
    return "GlobalServer listed " + std::to_string(kMaxRows) + " symbols or more; only the first " +
           std::to_string(kMaxRows) + " are shown.";
}
