#pragma once

#include "framework/afx/Dialog.h"

// The modeless note shown while the start-up runs the user's programs. The start-up names
// each program it starts with a WM_COPYDATA carrying the name's characters.
class CWaitAppDlg : public CDialog {
public:
    CWaitAppDlg();

protected:
    BOOL OnInitDialog() override;
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
