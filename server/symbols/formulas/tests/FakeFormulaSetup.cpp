// The portable formula tests run against a fake library installed at an absolute folder.
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/tests/FakeFormulaLibrary.h"
#include "server/symbols/formulas/tests/CompositeBench.h"

#include <memory>

namespace formulatest {

void InstallFormulaLibrary()
{
    CFormulaLibrary::Instance().Configure(std::make_shared<CFakeFormulaLibrary>(),
                                          [] { return std::optional<std::string>("C:\\Zorv"); });
}

}  // namespace formulatest
