#pragma once

#include <cstdint>

// Which messages hide the splash window while it is up: a key press or a mouse button,
// inside or on the frame of any window. Those are swallowed, so the key or click does not
// reach the window under the splash.
class CSplashRules {
public:
    static constexpr std::uint32_t kTimerId = 1;
    static constexpr std::uint32_t kTimeoutMs = 5000;
    static constexpr unsigned kBitmap = 112;
    static constexpr unsigned kSecondBitmap = 187;

    // True when the message hides the splash (only while a splash window exists).
    static bool HidesSplash(std::uint32_t message, bool splashShown);
};
