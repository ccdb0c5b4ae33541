#pragma once

#include <windows.h>

#include <string>

// The text a WM_COPYDATA carries, copied out by value: the bytes up to the first NUL within
// cbData, never more. An empty or missing block gives an empty text.
inline std::string CopyDataText(const COPYDATASTRUCT& data)
{
    if (data.lpData == nullptr || data.cbData == 0) {
        return std::string();
    }
    const char* bytes = static_cast<const char*>(data.lpData);
    std::string text(bytes, data.cbData);
    const size_t end = text.find('\0');
    if (end != std::string::npos) {
        text.erase(end);
    }
    return text;
}
