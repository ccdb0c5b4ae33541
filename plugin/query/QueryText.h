// The symbol-list query the plug-in sends to the platform's data-access server.
#pragma once

#include <string>

namespace QueryText {

constexpr std::size_t BufferCharacters = 256;  // with the terminator

// REQUEST 31,17,190 FROM SYMBOL_LIST WHERE 31="<symbol>", or false when the symbol holds a
// double quote (it would end the string early), a zero, or the text would not fit.
bool SymbolQuery(const std::u16string& symbol, std::u16string& text);

}  // namespace QueryText
