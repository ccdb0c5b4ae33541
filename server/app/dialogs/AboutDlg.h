#pragma once

#include "framework/afx/Dialog.h"
#include "framework/controls/HyperLink.h"

#include <string>

// The About box: the product's title, its build from the program's version resource, and
// links to support mail, the web site and the forum.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

    // "Build a.b.c.d" from the product version of `modulePath`; empty when it has none.
    static std::string BuildText(const std::string& modulePath);

protected:
    BOOL OnInitDialog() override;

private:
    static std::string ModulePath();

    CHyperLink m_mailLink;
    CHyperLink m_webLink;
    CHyperLink m_forumLink;
};
