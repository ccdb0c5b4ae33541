#include "loader/export/SetupDirectOutputInstaller.h"

#include "framework/afx/MessageBox.h"
#include "server/feed/options/BFRegistry.h"

#include <windows.h>

#include <utility>
#include <vector>

namespace {

constexpr unsigned kDefaultButton2 = 0x100;
constexpr const char* kSetupLibrary = "Setup.dll";

using InstallLomFunction = int(__stdcall*)(const wchar_t*);

std::wstring Wide(const std::string& text)
{
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return std::wstring();
    }
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return std::wstring(wide.data());
}

}  // namespace

CSetupDirectOutputInstaller::CSetupDirectOutputInstaller(std::string programFolder)
    : m_programFolder(std::move(programFolder))
{
}

std::string CSetupDirectOutputInstaller::ProgramFilesFolder()
{
    CBFRegistry registry(HKEY_LOCAL_MACHINE);
    std::string folder;
    if (registry.OpenKeyReadOnly(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\")) {
        registry.GetStringValue("ProgramFilesDir", folder);
        registry.CloseKey();
    }
    return folder;
}

void CSetupDirectOutputInstaller::WriteTemplateFile(const std::string& sdkFolder)
{
    CBFRegistry registry(HKEY_LOCAL_MACHINE);
    if (registry.CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Parvell\\LombergLite\\")) {
        registry.SetStringValue("Template File", sdkFolder + "Template.tgs");
        registry.CloseKey();
    }
}

bool CSetupDirectOutputInstaller::Install()
{
    if (AfxMessageBox("The direct output interface replaces the history data feature of GlobalServer. Do you want to "
                      "proceed?",
                      afx::kMbOkCancel | afx::kMbIconQuestion | kDefaultButton2) != afx::kIdOk) {
        return false;
    }
    const std::string programFiles = ProgramFilesFolder();
    if (programFiles.empty()) {
        // Without it the template would be looked for in the root of the current drive.
        AfxMessageBox("The direct output interface cannot be installed: the Program Files folder is not known.",
                      afx::kMbOk | afx::kMbIconError);
        return false;
    }
    const std::string sdkFolder = programFiles + "\\Parvell\\Lomberg SDK\\";
    WriteTemplateFile(sdkFolder);
    const std::string libraryPath = m_programFolder + kSetupLibrary;
    HMODULE library = ::LoadLibraryA(libraryPath.c_str());
    const auto install =
        library == nullptr
            ? nullptr
            : reinterpret_cast<InstallLomFunction>(reinterpret_cast<void*>(::GetProcAddress(library, "_InstallLom@4")));
    if (install == nullptr) {
        AfxMessageBox("The direct output interface cannot be installed: " + libraryPath +
                          " is missing or has no installer.",
                      afx::kMbOk | afx::kMbIconError);
        if (library != nullptr) {
            ::FreeLibrary(library);
        }
        return false;
    }
    install(Wide(sdkFolder).c_str());
    ::FreeLibrary(library);
    return true;
}
