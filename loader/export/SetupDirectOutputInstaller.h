#pragma once

#include "loader/export/DirectOutputInstaller.h"
#include "server/app/options/DirectOutputSetup.h"

// Installs the direct-output interface exactly as the server's options sheet activates it.
class CSetupDirectOutputInstaller : public IDirectOutputInstaller {
public:
    explicit CSetupDirectOutputInstaller(ISetupSystem& system) : m_system(system) {}

    bool Install() override { return CDirectOutputSetup(m_system).ActivateDirectOutput() == 1; }

private:
    ISetupSystem& m_system;
};
