#pragma once

#include "server/app/commands/CommandDialogs.h"

class CWnd;

// The composite commands' sheet "Symbol configuration": the formula page and the calculation
// options page over the copy the command hands in.
class CCompositeSymbolSheet : public ICompositeSheet {
public:
    explicit CCompositeSymbolSheet(CWnd* parent = nullptr) : m_parent(parent) {}
    bool Edit(CFormulaSymbol& symbol, const std::vector<std::string>& symbolNames) override;

private:
    CWnd* m_parent;
};
