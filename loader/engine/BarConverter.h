#pragma once

#include "framework/afx/OleDateTime.h"
#include "loader/records/SIBBar.h"

#include <cstdint>
#include <deque>
#include <string>

class SIBLoad;

// Turns the broker's bars into the loader's: their time, the order's price factors, and the
// ticks made from a bar when the order asks for ticks.
class CBarConverter {
public:
    // The seconds since 1970 of an intraday bar: nothing but digits, within 32 bits.
    static bool ParseIntradayTime(const std::string& text, std::uint32_t& seconds);
    // The day of a daily bar ("yyyymmdd", more characters may follow) at 12:00:00.
    static bool ParseDailyDate(const std::string& text, COleDateTime& date);
    // Seconds since 1970 of a date; false when it lies outside what a bar time holds.
    static bool ToBarTime(const COleDateTime& date, std::uint32_t& seconds);

    // A volume of -1 (none reported) counts as 0; so does any other negative one.
    static std::int32_t CleanVolume(int volume) { return volume < 0 ? 0 : volume; }
    // Multiply, divide and invert, as the order says; a division by zero gives prices of 0.
    static void ApplyPriceFactors(const SIBLoad& order, SIBBar& bar);

    // Prices the exports can hold: finite and of a magnitude below kMaxPrice.
    static constexpr double kMaxPrice = 1e15;
    static bool PricesFit(const SIBBar& bar);

    // Appends up to four ticks (open, high, low, close) made from the bar. tickVol: 0 keeps
    // ticks of zero volume, 1 drops them, 2 raises their volume to 1. Returns how many.
    static int AppendTicks(const SIBBar& bar, std::uint32_t tickVol, std::deque<SIBBar>& out);
    // Replaces the bars by the ticks made from them, in their order.
    static void SplitIntoTicks(std::deque<SIBBar>& bars, std::uint32_t tickVol);
};
