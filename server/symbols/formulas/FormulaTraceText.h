#pragma once

#include <cstdint>
#include <string>

// Numbers in the formula trace lines: lower-case hexadecimal without leading zeros (a
// negative number shows its 32-bit pattern), and addresses the same way.
std::string FormulaHex(std::int32_t value);
std::string FormulaHex(const void* address);
// A function's address for the same lines.
template <class Fn>
std::string FormulaFunctionHex(Fn function)
{
    return FormulaHex(reinterpret_cast<const void*>(function));
}
