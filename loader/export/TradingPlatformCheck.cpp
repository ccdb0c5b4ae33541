#include "loader/export/TradingPlatformCheck.h"

#include "framework/afx/MessageBox.h"
#include "loader/export/PlatformRegistry.h"

#include <algorithm>
#include <cctype>

namespace {

const std::string kCommon = "Software\\Omega Research\\Common\\";
const std::string kServer = "Software\\Omega Research\\Server\\";

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

CTradingPlatformCheck::CTradingPlatformCheck(IPlatformRegistry& registry) : m_registry(registry)
{
}

std::string CTradingPlatformCheck::ReadBuild()
{
    for (const char* product : {"TradeStation\\", "ProSuite\\"}) {
        const std::string key = kCommon + product;
        if (!m_registry.KeyExists(key)) {
            continue;
        }
        std::string build;
        m_registry.ReadString(key, "Build", build);
        return Upper(build);
    }
    return std::string();
}

bool CTradingPlatformCheck::SubServerInstalled(const std::string& path)
{
    if (path.size() <= 1 || !m_registry.FileExists(path)) {
        return false;
    }
    const std::size_t slash = path.find_last_of('\\');
    return Lower(slash == std::string::npos ? path : path.substr(slash + 1)) == "tss_smart32.dll";
}

bool CTradingPlatformCheck::CheckTradingPlatform()
{
    const std::string build = ReadBuild();
    if (build != kSupportedBuild) {
        AfxMessageBox("Fennick detected that TradeStation build " + build +
                      " is installed. Please update your TradeStation to build 5.0.822.0 before using direct output "
                      "interface!");
        return false;
    }
    const std::string main = kServer + "Main\\";
    if (!m_registry.KeyExists(main)) {
        AfxMessageBox("Unable to find TradeStation/ProSuite installed!");
        return false;
    }
    std::string entry;
    std::string path;
    if (!m_registry.ReadString(main, "ORMD", entry) || !m_registry.ReadString(kServer + entry + "\\", "Path", path) ||
        !SubServerInstalled(path)) {
        return false;
    }
    std::string servers;
    if (!m_registry.ReadString(kServer + "Server_Installed", "ServerList", servers)) {
        return false;
    }
    return Upper(servers).find("ORMD SUBSERVER") != std::string::npos;
}
