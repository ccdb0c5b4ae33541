#include "framework/tws/TwsFrameReader.h"

#include "framework/tws/TwsProtocol.h"

void CTwsFrameReader::Append(const std::uint8_t* data, std::size_t size)
{
    if (m_broken) {
        return;
    }
    // Drop what was handed out before growing, so the buffer holds at most one partial frame
    // and what came with it.
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
}

CTwsFrameReader::Result CTwsFrameReader::Next(std::vector<std::uint8_t>& body)
{
    if (m_broken) {
        return Result::badLength;
    }
    if (GetBuffered() < 4) {
        return Result::none;
    }
    const std::uint32_t length = ReadLength(m_buffer.data() + m_start);
    if (!IsValidLength(length)) {
        m_broken = true;
        m_badLength = length;
        return Result::badLength;
    }
    if (GetBuffered() - 4 < length) {
        return Result::none;
    }
    const auto first = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_start + 4);
    body.assign(first, first + length);
    m_start += 4 + length;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    return Result::frame;
}

void CTwsFrameReader::Clear()
{
    m_buffer.clear();
    m_start = 0;
    m_broken = false;
    m_badLength = 0;
}

std::uint32_t CTwsFrameReader::ReadLength(const std::uint8_t* header)
{
    return (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) | (std::uint32_t{header[2]} << 8) |
           std::uint32_t{header[3]};
}

bool CTwsFrameReader::IsValidLength(std::uint32_t length)
{
    return length > 0 && length <= tws::kMaxFrameLength;
}
