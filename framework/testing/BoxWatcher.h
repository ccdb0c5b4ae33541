#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "framework/testing/WaitUntil.h"

namespace gui_driver {

// Answers the message boxes of one process in the background, by a table of rules, and
// records every box it saw, so a test can drive a whole flow and then check what the user was
// told. A box that no rule matches is recorded and left open for the test to answer.
class CBoxWatcher {
public:
    struct SeenBox {
        std::string caption;
        std::string text;
        int answer;  // the button clicked; 0 when no rule matched
        HWND window;
        bool closed;  // the box has gone; its program has gone on past it
    };

    explicit CBoxWatcher(DWORD pid);
    ~CBoxWatcher();
    CBoxWatcher(const CBoxWatcher&) = delete;
    CBoxWatcher& operator=(const CBoxWatcher&) = delete;

    // A box whose text contains `textPart` (empty: any box) is answered with `buttonId`. Rules
    // are tried in the order they were added.
    void Answer(const std::string& textPart, int buttonId);
    void Start();
    void Stop();

    // The boxes in the order they appeared (the first thousand).
    std::vector<SeenBox> GetSeen() const;
    bool HasSeen(const std::string& textPart) const;
    bool HasSeenClosed(const std::string& textPart) const;
    // Waits until a box whose text contains `textPart` has been seen.
    bool WaitForBox(const std::string& textPart, DWORD timeoutMs = kDefaultTimeoutMs) const;
    // Waits until a box whose text contains `textPart` has been seen and has closed. A box is
    // seen as soon as its answer is posted, while the code that showed it still waits inside
    // it; what that code does after the box (writing a dialog's values back to its controls)
    // would overwrite what a test types meanwhile. Once the box has gone, the program's thread
    // handles the test's next sent message only after it has left the code that showed the box.
    bool WaitForBoxClosed(const std::string& textPart, DWORD timeoutMs = kDefaultTimeoutMs) const;

private:
    struct Rule {
        std::string textPart;
        int buttonId;
    };

    void Watch();
    void Look();
    void Handle(HWND box);
    int FindAnswer(const std::string& text) const;

    const DWORD m_pid;
    mutable std::mutex m_mutex;
    std::vector<Rule> m_rules;
    std::vector<SeenBox> m_seen;
    std::set<HWND> m_handled;  // boxes still open that were already recorded
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace gui_driver
