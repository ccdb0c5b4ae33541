#pragma once

#include <windows.h>

#include <string>

class CWnd;

// The folder chooser of the shell: a title above the tree, the tree opened at the initial
// folder; GetPathName gives the chosen folder after OK.
class CFolderDialog {
public:
    CFolderDialog(const std::string& title, const std::string& initialFolder = std::string(), CWnd* parent = nullptr);

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();
    const std::string& GetPathName() const { return m_path; }

private:
    static int CALLBACK Callback(HWND window, UINT message, LPARAM lParam, LPARAM data);

    std::string m_title;
    std::string m_initial;
    std::string m_path;
    HWND m_parent;
};
