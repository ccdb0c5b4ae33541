#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line X Y Mode Symbol [Host Port]. Without the symbol there is nothing to look
// up, and numbers that do not read end the program before any window opens.
struct TPellicotCommandLine {
    static constexpr const char* kDefaultHost = "127.0.0.1";
    static constexpr std::uint16_t kDefaultPort = 7496;

    int X = -1;
    int Y = -1;
    bool MultiSelect = false;
    std::string Symbol;
    std::string Host = kDefaultHost;
    std::uint16_t Port = kDefaultPort;

    // `args` are the parameters without the program name.
    static std::optional<TPellicotCommandLine> Parse(const std::vector<std::string>& args);
};
