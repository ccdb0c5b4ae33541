#pragma once

#include "framework/afx/Dialog.h"

#include <string>

// The loader's About box: its icon, the maker's notice and the program's build number.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    // "Build " + the product version of the program file as four numbers; empty when the file
    // has no version information.
    static std::string BuildText(const std::string& programPath);

protected:
    BOOL OnInitDialog() override;
};
