#include "loader/app/AboutDlg.h"

#include "loader/app/res/resource.h"
#include "server/feed/helpers/ProgramPaths.h"

#include <vector>

namespace {

std::string ProgramPath()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length != 0 && length < MAX_PATH) {
        return path;
    }
    std::string folder = GetInstallPath();
    if (folder.size() > 2 && folder.back() != '\\') {
        folder += '\\';
    }
    return folder + "fnk.exe";
}

}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

std::string CAboutDlg::BuildText(const std::string& programPath)
{
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(programPath.c_str(), &handle);
    if (size == 0) {
        return std::string();
    }
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!::GetFileVersionInfoA(programPath.c_str(), 0, size, data.data()) ||
        !::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) || info == nullptr ||
        infoSize < sizeof *info) {
        return std::string();
    }
    return "Build " + std::to_string(HIWORD(info->dwProductVersionMS)) + "." +
           std::to_string(LOWORD(info->dwProductVersionMS)) + "." + std::to_string(HIWORD(info->dwProductVersionLS)) +
           "." + std::to_string(LOWORD(info->dwProductVersionLS));
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::string build = BuildText(ProgramPath());
    if (!build.empty()) {
        SetDlgItemText(IDC_BUILD, build);
    }
    return TRUE;
}
