#include "server/feed/channels/ChannelBuffer.h"

std::uint32_t CChannelBuffer::ReadWord(std::size_t at) const
{
    return static_cast<std::uint32_t>(m_view[at]) | static_cast<std::uint32_t>(m_view[at + 1]) << 8 |
           static_cast<std::uint32_t>(m_view[at + 2]) << 16 | static_cast<std::uint32_t>(m_view[at + 3]) << 24;
}

void CChannelBuffer::WriteHeader(std::uint32_t writeOffset, std::uint32_t count)
{
    const std::uint32_t words[2] = {writeOffset, count};
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < 4; ++i) {
            m_view[w * 4 + i] = static_cast<std::uint8_t>(words[w] >> (8 * i));
        }
    }
}
