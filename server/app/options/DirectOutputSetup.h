#pragma once

#include "server/app/options/SetupSystem.h"

// Activating and deactivating the direct-output interface through the setup library (the TWS
// page's "Activate" and "Deactivate"). Every failure is told to the user: an unreadable
// Program Files folder stops before anything is written, and a failed write, a missing
// library or a refusal of the installer are reported.
class CDirectOutputSetup {
public:
    explicit CDirectOutputSetup(ISetupSystem& system) : m_system(system) {}

    // Asks first (OK / Cancel, Cancel the default). 1 when the installer was called and
    // reported success, 0 otherwise.
    int ActivateDirectOutput();
    // No question; 1 when the uninstaller reported success.
    int DeactivateDirectOutput();

    static std::string TemplateFile(const std::string& programFiles);
    static std::string SdkFolder(const std::string& programFiles);

private:
    bool Report(const ISetupSystem::SCall& call, const char* failure);

    ISetupSystem& m_system;
};
