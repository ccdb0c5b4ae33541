#pragma once

#include <cstdint>
#include <string>

// The panes of the main frame's two status bars: their widths from the width of their
// indicator text, and the texts and colours they show. Colours are Windows RGB values
// (0x00BBGGRR).
class CStatusPanes {
public:
    struct SLook {
        std::string text;
        std::uint32_t textColor;
        std::uint32_t backColor;
    };

    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    static constexpr std::uint32_t kRed = 0x0000FF;
    static constexpr std::uint32_t kGreen = 0x008000;
    static constexpr std::uint32_t kNavy = 0x800000;

    // First bar: pane 1 "Processed: ", pane 2 the feed's state, pane 6 the version; second bar:
    // pane 1 the symbol count.
    static int ProcessedWidth(int indicatorWidth) { return static_cast<int>(indicatorWidth * 2.3); }
    static int FeedStateWidth(int indicatorWidth) { return static_cast<int>(indicatorWidth * 2.7) + 2; }
    static int VersionWidth(int indicatorWidth) { return static_cast<int>(indicatorWidth * 1.7); }
    static int SymbolsWidth(int indicatorWidth) { return static_cast<int>(indicatorWidth * 1.7); }

    static std::string ProcessedText(std::uint64_t count) { return "Processed: " + std::to_string(count); }
    static std::string SymbolsText(int count) { return "Symbols: " + std::to_string(count); }
    // The symbol pane before the first count.
    static std::string InitialSymbolsText() { return "Symbols:"; }
    // "Data feed closed" white on red, "Data feed opened" white on green.
    static SLook FeedState(bool opened);
    // "      IB   " in navy on white.
    static SLook Version();
};
