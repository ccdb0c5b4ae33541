#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// The trading platform's data-access server as the portfolio import meets it. The window side
// reaches it through COM; tests answer it directly. A call that fails throws
// CPortfolioQueryError, which ends the query it belongs to, never the import.

class CPortfolioQueryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first table of one query's result: its rows and fields count from 1.
class IPortfolioTable {
public:
    virtual ~IPortfolioTable() = default;
    virtual long RowCount() = 0;
    virtual long FieldCount() = 0;
    // The value of one field of one row, as text.
    virtual std::string Field(long row, long field) = 0;
};

// One connection; destroying it releases the connection and everything it handed out.
class IPortfolioConnection {
public:
    virtual ~IPortfolioConnection() = default;
    // The first table of the query's result; null when the result holds no table.
    virtual std::unique_ptr<IPortfolioTable> Query(const std::string& text) = 0;
};

class IPortfolioConnector {
public:
    virtual ~IPortfolioConnector() = default;
    // A new connection; null with the failure code when the server cannot be reached.
    virtual std::unique_ptr<IPortfolioConnection> Connect(std::int32_t& failure) = 0;
};

// The filter dialog: the mask and category it was left with (its initial values after Cancel).
class IImportFilterDialog {
public:
    virtual ~IImportFilterDialog() = default;
    virtual void Ask(std::string& mask, int& category) = 0;
};
