#pragma once

#include "server/app/engine/EngineSystem.h"

// The engine's clock, program folder, processor pinning and trace on Windows.
class CWin32EngineSystem : public IEngineSystem {
public:
    void Sleep(unsigned milliseconds) override;
    std::string InstallPath() override;
    bool SetCurrentFolder(const std::string& folder) override;
    void PinTraderProcesses() override;
    void Trace(const char* className, const char* function, const std::string& text) override;
};
