// The symbol query against the platform's data-access server, and the ANSI form of a
// symbol name: the platform side of the direct-output object's symbol directory.
#pragma once

#include "plugin/symbols/ISymbolDirectory.h"

class CSymbolQuery final : public ISymbolDirectory {
public:
    bool QuerySymbolInfo(const std::u16string& symbol, SymbolState& state) override;
    bool ToAnsiName(const std::u16string& symbol, std::string& ansi) override;
};
