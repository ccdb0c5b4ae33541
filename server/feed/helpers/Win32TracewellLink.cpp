#include "server/feed/helpers/Win32TracewellLink.h"

std::optional<std::uint32_t> CWin32TracewellLink::FindViewer()
{
    const HANDLE mapping = ::OpenFileMappingA(FILE_MAP_WRITE, FALSE, kMappingName);
    if (mapping == nullptr) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> window;
    const auto* view = static_cast<const std::uint8_t*>(::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kMappingSize));
    if (view != nullptr) {
        window = static_cast<std::uint32_t>(view[0]) | static_cast<std::uint32_t>(view[1]) << 8 |
                 static_cast<std::uint32_t>(view[2]) << 16 | static_cast<std::uint32_t>(view[3]) << 24;
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(mapping);
    return window;
}

bool CWin32TracewellLink::IsWindow(std::uint32_t window)
{
    return ::IsWindow(ToHwnd(window)) != FALSE;
}

bool CWin32TracewellLink::SendCopyData(std::uint32_t window, const std::uint8_t* block, std::size_t size)
{
    const HWND viewer = ToHwnd(window);
    COPYDATASTRUCT data{};
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(size);
    data.lpData = const_cast<std::uint8_t*>(block);
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(viewer, WM_COPYDATA, reinterpret_cast<WPARAM>(viewer),
                                 reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, m_timeoutMs, &result) != 0;
}

HWND CWin32TracewellLink::ToHwnd(std::uint32_t window)
{
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(window)));
}
