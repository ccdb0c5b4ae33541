// What SendData may read of the array a client passed: the checks on its VARIANT and
// SAFEARRAY descriptors, kept apart from the COM calls so they are tested natively.
#pragma once

#include <cstddef>
#include <cstdint>

struct ArrayShape {
    std::uint16_t variantType = 0;  // the VARIANT's vt
    std::uint32_t dimensions = 0;   // SafeArrayGetDim
    std::int64_t elements = 0;      // the one dimension's element count
    std::uint32_t elementSize = 0;  // SafeArrayGetElemsize
};

namespace ArrayShapeCheck {

constexpr std::uint16_t VtArray = 0x2000;
constexpr std::uint16_t VtByRef = 0x4000;

// The number of bytes the array's data holds, or false for anything but a one-dimensional
// array held by value, or a size that does not fit this process's address range.
bool PacketBytes(const ArrayShape& shape, std::size_t& bytes);

}  // namespace ArrayShapeCheck
