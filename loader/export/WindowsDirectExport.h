#pragma once

#include "loader/export/ComDirectOutputClient.h"
#include "loader/export/DirectExporter.h"
#include "loader/export/RegistryPlatform.h"
#include "loader/export/SetupDirectOutputInstaller.h"
#include "loader/export/TradingPlatformCheck.h"
#include "server/app/options/Win32SetupSystem.h"

// Direct output as the loader's window runs it: the exporter over the platform's registry,
// its COM object and the setup library beside the program (the install folder it shares with
// the server).
class CWindowsDirectExport : public IDirectExport {
public:
    CWindowsDirectExport(const CTimeZoneList& zones, CLoaderLog& log);

    void ExportDirect(const SIBLoad& order, SIBRequest& request) override;

private:
    CRegistryPlatform m_registry;
    CComDirectOutputClient m_client;
    CWin32SetupSystem m_setupSystem;
    CSetupDirectOutputInstaller m_installer;
    CTradingPlatformCheck m_platform;
    CDirectExporter m_exporter;
};
