#pragma once

#include <cstddef>
#include <string>

// The feed thread's reports to the main window, sent as WM_COPYDATA. A status text travels by
// value: the characters themselves, without terminator, as the data block; the receiver takes
// it only through Read, which checks the size. The other reports carry no data.
class CFeedStatusText {
public:
    enum Code : unsigned {
        connected = 6,
        statusText = 7,      // second status bar
        disconnected = 11,
        mainStatusText = 12, // first status bar
    };

    // Longer texts are cut to this length by the sender and refused by the receiver.
    static constexpr std::size_t kMaxLength = 1024;

    // The bytes to send for a text (cut to kMaxLength).
    static std::size_t SendLength(const std::string& text);
    // The text of a received data block; false when the block cannot be one (too long, or no
    // data behind a non-zero size). A NUL ends the text.
    static bool Read(const void* data, std::size_t size, std::string& text);
};
