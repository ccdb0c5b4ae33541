#pragma once

#include <optional>
#include <string>

// The user's date settings, as the system reports them; nothing when a value cannot be read.
class ILocaleDateReader {
public:
    virtual ~ILocaleDateReader() = default;

    // The short date order: 0 month-day-year, 1 day-month-year, 2 year-month-day.
    virtual std::optional<int> ReadDateOrder() const = 0;
    virtual std::optional<std::string> ReadDateSeparator() const = 0;
    // The short date picture, e.g. "dd.MM.yyyy".
    virtual std::optional<std::string> ReadShortDatePicture() const = 0;
};
