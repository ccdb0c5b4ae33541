#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Cuts the received byte stream into frames: a 4-byte big-endian length, then that many
// bytes of body. Bytes may arrive in any pieces; a frame is handed out only when it is
// whole. A length of 0 or above tws::kMaxFrameLength cannot be a message of TWS, and since
// nothing after it can be trusted the reader refuses it for good.
class CTwsFrameReader {
public:
    enum class Result { none, frame, badLength };

    void Append(const std::uint8_t* data, std::size_t size);
    // The next whole frame's body, none while it is incomplete, or badLength.
    Result Next(std::vector<std::uint8_t>& body);
    void Clear();

    std::size_t GetBuffered() const { return m_buffer.size() - m_start; }
    std::uint32_t GetBadLength() const { return m_badLength; }

    // The length in the first four bytes of header.
    static std::uint32_t ReadLength(const std::uint8_t* header);
    static bool IsValidLength(std::uint32_t length);

private:
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_start = 0;
    bool m_broken = false;
    std::uint32_t m_badLength = 0;
};
