#include "server/app/commands/CompositeDependents.h"

#include "server/symbols/formulas/FormulaEngine.h"

std::string CCompositeDependents::Warning(const CFormulaEngine& engine, const std::string& symbol)
{
    std::vector<std::string> composites;
    engine.GetDependentSymbols(symbol, &composites);
    return composites.empty() ? std::string() : Text(symbol, composites);
}

std::string CCompositeDependents::Text(const std::string& symbol, const std::vector<std::string>& composites)
{
    std::string text = "The symbol " + symbol + " is used by following custom/calculated symbols:\r\n";
    for (const std::string& name : composites) {
        text += name + "\r\n";
    }
    return text + "Please correct them to use updated symbol!";
}
