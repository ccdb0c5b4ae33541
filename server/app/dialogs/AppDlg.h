#pragma once

#include "framework/afx/Dialog.h"

#include <string>

// The editor of one program started with the server ("External application"). The caller
// fills the values (pause 1000 for a new program) and sets the edit mode for an existing one,
// whose name then cannot change; after OK it reads them back.
class CAppDlg : public CDialog {
public:
    explicit CAppDlg(CWnd* parent = nullptr);

    int m_allowMultiplyInstances = 0;
    std::string m_name;
    std::string m_path;
    int m_waitForStart = 0;
    unsigned int m_pause = 0;  // milliseconds
    int m_editMode = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnButtonClicked(UINT id) override;

private:
    void EnableControls();
    void OnBrowse();
};
