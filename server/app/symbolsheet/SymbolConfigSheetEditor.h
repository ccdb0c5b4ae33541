#pragma once

#include "server/app/commands/CommandDialogs.h"
#include "server/symbols/config/DataDll.h"

#include <vector>

class CWnd;

// The symbol commands' sheet: "Symbol configuration" with its three pages over the copy the
// command hands in.
class CSymbolConfigSheetEditor : public ISymbolSheet {
public:
    CSymbolConfigSheetEditor(CWnd* parent, std::vector<CDataDll> filterLibraries)
        : m_parent(parent), m_filterLibraries(std::move(filterLibraries))
    {
    }
    bool Edit(CSymbolConfig& symbol) override;

private:
    CWnd* m_parent;
    std::vector<CDataDll> m_filterLibraries;
};
