#include "server/app/startup/AboutText.h"

std::string CAboutText::Title()
{
    return std::string("Quoriant RT") + " " + "3.2" + " for " + "IB";
}

std::string CAboutText::BuildText(std::uint32_t productVersionMS, std::uint32_t productVersionLS)
{
    return "Build " + std::to_string(productVersionMS >> 16) + "." + std::to_string(productVersionMS & 0xFFFF) + "." +
           std::to_string(productVersionLS >> 16) + "." + std::to_string(productVersionLS & 0xFFFF);
}

std::string CAboutText::FallbackModulePath(const std::string& installPath)
{
    if (!installPath.empty() && installPath.back() == '\\') {
        return installPath + "zorv.exe";
    }
    return installPath + "\\zorv.exe";
}
