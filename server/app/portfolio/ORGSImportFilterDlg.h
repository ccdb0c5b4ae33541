#pragma once

#include "framework/afx/Dialog.h"
#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/tables/SymbolCategory.h"

#include <string>

// "Importing filter" (184): a symbol mask and a category that narrow the portfolio query. It
// starts with "*" and "All"; OK keeps the box open while the mask holds a character no query
// value can carry.
class CORGSImportFilterDlg : public CDialog {
public:
    explicit CORGSImportFilterDlg(CWnd* parent = nullptr);

    int m_category;
    std::string m_mask;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CBrackenfoldArrayTemplate<CSymbolCategory> m_categories;
};
