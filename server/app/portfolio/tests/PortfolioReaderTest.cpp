// Reading the platform's symbol list through a fake data-access server: the rows kept, a
// failing query told once while the others still run, the connection released on every path,
// and the filter's query.
#include "server/app/portfolio/ImportFilterRules.h"
#include "server/app/portfolio/PortfolioQueryText.h"
#include "server/app/portfolio/PortfolioReader.h"

#include "framework/afx/MessageBox.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// What the fake server saw: the queries asked, connections and tables still held.
struct SServerLog {
    std::vector<std::string> queries;
    int connections = 0;
    int openConnections = 0;
    int openTables = 0;
};

class CFakeTable : public IPortfolioTable {
public:
    CFakeTable(SServerLog& log, Rows rows, long rowCount, long fieldCount, long failAtRow)
        : m_log(log), m_rows(std::move(rows)), m_rowCount(rowCount), m_fieldCount(fieldCount), m_failAtRow(failAtRow)
    {
        ++m_log.openTables;
    }
    ~CFakeTable() override { --m_log.openTables; }
    long RowCount() override { return m_rowCount; }
    long FieldCount() override { return m_fieldCount; }
    std::string Field(long row, long field) override
    {
        if (row == m_failAtRow) {
            throw CPortfolioQueryError("row item failed: 0x80004005");
        }
        const auto& values = m_rows[static_cast<std::size_t>(row - 1) % m_rows.size()];
        return static_cast<std::size_t>(field) <= values.size() ? values[static_cast<std::size_t>(field - 1)] : "?";
    }

private:
    SServerLog& m_log;
    Rows m_rows;
    long m_rowCount;
    long m_fieldCount;
    long m_failAtRow;
};

// One answer of the fake server: rows (three fields unless told), a failure, or no table.
struct SAnswer {
    Rows rows;
    std::string failure;
    long fieldCount = 3;
    long rowCount = -1;  // -1: as many as `rows`
    long failAtRow = 0;
};

SAnswer Listing(Rows rows)
{
    SAnswer answer;
    answer.rows = std::move(rows);
    return answer;
}

class CFakeConnection : public IPortfolioConnection {
public:
    CFakeConnection(SServerLog& log, const std::map<std::string, SAnswer>& answers) : m_log(log), m_answers(answers)
    {
        ++m_log.connections;
        ++m_log.openConnections;
    }
    ~CFakeConnection() override { --m_log.openConnections; }
    std::unique_ptr<IPortfolioTable> Query(const std::string& text) override
    {
        m_log.queries.push_back(text);
        const auto found = m_answers.find(text);
        if (found == m_answers.end()) {
            return nullptr;
        }
        const SAnswer& answer = found->second;
        if (!answer.failure.empty()) {
            throw CPortfolioQueryError(answer.failure);
        }
        const long rows = answer.rowCount >= 0 ? answer.rowCount : static_cast<long>(answer.rows.size());
        return std::make_unique<CFakeTable>(m_log, answer.rows, rows, answer.fieldCount, answer.failAtRow);
    }

private:
    SServerLog& m_log;
    const std::map<std::string, SAnswer>& m_answers;
};

class CFakeConnector : public IPortfolioConnector {
public:
    std::unique_ptr<IPortfolioConnection> Connect(std::int32_t& failure) override
    {
        if (failureCode != 0) {
            failure = failureCode;
            return nullptr;
        }
        return std::make_unique<CFakeConnection>(log, answers);
    }
    std::int32_t failureCode = 0;
    std::map<std::string, SAnswer> answers;
    SServerLog log;
};

class CFakeFilter : public IImportFilterDialog {
public:
    void Ask(std::string& mask, int& category) override
    {
        ++calls;
        initialMask = mask;
        initialCategory = category;
        if (answer) {
            answer(mask, category);
        }
    }
    std::function<void(std::string&, int&)> answer;  // empty: Cancel
    int calls = 0;
    std::string initialMask;
    int initialCategory = 0;
};

std::string Letter(int category, char first)
{
    return *CPortfolioQueryText::ForCategoryAndFirst(category, first);
}

class PortfolioReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx::SetMessageBoxHandler([this](const std::string& text, unsigned style) {
            boxes.push_back(text);
            styles.push_back(style);
            return afx::kIdOk;
        });
        categories.resize(2);
        categories[0].id = 0;
        categories[0].name = "Future";
        categories[1].id = 2;
        categories[1].name = "Stock";
    }
    void TearDown() override
    {
        afx::SetMessageBoxHandler(nullptr);
        // Whatever happened, nothing of the server is still held.
        EXPECT_EQ(connector.log.openConnections, 0);
        EXPECT_EQ(connector.log.openTables, 0);
    }
    std::vector<std::string> Symbols(const CPortfolioReader& reader) const
    {
        std::vector<std::string> names;
        for (const TsSymbol& row : reader.Symbols()) {
            names.push_back(row.symbol);
        }
        return names;
    }

    CFakeConnector connector;
    CFakeFilter filter;
    std::vector<CSymbolCategory> categories;
    std::vector<std::string> boxes;
    std::vector<unsigned> styles;
};

