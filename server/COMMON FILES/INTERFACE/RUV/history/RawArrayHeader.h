#pragma once

#include "framework/afx/Archive.h"

#include <cstddef>
#include <cstdint>

// The 20 bytes an element array takes inside a pending request's raw form: object header,
// element reference, size, allocated size, growth step. The reference would be an address of
// this process, so it is written as 0, and a reader takes nothing from the five words: the
// elements themselves are not part of the raw form.
namespace raw_array_header {

inline constexpr std::size_t kSize = 20;

inline void Write(CArchive& ar, std::size_t count, std::uint32_t growBy)
{
    const std::uint32_t noReference = 0;
    const auto size = static_cast<std::uint32_t>(count);
    ar << noReference << noReference << size << size << growBy;
}

inline void Skip(CArchive& ar)
{
    std::uint8_t ignored[kSize];
    ar.Read(ignored, sizeof ignored);
}

}  // namespace raw_array_header
