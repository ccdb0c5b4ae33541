// The driver's demo program: one dialog with the kinds of controls the real programs have, a
// message box, a setting read from the registry and a result file, so the driver's tests can
// exercise every way they reach a program from outside.
//   gui-driver-demo.exe [RESULT_FILE]    (default demo-result.txt in the working folder)
// OK writes "name|kind|keep" to the result file and exits 0; Cancel exits 3. The answer to the
// Show box is stored as the DWORD "Answer".
#include "framework/testing/tests/DemoIds.h"
#include "framework/testing/tests/DemoSettings.h"

#include <windows.h>

#include <commctrl.h>

#include <fstream>
#include <string>

namespace {

std::string g_resultFile = "demo-result.txt";

std::string ItemText(HWND dialog, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

bool IsKept(HWND dialog)
{
    return ::IsDlgButtonChecked(dialog, IDC_KEEP) == BST_CHECKED;
}

std::string ReadGreeting()
{
    char text[256] = {};
    DWORD size = sizeof text - 1;
    ::RegGetValueA(HKEY_CURRENT_USER, kDemoSettingsKey, "Greeting", RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

void FillRows(HWND list)
{
    const char* columns[] = {"Symbol", "Price"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 90;
        column.pszText = const_cast<char*>(columns[i]);
        ::SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
    const char* rows[][2] = {{"MSFT", "27.50"}, {"IBM", "81.20"}, {"ORCL", "12.05"}};
    for (int row = 0; row < 3; ++row) {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>(rows[row][0]);
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(rows[row][1]);
        ::SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    }
}

void OnInit(HWND dialog)
{
    ::SetDlgItemTextA(dialog, IDC_NAME, ReadGreeting().c_str());
    for (const char* kind : {"Alpha", "Beta", "Gamma"}) {
        ::SendDlgItemMessageA(dialog, IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    }
    ::SendDlgItemMessageA(dialog, IDC_KIND, CB_SETCURSEL, 0, 0);
    FillRows(::GetDlgItem(dialog, IDC_ROWS));
}

void OnShow(HWND dialog)
{
    const std::string message = "Name: " + ItemText(dialog, IDC_NAME) + "\nKind: " + ItemText(dialog, IDC_KIND) +
                                "\nKeep: " + (IsKept(dialog) ? "yes" : "no");
    const DWORD answer = ::MessageBoxA(dialog, message.c_str(), "Driver demo", MB_YESNO | MB_ICONQUESTION);
    ::RegSetKeyValueA(HKEY_CURRENT_USER, kDemoSettingsKey, "Answer", REG_DWORD, &answer, sizeof answer);
}

void OnOk(HWND dialog)
{
    std::ofstream(g_resultFile, std::ios::binary)
        << ItemText(dialog, IDC_NAME) << '|' << ItemText(dialog, IDC_KIND) << '|' << (IsKept(dialog) ? "yes" : "no");
    ::EndDialog(dialog, 0);
}

void OnRowClick(HWND dialog, const NMITEMACTIVATE* click)
{
    char text[64] = {};
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(click->hdr.hwndFrom, LVM_GETITEMTEXTA, click->iItem, reinterpret_cast<LPARAM>(&item));
    ::SetDlgItemTextA(dialog, IDC_STATUS, (std::string(click->iItem >= 0 ? "Picked " : "Picked nothing") + text).c_str());
}

INT_PTR CALLBACK DemoProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInit(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            ::EndDialog(dialog, DEMO_EXIT_CANCELLED);
            return TRUE;
        case IDC_SHOW:
            OnShow(dialog);
            return TRUE;
        case IDC_KIND:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                ::SetDlgItemTextA(dialog, IDC_STATUS, ("Kind " + ItemText(dialog, IDC_KIND)).c_str());
            }
            return TRUE;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom == IDC_ROWS && header->code == NM_CLICK) {
            OnRowClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam));
        }
        break;
    }
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    if (commandLine != nullptr && *commandLine != '\0') {
        g_resultFile = commandLine;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    return static_cast<int>(::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_DEMO), nullptr, DemoProc, 0));
}
