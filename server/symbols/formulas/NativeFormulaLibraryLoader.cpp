// The portable build has no formula library to load: every binding reports it missing.
// Tests install a loader of their own (CFormulaLibrary::Configure).
#include "server/symbols/formulas/FormulaLibraryLoader.h"

namespace {

class CNativeFormulaLibraryLoader : public IFormulaLibraryLoader {
public:
    bool Load(const std::string&) override { return false; }
    EntryPoint GetEntryPoint(const char*) const override { return nullptr; }
    void Unload() override {}
};

}  // namespace

std::unique_ptr<IFormulaLibraryLoader> CreateFormulaLibraryLoader()
{
    return std::make_unique<CNativeFormulaLibraryLoader>();
}
