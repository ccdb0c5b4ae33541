#include "framework/afx/DataExchange.h"

#include "framework/afx/DataExchangeText.h"
#include "framework/afx/MessageBox.h"
#include "framework/afx/UserException.h"

#include <commctrl.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::string WindowText(HWND window)
{
    const int length = ::GetWindowTextLengthA(window);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(window, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<size_t>(copied > 0 ? copied : 0));
}

long long TextInteger(CDataExchange* dx, int id, long long min, long long max, long long current,
                      const std::string& refusal)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowTextA(edit, std::to_string(current).c_str());
        return current;
    }
    long long value = 0;
    if (!afx::ParseInteger(WindowText(edit), min, max, value)) {
        dx->Fail(refusal);
    }
    return value;
}

double TextDouble(CDataExchange* dx, int id, double current)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        ::SetWindowTextA(edit, afx::FormatDouble(current).c_str());
        return current;
    }
    double value = 0;
    if (!afx::ParseDouble(WindowText(edit), value)) {
        dx->Fail(afx::NumberMessage());
    }
    return value;
}

bool IsRadioButton(HWND window)
{
    if (::SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
        return true;
    }
    const LONG type = ::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
    m_lastControl = control;
    m_lastIsEdit = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail(const std::string& message)
{
    if (!message.empty()) {
        AfxMessageBox(message, afx::kMbOk | afx::kMbIconWarning);
    }
    if (m_lastControl != nullptr) {
        HWND dialog = m_pDlgWnd->GetSafeHwnd();
        ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_lastControl), TRUE);
        if (m_lastIsEdit) {
            ::SendMessageA(m_lastControl, EM_SETSEL, 0, -1);
        }
    }
    throw CUserException();
}

void DDX_Text(CDataExchange* dx, int id, std::string& value)
{
    HWND edit = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = WindowText(edit);
    } else {
        ::SetWindowTextA(edit, value.c_str());
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    value = static_cast<int>(TextInteger(dx, id, INT_MIN, INT_MAX, value, afx::IntegerMessage()));
}

void DDX_Text(CDataExchange* dx, int id, unsigned int& value)
{
    value = static_cast<unsigned int>(TextInteger(dx, id, 0, UINT_MAX, value, afx::UnsignedRangeMessage(0, UINT_MAX)));
}

void DDX_Text(CDataExchange* dx, int id, long& value)
{
    value = static_cast<long>(TextInteger(dx, id, LONG_MIN, LONG_MAX, value, afx::IntegerMessage()));
}

void DDX_Text(CDataExchange* dx, int id, unsigned long& value)
{
    value = static_cast<unsigned long>(TextInteger(dx, id, 0, static_cast<long long>(ULONG_MAX),
                                                   static_cast<long long>(value), afx::UnsignedRangeMessage(0, ULONG_MAX)));
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    value = TextDouble(dx, id, value);
}

