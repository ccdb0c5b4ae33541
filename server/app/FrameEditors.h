#pragma once

#include "server/app/commands/CommandDialogs.h"

#include <optional>
#include <string>
#include <vector>

class CWnd;

// "Find and replace symbol" and the warning box after it, as the command asks for them.
class CFindReplaceDialogs : public IFindReplaceDialog, public IWarningDialog {
public:
    explicit CFindReplaceDialogs(CWnd* parent) : m_parent(parent) {}
    bool Ask(SFindReplaceValues& values) override;
    void Show(const std::string& text) override;

private:
    CWnd* m_parent;
};

// The file-open dialog of the imports.
class CImportFileDialog : public IFileOpenDialog {
public:
    explicit CImportFileDialog(CWnd* parent) : m_parent(parent) {}
    std::optional<std::string> Choose(const std::string& filter, const std::string& title) override;

private:
    CWnd* m_parent;
};
