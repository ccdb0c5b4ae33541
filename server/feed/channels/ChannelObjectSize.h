#pragma once

#include <cstddef>

// The fixed size by which a single-buffer channel judges whether one more record of a type
// fits (the record object's size in the shipped build). Record types that travel through a
// single-buffer channel declare it as kChannelObjectSize.
template <class T>
struct ChannelObjectSize {
    static constexpr std::size_t value = T::kChannelObjectSize;
};
