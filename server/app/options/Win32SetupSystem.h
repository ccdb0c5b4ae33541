#pragma once

#include "server/app/options/SetupSystem.h"

// The direct-output interface's system on Win32. The setup library "Setup.dll" is loaded from
// the install folder by its full path only for the call, so the program starts without it and
// no other folder can put another library in its place.
class CWin32SetupSystem : public ISetupSystem {
public:
    // The folder the setup library is installed in; a relative one is taken from the current
    // directory at the call.
    explicit CWin32SetupSystem(std::string installFolder);

    static constexpr const char* kLibraryName = "Setup.dll";
    static constexpr const char* kInstallExport = "_InstallLom@4";
    static constexpr const char* kUnInstallExport = "_UnInstallLom@0";

    std::optional<std::string> ReadProgramFilesDir() override;
    bool WriteTemplateFile(const std::string& value) override;
    SCall InstallLom(const std::string& folder) override;
    SCall UnInstallLom() override;
    std::string SetupLibraryPath() override;

private:
    // Loads the library, calls `invoke` with its export `name` and frees it again; not
    // called when the library or the export is missing.
    template <typename Function, typename Invoke>
    SCall CallExport(const char* name, Invoke invoke);

    std::string m_installFolder;
};
