#include "server/COMMON FILES/INTERFACE/RUV/history/HistorySymbol.h"

#include "server/COMMON FILES/INTERFACE/RUV/history/HistoryProtocol.h"

#include <cstdio>
#include <cstring>

std::string CHistorySymbol::FieldText(const std::uint8_t* field, std::size_t width)
{
    const auto* begin = reinterpret_cast<const char*>(field);
    const void* nul = std::memchr(begin, 0, width);
    const std::size_t length = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : width;
    return std::string(begin, length);
}

std::string CHistorySymbol::CorrectSymbol(const std::uint8_t* field, std::size_t width)
{
    std::size_t start = 1;
    while (start < width && field[start] < 32) {
        ++start;
    }
    const std::string symbol = start < width ? FieldText(field + start, width - start) : std::string();
    return symbol.empty() ? std::string(ruv_history::kUnknownSymbol) : symbol;
}

std::string CHistorySymbol::Read(const std::uint8_t* field, std::size_t width)
{
    return NeedsCorrection(field) ? CorrectSymbol(field, width) : FieldText(field, width);
}

std::string CHistorySymbol::Dump(const std::uint8_t* field, std::size_t width)
{
    std::string dump;
    for (std::size_t i = 0; i < width; ++i) {
        const unsigned value = field[i];
        char text[16];
        std::snprintf(text, sizeof text, "(0X%X),", value);
        dump += value == 0 ? ' ' : static_cast<char>(value);
        dump += text;
    }
    return dump;
}
