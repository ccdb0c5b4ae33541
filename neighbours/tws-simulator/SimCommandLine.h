#pragma once

#include <string>
#include <vector>

// tws-simulator --port N [--server-version V] [--legacy-version L] [--script FILE]
class CSimCommandLine {
public:
    static constexpr int kDefaultServerVersion = 176;
    static constexpr int kDefaultLegacyVersion = 76;

    // 0: any free port, which the listening line then names; a test that runs beside other
    // test runs on one machine cannot know a port that is sure to be free.
    int port = -1;
    int serverVersion = kDefaultServerVersion;
    int legacyVersion = kDefaultLegacyVersion;
    std::string scriptPath;

    // False with the reason when the arguments (without the program name) are not usable.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
