#pragma once

#include "framework/afx/Dialog.h"

#include <string>

// The editor of one data-filter library ("Data filter DLL"): its name and path.
class CDllDlg : public CDialog {
public:
    explicit CDllDlg(CWnd* parent = nullptr);

    std::string m_name;
    std::string m_path;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void OnBrowse();
};
