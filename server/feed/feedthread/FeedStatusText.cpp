#include "server/feed/feedthread/FeedStatusText.h"

#include <cstring>

std::size_t CFeedStatusText::SendLength(const std::string& text)
{
    return text.size() < kMaxLength ? text.size() : kMaxLength;
}

bool CFeedStatusText::Read(const void* data, std::size_t size, std::string& text)
{
    if (size > kMaxLength || (data == nullptr && size != 0)) {
        return false;
    }
    const char* characters = static_cast<const char*>(data);
    text.assign(characters, size == 0 ? 0 : strnlen(characters, size));
    return true;
}
