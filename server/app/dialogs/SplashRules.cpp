#include "server/app/dialogs/SplashRules.h"

namespace {

// The Win32 message numbers (WM_KEYDOWN, WM_SYSKEYDOWN, WM_LBUTTONDOWN, WM_RBUTTONDOWN,
// WM_MBUTTONDOWN, WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN).
constexpr std::uint32_t kHidingMessages[] = {0x0100, 0x0104, 0x0201, 0x0204, 0x0207, 0x00A1, 0x00A4, 0x00A7};

}  // namespace

bool CSplashRules::HidesSplash(std::uint32_t message, bool splashShown)
{
    if (!splashShown) {
        return false;
    }
    for (const std::uint32_t hiding : kHidingMessages) {
        if (message == hiding) {
            return true;
        }
    }
    return false;
}
