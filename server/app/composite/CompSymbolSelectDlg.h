#pragma once

#include "framework/afx/Dialog.h"

#include <string>
#include <vector>

// "Select symbol to insert": a tree of the loaded symbols, each with its fields unless only
// symbols may be chosen. OK or a double click on a node that may be chosen ends it with the
// text to insert in m_result.
class CCompSymbolSelectDlg : public CDialog {
public:
    explicit CCompSymbolSelectDlg(CWnd* parent = nullptr);

    std::string m_result;
    BOOL m_symbolsOnly = FALSE;
    const std::vector<std::string>* m_pSymbolNames = nullptr;

    // "Insert symbol" of a formula edit: runs the chooser over `names`; what is chosen
    // replaces the edit's selection, the caret goes right after it and the owner's members
    // take the new text. True when something was inserted.
    static bool InsertIntoEdit(CDialog& owner, int editId, const std::vector<std::string>& names, BOOL symbolsOnly);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ChooseSelected();
};
