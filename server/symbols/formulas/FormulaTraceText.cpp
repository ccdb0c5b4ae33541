#include "server/symbols/formulas/FormulaTraceText.h"

#include <cinttypes>
#include <cstdio>

std::string FormulaHex(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%" PRIx32, static_cast<std::uint32_t>(value));
    return text;
}

std::string FormulaHex(const void* address)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRIxPTR, reinterpret_cast<std::uintptr_t>(address));
    return text;
}