TEST_F(PortfolioReaderTest, TheWholeListKeepsEveryRowAndGoesOnPastAFailingQuery)
{
    connector.answers[Letter(2, 'M')] = Listing({{"MSFT", "NASDAQ", "2"}, {"MU", "NASDAQ", "2"}});
    connector.answers[Letter(0, 'E')] = Listing({{"ES", "CME", "0"}});
    connector.answers[Letter(0, 'C')].failure = "query failed: 0x80020009";
    connector.answers[Letter(13, 'C')].failure = "query failed: 0x80004005";
    // A row that fails half-way keeps the rows before it; the query's other rows are lost.
    SAnswer halfWay = Listing({{"IBM", "NYSE", "2"}});
    halfWay.rowCount = 3;
    halfWay.failAtRow = 2;
    connector.answers[Letter(2, 'I')] = halfWay;
    CPortfolioReader reader(connector, categories);
    reader.Run(false, filter);

    EXPECT_EQ(filter.calls, 0);
    EXPECT_EQ(connector.log.connections, 1);
    EXPECT_EQ(connector.log.queries, CPortfolioQueryText::WholeList());
    EXPECT_EQ(Symbols(reader), (std::vector<std::string>{"ES", "IBM", "MSFT", "MU"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "GlobalServer could not answer 3 of 870 queries (query failed: 0x80020009); the symbols "
                        "they would have listed are missing.");
}

TEST_F(PortfolioReaderTest, FieldsBecomeSymbolExchangeAndCategoryWithItsName)
{
    struct Case {
        std::vector<std::string> fields;
        long fieldCount;
        const char* symbol;
        const char* exchange;
        int category;
        const char* categoryName;
    };
    const Case cases[] = {
        {{"MSFT", "NASDAQ", "2"}, 3, "MSFT", "NASDAQ", 2, "Stock"},
        {{"ES", "CME", "0", "extra"}, 4, "ES", "CME", 0, "Future"},  // a fourth field is not read
        {{"EURUSD", "FOREX", "12"}, 3, "EURUSD", "FOREX", 12, ""},  // not in the table
        {{"ODD", "", "x"}, 3, "ODD", "", 0, "Future"},              // read as atoi reads it
        {{"BIG", "NYSE", "99999999999"}, 3, "BIG", "NYSE", INT_MAX, ""},
        {{"NEG", "NYSE", "-4"}, 3, "NEG", "NYSE", -4, ""},
        {{"SHORT", "NYSE"}, 2, "SHORT", "NYSE", 0, ""},  // no category field: nothing to name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        connector.answers.clear();
        SAnswer answer = Listing({c.fields});
        answer.fieldCount = c.fieldCount;
        connector.answers[CPortfolioQueryText::kRequest] = answer;
        CPortfolioReader reader(connector, categories);
        reader.ImportFiltered("*", CPortfolioQueryText::kAllCategories);
        ASSERT_EQ(reader.Symbols().size(), 1u);
        const TsSymbol& row = reader.Symbols()[0];
        EXPECT_EQ(row.symbol, c.symbol);
        EXPECT_EQ(row.exchange, c.exchange);
        EXPECT_EQ(row.category, c.category);
        EXPECT_EQ(row.categoryName, c.categoryName);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PortfolioReaderTest, TheFilterDialogChoosesTheOneQueryAndItsCancelStillImportsEverything)
{
    struct Case {
        const char* name;
        std::function<void(std::string&, int&)> answer;
        const char* query;
    };
    const Case cases[] = {
        {"cancel", nullptr, "REQUEST 31,17,190 FROM SYMBOL_LIST"},
        {"mask and category", [](std::string& m, int& c) { m = "MS"; c = 2; },
         "REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 190=\"2\" AND 31=\"MS\" AND 258=\"0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connector.log = SServerLog();
        filter.answer = c.answer;
        CPortfolioReader reader(connector, categories);
        reader.Run(true, filter);
        EXPECT_EQ(filter.initialMask, "*");
        EXPECT_EQ(filter.initialCategory, -9999);
        EXPECT_EQ(connector.log.queries, std::vector<std::string>{c.query});
    }
}

TEST_F(PortfolioReaderTest, AMaskWithAQuoteAsksNothing)
{
    filter.answer = [](std::string& m, int&) { m = "X\" OR 31=\""; };
    CPortfolioReader reader(connector, categories);
    reader.Run(true, filter);
    EXPECT_EQ(connector.log.connections, 0);
    EXPECT_TRUE(connector.log.queries.empty());
    EXPECT_EQ(boxes, std::vector<std::string>{CImportFilterRules::kMaskRefused});
}

TEST_F(PortfolioReaderTest, AServerThatCannotBeReachedIsToldWithItsCodeInTheForeground)
{
    connector.failureCode = static_cast<std::int32_t>(0x800401F3u);  // no such class
    CPortfolioReader reader(connector, categories);
    reader.Run(false, filter);
    EXPECT_TRUE(reader.Symbols().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Unable to connect to GlobalServer: -2147221005 (800401f3)");
    EXPECT_NE(styles[0] & 0x00010000u, 0u);
}

TEST_F(PortfolioReaderTest, AServerWithoutEndFillsTheListOnlyUpToItsLimit)
{
    SAnswer endless = Listing({{"A", "NYSE", "2"}});
    endless.rowCount = LONG_MAX;
    connector.answers[Letter(0, ' ')] = endless;
    CPortfolioReader reader(connector, categories);
    reader.ImportPortfolio();
    EXPECT_EQ(reader.Symbols().size(), CPortfolioReader::kMaxRows);
    // Once full, no further query is asked.
    EXPECT_EQ(connector.log.queries.size(), 1u);
    EXPECT_EQ(boxes, std::vector<std::string>{CPortfolioReader::RowLimitText()});
}

}  // namespace
