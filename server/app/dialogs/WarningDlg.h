#pragma once

#include "framework/afx/Dialog.h"

#include <string>

// A text the user reads and acknowledges, in a read-only box that scrolls when it is long
// (the symbols find-and-replace could not rename).
class CWarningDlg : public CDialog {
public:
    explicit CWarningDlg(CWnd* parent = nullptr);

    std::string m_text;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
