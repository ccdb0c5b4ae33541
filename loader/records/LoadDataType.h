#pragma once

#include <cstdint>

// The texts that name one data type (a single type bit of an order) in status lines, file
// names and the grid. Every function gives an empty text for anything but a single known bit.
class CLoadDataType {
public:
    // "Tick", "1 Minute", "5 Minutes", "1 Day".
    static const char* KindName(std::uint32_t typeBit);
    // " TICK", " 1 MIN", " 5 MIN", " DAY".
    static const char* FileSuffix(std::uint32_t typeBit);
    // "Ticks ", "1 Minute bars ", "5 Minutes bars ", "Daily bars ".
    static const char* ExportNoun(std::uint32_t typeBit);
    // "0", "1", "5", "D": the PER column of the header layout.
    static const char* Period(std::uint32_t typeBit);
};
