// The Windows formula tests run against the built ZorvCalc.dll in its own folder.
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/Win32FormulaLibraryLoader.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <memory>

namespace formulatest {

void InstallFormulaLibrary()
{
    CFormulaLibrary::Instance().Configure(std::make_shared<CWin32FormulaLibraryLoader>(),
                                          [] { return std::optional<std::string>(ZORVCALC_FOLDER); });
}

}  // namespace formulatest
