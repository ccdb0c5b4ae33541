#include "server/app/options/DirectOutputSetup.h"

#include "framework/afx/MessageBox.h"

namespace {

constexpr unsigned kMbDefaultButton2 = 0x100;
constexpr unsigned kWarning = afx::kMbOk | afx::kMbIconWarning;

}  // namespace

std::string CDirectOutputSetup::SdkFolder(const std::string& programFiles)
{
    return programFiles + "\\Parvell\\Lomberg SDK\\";
}

std::string CDirectOutputSetup::TemplateFile(const std::string& programFiles)
{
    return SdkFolder(programFiles) + "Template.tgs";
}

int CDirectOutputSetup::ActivateDirectOutput()
{
    const int answer = AfxMessageBox(
        "The direct output interface will replace the history data feature of GlobalServer.\n"
        "Do you want to proceed?",
        afx::kMbOkCancel | afx::kMbIconQuestion | kMbDefaultButton2);
    if (answer != afx::kIdOk) {
        return 0;
    }
    const std::optional<std::string> programFiles = m_system.ReadProgramFilesDir();
    if (!programFiles || programFiles->empty()) {
        AfxMessageBox("The Program Files folder could not be read from the registry; "
                      "the direct output interface was not activated.",
                      kWarning);
        return 0;
    }
    if (!m_system.WriteTemplateFile(TemplateFile(*programFiles))) {
        AfxMessageBox("The template file of GlobalServer could not be written to the registry.", kWarning);
    }
    return Report(m_system.InstallLom(SdkFolder(*programFiles)), "The direct output interface could not be activated.")
               ? 1
               : 0;
}

int CDirectOutputSetup::DeactivateDirectOutput()
{
    return Report(m_system.UnInstallLom(), "The direct output interface could not be deactivated.") ? 1 : 0;
}

bool CDirectOutputSetup::Report(const ISetupSystem::SCall& call, const char* failure)
{
    if (!call.called) {
        AfxMessageBox(std::string("The setup library could not be loaded from ") + m_system.SetupLibraryPath() + ".",
                      kWarning);
        return false;
    }
    if (call.result == 0) {
        AfxMessageBox(failure, kWarning);
        return false;
    }
    return true;
}
