#pragma once

#include "server/feed/feedthread/TwsDialogDesktop.h"

#include <atomic>

// Presses Enter in TWS's login or confirmation window while the feed thread's own connection
// attempt is not settled, so an unattended TWS lets the server in. It runs on a thread of its
// own and shares nothing with the feed thread but this State, which both hold (the feed
// thread may end first).
class CTwsDialogConfirmer {
public:
    struct State {
        std::atomic<bool> connected{false};
        std::atomic<bool> connectionFailed{false};
        std::atomic<bool> running{false};
        std::atomic<bool> stop{false};
        // The option "autoLogMess": seconds / 2 between presses.
        std::atomic<unsigned> autoLogMess{0};
    };

    static constexpr unsigned kStartDelayMs = 2000;
    static constexpr unsigned kFocusDelayMs = 100;
    static constexpr unsigned kPaceUnitMs = 2000;
    static constexpr unsigned kDefaultPaceMs = 3000;
    static constexpr unsigned kMaxPace = 1800;
    // Between looks for the window while it is not there.
    static constexpr unsigned kSearchIntervalMs = 100;

    static void Run(State& state, ITwsDialogDesktop& desktop);

private:
    // Exactly one of connected and failed: the attempt has an outcome.
    static bool IsSettled(const State& state);
    static ITwsDialogDesktop::Window FindTws(ITwsDialogDesktop& desktop);
};
