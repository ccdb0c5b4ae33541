#include "plugin/packet/ArrayShape.h"

#include <limits>

bool ArrayShapeCheck::PacketBytes(const ArrayShape& shape, std::size_t& bytes)
{
    if (!(shape.variantType & VtArray) || (shape.variantType & VtByRef) || shape.dimensions != 1)
        return false;
    if (shape.elements < 0 || shape.elementSize == 0 || shape.elementSize > 64)
        return false;
    // Element counts come from a descriptor another process filled: 2^32 elements of 64
    // bytes still fit 64 bits, but not necessarily this process's size_t.
    const std::uint64_t total = static_cast<std::uint64_t>(shape.elements) * shape.elementSize;
    if (total > std::numeric_limits<std::size_t>::max())
        return false;
    bytes = static_cast<std::size_t>(total);
    return true;
}
