#pragma once

#include <string>

class IPlatformRegistry;

// Whether the trading platform is installed in the one build whose server the plug-in was made
// for, with the plug-in's sub-server registered; the user is told what is missing by a box.
class CTradingPlatformCheck {
public:
    static constexpr const char* kSupportedBuild = "5.0.822.0";

    explicit CTradingPlatformCheck(IPlatformRegistry& registry);

    bool CheckTradingPlatform();

private:
    // The installed build in capitals; empty when neither product key holds one.
    std::string ReadBuild();
    // The sub-server library's registered path names tss_smart32.dll, and the file is there.
    bool SubServerInstalled(const std::string& path);

    IPlatformRegistry& m_registry;
};
