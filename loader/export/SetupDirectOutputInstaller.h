#pragma once

#include "loader/export/DirectOutputInstaller.h"

#include <string>

// Installs the direct-output interface with the setup library, as the server's options do:
// after the user agreed, the template file's place goes into the machine's registry and the
// library's installer runs. The library is loaded only for that call, from the program's folder.
class CSetupDirectOutputInstaller : public IDirectOutputInstaller {
public:
    explicit CSetupDirectOutputInstaller(std::string programFolder);

    bool Install() override;

private:
    static std::string ProgramFilesFolder();
    static void WriteTemplateFile(const std::string& sdkFolder);

    std::string m_programFolder;
};
