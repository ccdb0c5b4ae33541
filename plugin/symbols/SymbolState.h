// What the plug-in keeps per open symbol name.
#pragma once

#include <cstdint>

struct SymbolState {
    // Bit 0: blocked (opened for exclusive use); bits 1-31: open count.
    std::uint32_t useWord = 0;
    std::int16_t exchangeCode = 0;  // index in the exchange table
    std::uint8_t category = 0;      // the platform's symbol category

    static constexpr std::uint32_t MaxOpenCount = 0x7FFFFFFF;

    bool Blocked() const { return useWord & 1; }
    std::uint32_t OpenCount() const { return useWord >> 1; }
    void SetUse(std::uint32_t openCount, bool blocked) { useWord = openCount << 1 | (blocked ? 1 : 0); }
};
