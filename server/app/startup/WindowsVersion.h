#pragma once

#include <cstdint>

// The version the system reports (GetVersionEx); the companion program Grommet runs only on
// Windows XP.
struct SWindowsVersion {
    static constexpr std::uint32_t kPlatformNt = 2;  // VER_PLATFORM_WIN32_NT

    std::uint32_t platformId = 0;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;

    // NT 5.1, build 2600 or later.
    bool IsWindowsXp() const { return platformId == kPlatformNt && major == 5 && minor == 1 && build >= 2600; }
};
