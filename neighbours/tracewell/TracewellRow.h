#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// One line of the log list, made from a record received by WM_COPYDATA.
class CTracewellRow {
public:
    static constexpr std::size_t kColumnCount = 5;
    static const std::array<const char*, kColumnCount> kColumnTitles;
    // The list keeps this many rows; the oldest go first.
    static constexpr std::size_t kMaxRows = 100000;

    // The row of a record block; nothing when the block is not a 4,016-byte record. Times are
    // shown in `timeFormat` (strftime form).
    static std::optional<CTracewellRow> FromCopyData(const std::uint8_t* data, std::size_t size,
                                                     const std::string& timeFormat);

    // Time, application, class, function, text.
    const std::array<std::string, kColumnCount>& GetColumns() const { return m_columns; }

private:
    // Line breaks and other control characters become blanks, so a row stays one line.
    static std::string OneLine(const std::string& text);

    std::array<std::string, kColumnCount> m_columns;
};
