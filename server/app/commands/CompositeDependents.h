#pragma once

#include <string>
#include <vector>

class CFormulaEngine;

// The warning shown when a symbol that composite symbols use is renamed or deleted: the
// composites still name the old symbol and the user must correct them.
class CCompositeDependents {
public:
    // Empty when no composite uses the symbol.
    static std::string Warning(const CFormulaEngine& engine, const std::string& symbol);
    // The warning's text for a list of composite names.
    static std::string Text(const std::string& symbol, const std::vector<std::string>& composites);
};
