#pragma once

#include <string>
#include <vector>

// tws-simulator --port N [--server-version V] [--legacy-version L] [--script FILE]
class CSimCommandLine {
public:
    static constexpr int kDefaultServerVersion = 176;
    static constexpr int kDefaultLegacyVersion = 76;

    int port = 0;
    int serverVersion = kDefaultServerVersion;
    int legacyVersion = kDefaultLegacyVersion;
    std::string scriptPath;

    // False with the reason when the arguments (without the program name) are not usable.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
