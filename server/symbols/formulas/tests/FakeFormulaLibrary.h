#pragma once

#include "neighbours/zorvcalc/CalcLibrary.h"
#include "server/symbols/formulas/FormulaLibraryLoader.h"

#include <set>
#include <string>

// A formula library in the test process: the real language core behind the four entry
// points, with counts of loads and unloads and entry points that can be made to go missing.
// The most recently loaded fake answers the entry points.
class CFakeFormulaLibrary : public IFormulaLibraryLoader {
public:
    ~CFakeFormulaLibrary() override;

    bool Load(const std::string& path) override;
    EntryPoint GetEntryPoint(const char* name) const override;
    void Unload() override;

    int loads = 0;
    int unloads = 0;
    std::string lastPath;
    std::set<std::string> missing;
    CCalcLibrary calc;

private:
    bool m_loaded = false;
};
