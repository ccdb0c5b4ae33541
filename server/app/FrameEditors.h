#pragma once

#include "server/app/commands/CommandDialogs.h"

#include <optional>
#include <string>
#include <vector>

class CWnd;

// The sheets and dialogs of commands whose windows come with a later version. Each tells the
// user so and answers Cancel, so a command that reaches one (a key in a view) changes nothing
// and says why. Replacing one by the real sheet enables its commands.
class CUnavailableEditors : public ISymbolSheet, public ICompositeSheet, public ITemplateDialog {
public:
    static constexpr const char* kMessage = "This command is not available in this version of Quoriant RT.";

    bool Edit(CSymbolConfig& symbol) override;
    bool Edit(CFormulaSymbol& symbol, const std::vector<std::string>& symbolNames) override;
    bool Edit(CCollectionTemplate& collectionTemplate) override;
};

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
