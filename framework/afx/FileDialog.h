#pragma once

#include <windows.h>

#include <string>

class CWnd;

// The Open or Save As dialog. The filter is written "desc|*.ext|desc2|*.a;*.b||"; the initial
// file name may be a pattern ("*.qvs") that lists only those files.
class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const std::string& defaultExt = std::string(),
                const std::string& fileName = std::string(),
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const std::string& filter = std::string(),
                CWnd* parent = nullptr);

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();

    std::string GetPathName() const { return m_path; }
    // The file name with its extension, without the folder.
    std::string GetFileName() const;
    std::string GetFileExt() const;

    OPENFILENAMEA m_ofn;
    std::string m_title;         // empty: the system's title
    std::string m_initialDir;

private:
    BOOL m_open;
    std::string m_defaultExt;
    std::string m_filter;  // with NULs in place of '|'
    std::string m_path;
    HWND m_parent;
};
