#include "framework/controls/LinkPolicy.h"

#include <cctype>

namespace controls {

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix, size_t& length)
{
    length = 0;
    for (; prefix[length] != '\0'; ++length) {
        if (length >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[length])) != static_cast<unsigned char>(prefix[length])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool LinkPolicy::IsOpenable(const std::string& url)
{
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) {
            return false;
        }
    }
    static const char* const kSchemes[] = {"http://", "https://", "mailto:"};
    for (const char* scheme : kSchemes) {
        size_t length = 0;
        if (StartsWithNoCase(url, scheme, length)) {
            return url.size() > length;
        }
    }
    return false;
}

}  // namespace controls
