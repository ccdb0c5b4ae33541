#pragma once

#include "framework/afx/OleDateTime.h"
#include "framework/afx/Wnd.h"

#include <string>

// One transfer between a dialog's controls and its members: towards the controls
// (m_bSaveAndValidate FALSE) or back with validation (TRUE). A refused value shows its message
// through AfxMessageBox, puts the focus on its control and throws CUserException, which
// UpdateData turns into FALSE, so the rest of the exchange does not run.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;

    // The control `id` of the dialog, remembered as the one a failure puts the focus on.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Shows `message` (when not empty), focuses the last prepared control and throws.
    [[noreturn]] void Fail(const std::string& message = std::string());
    HWND GetLastControl() const { return m_lastControl; }

private:
    HWND m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

// Edit controls: text, whole numbers (refused when not a number or out of the type's range)
// and decimal numbers.
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, unsigned int& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, unsigned long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
// Check box: 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// Radio group that starts at `id` (the button with WS_GROUP) and runs to the next WS_GROUP:
// the index of the checked button, -1 when none is.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Combo box: the selected index (-1 none), or the text (a drop-down list selects the entry with
// that exact text; a drop-down combo takes any text).
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
// List box: the selected index (-1 none).
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Date-time picker; a picker showing "none" gives a null date.
void DDX_DateTimeCtrl(CDataExchange* dx, int id, COleDateTime& value);
// Binds `control` to the dialog's control `id` (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Checks after the DDX_Text of the same value; only when saving.
void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max);
void DDV_MinMaxUInt(CDataExchange* dx, unsigned int value, unsigned int min, unsigned int max);
void DDV_MinMaxLong(CDataExchange* dx, long value, long min, long max);
void DDV_MinMaxDWord(CDataExchange* dx, unsigned long value, unsigned long min, unsigned long max);
void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max);
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count);
