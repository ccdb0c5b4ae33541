#pragma once

#include <cstdint>

// A stored option shown as a radio group of `count` buttons: a value outside the group checks
// no button (-1), and an unchecked group leaves the stored value as it was.
inline int RadioIndex(std::uint32_t stored, int count)
{
    return stored < static_cast<std::uint32_t>(count) ? static_cast<int>(stored) : -1;
}

inline void TakeRadio(int index, std::uint32_t& stored)
{
    if (index >= 0) {
        stored = static_cast<std::uint32_t>(index);
    }
}
