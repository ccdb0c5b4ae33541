#pragma once

#include "server/app/portfolio/DispatchDriver.h"
#include "server/app/portfolio/PortfolioConnection.h"

#include <memory>
#include <string>

// A connection object of "ORDAM.ORSyncConnection.1" driven by late binding with the platform's
// dispatch ids: query(text) 140; the result's and the table's item(1) 120; the table's count
// 110; the body's rows 110 and fields 120; a collection's count 110 and item(i) 120; a field's
// value 6. The objects of a query live as long as its table.
class CDataAccessConnection : public IPortfolioConnection {
public:
    explicit CDataAccessConnection(CDispatchDriver connection) : m_connection(std::move(connection)) {}
    std::unique_ptr<IPortfolioTable> Query(const std::string& text) override;

private:
    CDispatchDriver m_connection;
};

// The first table of a query's result: its rows and fields collections, with the row last
// read kept, as a row's fields are read one after the other.
class CDataAccessTable : public IPortfolioTable {
public:
    CDataAccessTable(CDispatchDriver rows, CDispatchDriver fields) : m_rows(std::move(rows)), m_fields(std::move(fields))
    {
    }
    long RowCount() override;
    long FieldCount() override;
    std::string Field(long row, long field) override;

private:
    CDispatchDriver m_rows;
    CDispatchDriver m_fields;
    CDispatchDriver m_row;
    long m_rowIndex = 0;
};
