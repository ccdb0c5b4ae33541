#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One readable data table: lines of cells separated by "|", blanks around a cell ignored.
// Lines starting with "#" and blank lines are skipped; the first other line names the
// columns and must name exactly the ones the reader expects, so a table edited out of shape
// fails the build instead of filling the wrong fields.
class CTextTable {
public:
    struct Row {
        int line = 0;
        std::vector<std::string> cells;
    };

    // `name` only labels errors ("name:line: ..."). Throws std::runtime_error on a bad shape.
    CTextTable(const std::string& name, const std::string& text, const std::vector<std::string>& columns);
    // Reads the table from a file; an unreadable file throws std::runtime_error.
    static CTextTable FromFile(const std::string& path, const std::vector<std::string>& columns);

    const std::vector<Row>& GetRows() const { return m_rows; }

    // The cell of `column` (one of the expected columns) in `row`.
    const std::string& Text(const Row& row, const std::string& column) const;
    // The cell read as a whole decimal number within [min, max].
    std::int64_t Integer(const Row& row, const std::string& column, std::int64_t min, std::int64_t max) const;

    // Throws std::runtime_error naming the table and the row's line.
    [[noreturn]] void Fail(const Row& row, const std::string& message) const;

private:
    std::size_t ColumnIndex(const std::string& column) const;

    std::string m_name;
    std::vector<std::string> m_columns;
    std::vector<Row> m_rows;
};
