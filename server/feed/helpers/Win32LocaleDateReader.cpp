#include "server/feed/helpers/Win32LocaleDateReader.h"

#include <vector>

std::optional<std::string> CWin32LocaleDateReader::Read(LCTYPE type, int capacity)
{
    std::vector<char> buffer(static_cast<std::size_t>(capacity) + 1);
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer.data(), capacity + 1) == 0) {
        return std::nullopt;
    }
    return std::string(buffer.data());
}

std::optional<int> CWin32LocaleDateReader::ReadDateOrder() const
{
    const std::optional<std::string> order = Read(LOCALE_IDATE, 2);
    if (!order || order->size() != 1 || (*order)[0] < '0' || (*order)[0] > '9') {
        return std::nullopt;
    }
    return (*order)[0] - '0';
}

std::optional<std::string> CWin32LocaleDateReader::ReadDateSeparator() const
{
    return Read(LOCALE_SDATE, 4);
}

std::optional<std::string> CWin32LocaleDateReader::ReadShortDatePicture() const
{
    return Read(LOCALE_SSHORTDATE, 100);
}
