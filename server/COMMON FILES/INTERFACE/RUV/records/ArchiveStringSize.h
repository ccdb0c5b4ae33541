#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes an archive string takes: its length prefix (1, 3 or 7 bytes) and its characters.
inline std::uint32_t ArchiveStringSize(const std::string& text)
{
    const std::size_t length = text.size();
    const std::size_t prefix = length < 0xFF ? 1 : (length < 0xFFFE ? 3 : 7);
    return static_cast<std::uint32_t>(prefix + length);
}

// Bytes of an OLE date or time span in an archive: the status word and the day count.
inline constexpr std::uint32_t kArchiveDateSize = 12;
