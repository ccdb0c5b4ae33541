#pragma once

#include "server/feed/helpers/LocaleDateReader.h"

#include <windows.h>

// The user-default locale's date settings (GetLocaleInfoA).
class CWin32LocaleDateReader : public ILocaleDateReader {
public:
    std::optional<int> ReadDateOrder() const override;
    std::optional<std::string> ReadDateSeparator() const override;
    std::optional<std::string> ReadShortDatePicture() const override;

private:
    // A value that fits `capacity` characters with its terminator.
    static std::optional<std::string> Read(LCTYPE type, int capacity);
};
