// The formula block of a symbol-set file: no bytes may crash, hang or allocate by a count
// they have not backed; the formulas inside are compiled by the formula library's core.
#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"
#include "server/symbols/formulas/FormulaEngine.h"
#include "server/symbols/formulas/FormulaLibrary.h"
#include "server/symbols/formulas/tests/FakeFormulaLibrary.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// One engine for the whole run, emptied after each input: a new engine reserves room for
// 1,000 quote records, and making and freeing that took about a quarter of each run.
CFormulaEngine& Engine()
{
    static CFormulaEngine* engine = [] {
        afx::SetMessageBoxHandler([](const std::string&, unsigned) { return static_cast<int>(afx::kIdOk); });
        CFormulaLibrary::Instance().Configure(std::make_shared<CFakeFormulaLibrary>(),
                                              [] { return std::optional<std::string>("C:\\Zorv"); });
        return new CFormulaEngine();
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFormulaEngine& engine = Engine();
    try {
        CArchive ar(data, size);
        engine.Serialize(ar);
    } catch (const CArchiveException&) {
    }
    CArchive out;
    engine.Serialize(out);
    engine.RemoveAllSymbols();
    return 0;
}
