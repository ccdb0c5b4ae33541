#pragma once

#include "framework/afx/Dialog.h"
#include "server/app/dialogs/FindReplaceValues.h"

// The question of the find-and-replace command: which substrings to look for in the TS/MS and
// vendor symbols and what to put in their place. The main frame reads the values after OK.
class CFindReplaceSymbolDlg : public CDialog {
public:
    explicit CFindReplaceSymbolDlg(CWnd* parent = nullptr);

    SFindReplaceValues m_values;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;
};
