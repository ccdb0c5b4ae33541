#include "framework/afx/FileDialog.h"

#include "framework/afx/WinApp.h"

#include <commdlg.h>

#include <vector>

namespace {

// Long enough for any path the dialog can return (it may also return a multi-select list).
constexpr DWORD kPathBufferSize = 4096;

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const std::string& defaultExt, const std::string& fileName, DWORD flags,
                         const std::string& filter, CWnd* parent)
    : m_ofn{}, m_open(openFileDialog), m_defaultExt(defaultExt), m_filter(filter), m_path(fileName),
      m_parent(parent != nullptr ? parent->GetSafeHwnd() : nullptr)
{
    for (char& c : m_filter) {
        if (c == '|') {
            c = '\0';
        }
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    std::vector<char> buffer(kPathBufferSize, '\0');
    m_path.copy(buffer.data(), buffer.size() - 1);
    // The filter list ends with two NULs; the std::string adds one after the last written.
    const std::string filter = m_filter.empty() ? std::string() : m_filter + std::string(1, '\0');
    m_ofn.hwndOwner = m_parent;
    if (m_ofn.hwndOwner == nullptr) {
        HWND active = ::GetActiveWindow();
        m_ofn.hwndOwner = active != nullptr ? active : (AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->GetSafeHwnd() : nullptr);
    }
    m_ofn.lpstrFile = buffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    m_ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    m_ofn.lpstrDefExt = m_defaultExt.empty() ? nullptr : m_defaultExt.c_str();
    m_ofn.lpstrTitle = m_title.empty() ? nullptr : m_title.c_str();
    m_ofn.lpstrInitialDir = m_initialDir.empty() ? nullptr : m_initialDir.c_str();
    const BOOL chosen = m_open ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    m_ofn.lpstrFile = nullptr;
    m_ofn.lpstrFilter = nullptr;
    m_ofn.lpstrDefExt = nullptr;
    m_ofn.lpstrTitle = nullptr;
    m_ofn.lpstrInitialDir = nullptr;
    if (!chosen) {
        return IDCANCEL;
    }
    m_path = buffer.data();
    return IDOK;
}

std::string CFileDialog::GetFileName() const
{
    const size_t slash = m_path.find_last_of("\\/");
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const
{
    const std::string name = GetFileName();
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
