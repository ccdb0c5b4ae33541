#pragma once

#include <cstdint>

namespace controls {

// The mode word of a status-bar pane: the low 20 bits are a DrawText format (for a bitmap only
// its alignment bits count), the next four the kind, then animation and drawing flags.
class PaneMode {
public:
    enum Kind { kNothing, kText, kBitmap, kProgress };

    static constexpr uint32_t kFormatMask = 0x000FFFFF;
    static constexpr uint32_t kKindMask = 0x00F00000;
    static constexpr uint32_t kText1 = 0x00100000;
    static constexpr uint32_t kText2 = 0x00200000;
    static constexpr uint32_t kBitmapKind = 0x00400000;
    static constexpr uint32_t kProgressKind = 0x00800000;
    static constexpr uint32_t kScrollSideways = 0x01000000;
    static constexpr uint32_t kScrollUp = 0x02000000;
    static constexpr uint32_t kAnimationMask = 0x0F000000;
    static constexpr uint32_t kRepeat = 0x10000000;
    static constexpr uint32_t kStretch = 0x20000000;
    static constexpr uint32_t kSmooth = 0x40000000;
    static constexpr uint32_t kDefault = kText1;

    // DrawText's alignment bits, which a bitmap pane reads as its placement.
    static constexpr uint32_t kCentre = 0x1;
    static constexpr uint32_t kRight = 0x2;
    static constexpr uint32_t kVCentre = 0x4;
    static constexpr uint32_t kBottom = 0x8;

    explicit PaneMode(uint32_t word) : m_word(word) {}

    uint32_t Word() const { return m_word; }
    Kind GetKind() const;
    // The DrawText format of a text pane; a sideways-running text is laid out from the left.
    uint32_t TextFormat() const;
    uint32_t Alignment() const { return m_word & (kCentre | kRight | kVCentre | kBottom); }
    bool ScrollsSideways() const { return (m_word & kScrollSideways) != 0; }
    bool ScrollsUp() const { return (m_word & kScrollUp) != 0; }
    bool Repeats() const { return (m_word & kRepeat) != 0; }
    bool Stretches() const { return (m_word & kStretch) != 0; }
    bool SmoothProgress() const { return (m_word & kSmooth) != 0; }
    bool IsAnimated() const { return (m_word & kAnimationMask) != 0; }
    bool HasProgressControl() const { return (m_word & kProgressKind) != 0; }

private:
    uint32_t m_word;
};

}  // namespace controls
