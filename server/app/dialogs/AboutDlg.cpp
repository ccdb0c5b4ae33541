#include "server/app/dialogs/AboutDlg.h"

#include "server/app/dialogs/AboutLinks.h"
#include "server/app/dialogs/DialogsRes.h"
#include "server/app/startup/AboutText.h"
#include "server/feed/helpers/ProgramPaths.h"

#include <vector>

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const std::string title = CAboutText::Title();
    SetWindowText(title);
    m_mailLink.SubclassDlgItem(IDC_MAIL_LINK, m_hWnd);
    std::string subject = title;
    for (std::size_t blank = subject.find(' '); blank != std::string::npos; blank = subject.find(' ', blank)) {
        subject.replace(blank, 1, "%20");
    }
    m_mailLink.SetURL(std::string("mailto:") + kSupportMailAddress + "?subject=" + subject);
    m_webLink.SubclassDlgItem(IDC_WEB_LINK, m_hWnd);
    m_webLink.SetURL(kWebSiteUrl);
    m_forumLink.SubclassDlgItem(IDC_FORUM_LINK, m_hWnd);
    m_forumLink.SetURL(kForumUrl);
    const std::string build = BuildText(ModulePath());
    if (!build.empty()) {
        SetDlgItemText(IDC_BUILD, build);
    }
    return TRUE;
}

std::string CAboutDlg::ModulePath()
{
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
    if (length != 0 && length < sizeof path) {
        return std::string(path, length);
    }
    return CAboutText::FallbackModulePath(GetInstallPath());
}

std::string CAboutDlg::BuildText(const std::string& modulePath)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(modulePath.c_str(), &ignored);
    if (size == 0) {
        return std::string();
    }
    std::vector<char> block(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    if (!::GetFileVersionInfoA(modulePath.c_str(), 0, size, block.data()) ||
        !::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) || info == nullptr ||
        infoSize < sizeof *info) {
        return std::string();
    }
    return CAboutText::BuildText(info->dwProductVersionMS, info->dwProductVersionLS);
}
