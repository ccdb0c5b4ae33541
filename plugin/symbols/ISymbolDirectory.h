// The platform's knowledge of symbols, as the direct-output object needs it: the symbol
// query of the platform's data-access server and the ANSI form of a name.
#pragma once

#include "plugin/symbols/SymbolState.h"

#include <string>

class ISymbolDirectory {
public:
    virtual ~ISymbolDirectory() = default;
    // Fills the exchange code and category of a symbol the platform knows; false otherwise.
    virtual bool QuerySymbolInfo(const std::u16string& symbol, SymbolState& state) = 0;
    // The name in the system's ANSI code page; false when it has no exact form there.
    virtual bool ToAnsiName(const std::u16string& symbol, std::string& ansi) = 0;
};
