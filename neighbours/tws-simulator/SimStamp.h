#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

// What a stamped trade of the simulator carries for delay and loss benchmarks: its send time in
// its size, and a count of its subscription's steps in its price.
//
// The time is microseconds of the steady clock, which every process of the machine shares, cut
// to 31 bits because a TWS size is a signed 32-bit number; it wraps after 35 minutes, so a delay
// is taken modulo 2^31. The price is 1,000.00 plus the step count modulo 10,000 in cents, above
// every price the walk starts from, so a receiver tells stamped trades from others and sees a
// step that never came as a jump of the count.
class CSimStamp {
public:
    static constexpr std::uint32_t kMask = 0x7FFFFFFF;
    static constexpr int kSequenceModulus = 10000;

    static std::uint32_t NowMicroseconds()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) & kMask;
    }
    // From a stamp to a later reading of the clock.
    static std::uint32_t Delay(std::uint32_t stamp, std::uint32_t now) { return (now - stamp) & kMask; }

    static constexpr long long kBaseCents = 100000;

    static double SequencePrice(long long step)
    {
        return static_cast<double>(kBaseCents + step % kSequenceModulus) / 100.0;
    }
    // The step count (modulo kSequenceModulus) of a price; -1 when the price is not one of them.
    static int SequenceOf(double price)
    {
        const long long cents = std::llround(price * 100.0) - kBaseCents;
        return cents >= 0 && cents < kSequenceModulus ? static_cast<int>(cents) : -1;
    }
    // How many steps lie from `previous` to `next`, modulo kSequenceModulus (1 when none was missed).
    static int StepsBetween(int previous, int next)
    {
        return ((next - previous) % kSequenceModulus + kSequenceModulus) % kSequenceModulus;
    }
};
