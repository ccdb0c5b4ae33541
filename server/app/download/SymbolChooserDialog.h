#pragma once

#include "server/app/commands/CommandDialogs.h"

class CWnd;

// "Select symbols" as the commands ask for it.
class CSymbolChooserDialog : public ISymbolChooser {
public:
    explicit CSymbolChooserDialog(CWnd* parent) : m_parent(parent) {}
    bool Choose(CQuoriantRTDoc& document, std::vector<std::uint32_t>& positions) override;

private:
    CWnd* m_parent;
};
