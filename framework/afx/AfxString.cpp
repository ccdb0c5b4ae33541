#include "framework/afx/AfxString.h"

#include "framework/afx/Wnd.h"

std::string AfxLoadString(UINT id)
{
    // A string-table entry holds up to 65535 characters; grow until it fits.
    for (int size = 256; size <= 65536; size *= 4) {
        std::string buffer(static_cast<size_t>(size), '\0');
        const int length = ::LoadStringA(AfxGetInstanceHandle(), id, buffer.data(), size);
        if (length < size - 1) {
            buffer.resize(static_cast<size_t>(length > 0 ? length : 0));
            return buffer;
        }
    }
    return std::string();
}

std::string AfxExtractSubString(const std::string& text, int index, char separator)
{
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = text.find(separator, start);
        if (start == std::string::npos) {
            return std::string();
        }
        ++start;
    }
    const size_t end = text.find(separator, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
