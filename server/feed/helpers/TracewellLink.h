#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// What the runtime-log client needs of the system to reach the viewer Tracewell. Window
// handles travel as the 32 bits the viewer publishes.
class ITracewellLink {
public:
    virtual ~ITracewellLink() = default;

    // The viewer's window handle from the first 4 bytes (little-endian) of the 65,535-byte
    // mapping "TRACEWELL_NAME", opened with write access; nothing when it cannot be mapped.
    virtual std::optional<std::uint32_t> FindViewer() = 0;
    virtual bool IsWindow(std::uint32_t window) = 0;
    // Sends the block as WM_COPYDATA (dwData 0, wParam the viewer's own handle); false when
    // the viewer did not take it within the link's time bound.
    virtual bool SendCopyData(std::uint32_t window, const std::uint8_t* block, std::size_t size) = 0;
};
