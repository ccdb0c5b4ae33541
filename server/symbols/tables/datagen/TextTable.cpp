#include "server/symbols/tables/datagen/TextTable.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> SplitCells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        cells.push_back(Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) {
            return cells;
        }
        start = bar + 1;
    }
}

std::string JoinColumns(const std::vector<std::string>& columns)
{
    std::string text;
    for (const std::string& column : columns) {
        text += (text.empty() ? "" : " | ") + column;
    }
    return text;
}

}  // namespace

CTextTable::CTextTable(const std::string& name, const std::string& text, const std::vector<std::string>& columns)
    : m_name(name), m_columns(columns)
{
    std::istringstream lines(text);
    std::string line;
    bool headerSeen = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') {
            continue;
        }
        Row row{number, SplitCells(trimmed)};
        if (!headerSeen) {
            if (row.cells != m_columns) {
                Fail(row, "the column header must read \"" + JoinColumns(m_columns) + "\"");
            }
            headerSeen = true;
            continue;
        }
        if (row.cells.size() != m_columns.size()) {
            Fail(row, std::to_string(row.cells.size()) + " cells where the table has " +
                          std::to_string(m_columns.size()) + " columns");
        }
        m_rows.push_back(std::move(row));
    }
    if (!headerSeen) {
        throw std::runtime_error(m_name + ": no column header \"" + JoinColumns(m_columns) + "\"");
    }
}

CTextTable CTextTable::FromFile(const std::string& path, const std::vector<std::string>& columns)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(path + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return CTextTable(path, text.str(), columns);
}

const std::string& CTextTable::Text(const Row& row, const std::string& column) const
{
    return row.cells.at(ColumnIndex(column));
}

std::int64_t CTextTable::Integer(const Row& row, const std::string& column, std::int64_t min, std::int64_t max) const
{
    const std::string& text = Text(row, column);
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || value < min || value > max) {
        Fail(row, column + " \"" + text + "\" is not a number from " + std::to_string(min) + " to " +
                      std::to_string(max));
    }
    return value;
}

void CTextTable::Fail(const Row& row, const std::string& message) const
{
    throw std::runtime_error(m_name + ":" + std::to_string(row.line) + ": " + message);
}

std::size_t CTextTable::ColumnIndex(const std::string& column) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i] == column) {
            return i;
        }
    }
    throw std::logic_error(m_name + ": no column \"" + column + "\"");
}
