#pragma once

#include "server/symbols/formulas/FormulaLibraryLoader.h"

#include <windows.h>

// Loads the formula library with LoadLibraryEx by its full path; the library's own folder,
// not the current one, is searched for what it depends on.
class CWin32FormulaLibraryLoader : public IFormulaLibraryLoader {
public:
    CWin32FormulaLibraryLoader() = default;
    ~CWin32FormulaLibraryLoader() override;

    CWin32FormulaLibraryLoader(const CWin32FormulaLibraryLoader&) = delete;
    CWin32FormulaLibraryLoader& operator=(const CWin32FormulaLibraryLoader&) = delete;

    bool Load(const std::string& path) override;
    EntryPoint GetEntryPoint(const char* name) const override;
    void Unload() override;

private:
    HMODULE m_module = nullptr;
};
