#pragma once

#include <cstdint>

// What the loader answers to each order message (WM_COPYDATA code 2), as the result of
// SendMessage. A loader built before orders were answered returns 0 to every message, so 0 (and
// any value it might return by chance, such as 1) cannot mean "refused": the answers are
// distinct values that no default handling returns, and a value the server does not know counts
// as "taken, without a word" - an older loader may still drop an order unseen, as it always did.
namespace OrderAnswer {

// "FNK" in the upper three bytes, the answer in the lowest; positive as a 32-bit value, so a
// 32-bit and a 64-bit program read it alike.
inline constexpr std::uint32_t kTag = 0x464E4B00;
inline constexpr std::uint32_t kTaken = kTag | 1;
// The loader already holds as many requests as it takes at once (COrderCap).
inline constexpr std::uint32_t kRefusedFull = kTag | 2;
// The order's bytes do not form an order the loader can serve (SIBLoad::FromBytes).
inline constexpr std::uint32_t kRefusedUnreadable = kTag | 3;
// The symbol's name leaves no room for the text file's name (CTextExporter::MaxSymbolLength).
inline constexpr std::uint32_t kRefusedLongName = kTag | 4;

// Whether the answer is one of ours; a result of SendMessage is read in its low 32 bits.
constexpr bool IsKnown(std::uint64_t result)
{
    const auto low = static_cast<std::uint32_t>(result);
    return low == kTaken || low == kRefusedFull || low == kRefusedUnreadable || low == kRefusedLongName;
}

constexpr bool IsRefusal(std::uint64_t result)
{
    return IsKnown(result) && static_cast<std::uint32_t>(result) != kTaken;
}

}  // namespace OrderAnswer
