#include "neighbours/tws-simulator/SimFieldCursor.h"

#include "neighbours/tws-simulator/SimIncomplete.h"

#include <cstdlib>
#include <cstring>

std::string CSimFieldCursor::Next()
{
    if (m_position >= m_size) {
        throw CSimIncomplete();
    }
    const void* nul = std::memchr(m_data + m_position, 0, m_size - m_position);
    if (nul == nullptr) {
        throw CSimIncomplete();
    }
    const auto end = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - m_data);
    std::string text(reinterpret_cast<const char*>(m_data + m_position), end - m_position);
    m_position = end + 1;
    m_taken.push_back(text);
    return text;
}

long long CSimFieldCursor::NextInt()
{
    const std::string text = Next();
    if (text.empty()) {
        return 0;
    }
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == nullptr || *end != '\0') {
        m_bad = true;
    }
    return value;
}

double CSimFieldCursor::NextDouble()
{
    const std::string text = Next();
    if (text.empty()) {
        return 0.0;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == nullptr || *end != '\0') {
        m_bad = true;
    }
    return value;
}
