#pragma once

#include "server/feed/helpers/TracewellLink.h"

#include <windows.h>

// Reaches Tracewell through its mapping and window. A viewer that does not answer within the
// time bound (or is hung) makes the send fail instead of blocking the sender.
class CWin32TracewellLink : public ITracewellLink {
public:
    static constexpr const char* kMappingName = "TRACEWELL_NAME";
    static constexpr DWORD kMappingSize = 65535;
    static constexpr UINT kDefaultTimeoutMs = 3000;

    explicit CWin32TracewellLink(UINT timeoutMs = kDefaultTimeoutMs) : m_timeoutMs(timeoutMs) {}

    std::optional<std::uint32_t> FindViewer() override;
    bool IsWindow(std::uint32_t window) override;
    bool SendCopyData(std::uint32_t window, const std::uint8_t* block, std::size_t size) override;

    // Window handles are 32-bit values on 64-bit Windows too, sign-extended.
    static HWND ToHwnd(std::uint32_t window);

private:
    UINT m_timeoutMs;
};
