#include "server/app/frame/CopyDataPayload.h"

std::optional<std::vector<std::uint8_t>> CCopyDataPayload::Bytes(const void* data, std::size_t size,
                                                                 std::size_t maxBytes)
{
    if (size > maxBytes || (size > 0 && data == nullptr)) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

std::optional<std::string> CCopyDataPayload::Text(const void* data, std::size_t size, std::size_t maxBytes)
{
    const std::optional<std::vector<std::uint8_t>> bytes = Bytes(data, size, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    std::string text(bytes->begin(), bytes->end());
    const std::size_t end = text.find('\0');
    if (end != std::string::npos) {
        text.erase(end);
    }
    return text;
}

std::optional<std::uint32_t> CCopyDataPayload::Dword(const void* data, std::size_t size)
{
    if (size != 4 || data == nullptr) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