void DDX_Text(CDataExchange* dx, int id, float& value)
{
    const double read = TextDouble(dx, id, value);
    if (dx->m_bSaveAndValidate && (read > 3.4e38 || read < -3.4e38)) {
        dx->Fail(afx::NumberMessage());
    }
    value = static_cast<float>(read);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND button = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(button, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessageA(button, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND first = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = -1;
    }
    int index = 0;
    for (HWND button = first; button != nullptr; button = ::GetWindow(button, GW_HWNDNEXT)) {
        if (button != first && (::GetWindowLongA(button, GWL_STYLE) & WS_GROUP)) {
            break;
        }
        if (!IsRadioButton(button)) {
            continue;
        }
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                value = index;
            }
        } else {
            ::SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND combo = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_CBString(CDataExchange* dx, int id, std::string& value)
{
    HWND combo = dx->PrepareCtrl(id);
    const bool dropList = (::GetWindowLongA(combo, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST;
    if (dx->m_bSaveAndValidate) {
        const LRESULT selected = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
        if (dropList || selected != CB_ERR) {
            value.clear();
            if (selected != CB_ERR) {
                const LRESULT length = ::SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
                std::vector<char> buffer(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
                ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(buffer.data()));
                value = buffer.data();
            }
            // An edited drop-down combo shows text that need not be its selected entry.
            if (!dropList) {
                value = WindowText(combo);
            }
        } else {
            value = WindowText(combo);
        }
        return;
    }
    const LRESULT found = ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(value.c_str()));
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    if (found == CB_ERR && !dropList) {
        ::SetWindowTextA(combo, value.c_str());
    }
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    HWND list = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

namespace {

// The user's time format with the hour always in two digits. Wine draws a one-digit hour in a
// field as wide as two, so the plain format shows "9 :30:00 AM"; "09:30:00 AM" reads as meant.
std::string TwoDigitHourTimeFormat()
{
    char buffer[80] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, buffer, sizeof buffer) == 0) {
        return "hh:mm:ss tt";
    }
    const std::string format = buffer;
    std::string result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        result += c;
        const bool hour = c == 'h' || c == 'H';
        const bool single = (i == 0 || format[i - 1] != c) && (i + 1 == format.size() || format[i + 1] != c);
        if (hour && single) {
            result += c;
        }
    }
    return result;
}

}  // namespace

void DDX_DateTimeCtrl(CDataExchange* dx, int id, COleDateTime& value)
{
    HWND picker = dx->PrepareCtrl(id);
    if (!dx->m_bSaveAndValidate && (::GetWindowLongA(picker, GWL_STYLE) & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) {
        const std::string format = TwoDigitHourTimeFormat();
        ::SendMessageA(picker, DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(format.c_str()));
    }
    SYSTEMTIME time = {};
    if (dx->m_bSaveAndValidate) {
        if (::SendMessageA(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) == GDT_VALID) {
            value = COleDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
        } else {
            value = COleDateTime();
            value.SetStatus(COleDateTime::null);
        }
        return;
    }
    if (value.GetStatus() != COleDateTime::valid || !value.IsValid()) {
        ::SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0);
        return;
    }
    time.wYear = static_cast<WORD>(value.GetYear());
    time.wMonth = static_cast<WORD>(value.GetMonth());
    time.wDay = static_cast<WORD>(value.GetDay());
    time.wDayOfWeek = static_cast<WORD>(value.GetDayOfWeek() - 1);
    time.wHour = static_cast<WORD>(value.GetHour());
    time.wMinute = static_cast<WORD>(value.GetMinute());
    time.wSecond = static_cast<WORD>(value.GetSecond());
    ::SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.GetSafeHwnd() == nullptr) {
        control.SubclassWindow(dx->PrepareCtrl(id));
    }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max)
{
    if (dx->m_bSaveAndValidate && (value < min || value > max)) {
        dx->Fail(afx::IntegerRangeMessage(min, max));
    }
}

void DDV_MinMaxUInt(CDataExchange* dx, unsigned int value, unsigned int min, unsigned int max)
{
    if (dx->m_bSaveAndValidate && (value < min || value > max)) {
        dx->Fail(afx::UnsignedRangeMessage(min, max));
    }
}

void DDV_MinMaxLong(CDataExchange* dx, long value, long min, long max)
{
    if (dx->m_bSaveAndValidate && (value < min || value > max)) {
        dx->Fail(afx::IntegerRangeMessage(min, max));
    }
}

void DDV_MinMaxDWord(CDataExchange* dx, unsigned long value, unsigned long min, unsigned long max)
{
    if (dx->m_bSaveAndValidate && (value < min || value > max)) {
        dx->Fail(afx::UnsignedRangeMessage(min, max));
    }
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max)
{
    if (dx->m_bSaveAndValidate && (value < min || value > max)) {
        dx->Fail(afx::NumberRangeMessage(min, max));
    }
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int count)
{
    if (!dx->m_bSaveAndValidate) {
        // The edit itself stops typing beyond the limit.
        if (dx->GetLastControl() != nullptr && count > 0) {
            ::SendMessageA(dx->GetLastControl(), EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        }
        return;
    }
    if (count >= 0 && value.size() > static_cast<size_t>(count)) {
        dx->Fail(afx::MaxCharsMessage(static_cast<size_t>(count)));
    }
}
