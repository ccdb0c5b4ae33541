#include "framework/afx/FolderDialog.h"

#include "framework/afx/Wnd.h"

#include <shlobj.h>

CFolderDialog::CFolderDialog(const std::string& title, const std::string& initialFolder, CWnd* parent)
    : m_title(title), m_initial(initialFolder), m_parent(parent != nullptr ? parent->GetSafeHwnd() : nullptr)
{
}

int CALLBACK CFolderDialog::Callback(HWND window, UINT message, LPARAM, LPARAM data)
{
    const auto* dialog = reinterpret_cast<const CFolderDialog*>(data);
    if (message == BFFM_INITIALIZED && !dialog->m_initial.empty()) {
        ::SendMessageA(window, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(dialog->m_initial.c_str()));
    }
    return 0;
}

INT_PTR CFolderDialog::DoModal()
{
    // The shell's tree needs COM on this thread; a thread that has it keeps its own.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    char display[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = m_parent != nullptr ? m_parent : ::GetActiveWindow();
    info.pszDisplayName = display;
    info.lpszTitle = m_title.c_str();
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &CFolderDialog::Callback;
    info.lParam = reinterpret_cast<LPARAM>(this);
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&info);
    INT_PTR result = IDCANCEL;
    if (chosen != nullptr) {
        char path[MAX_PATH] = {};
        if (::SHGetPathFromIDListA(chosen, path)) {
            m_path = path;
            result = IDOK;
        }
        ::CoTaskMemFree(chosen);
    }
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    return result;
}
