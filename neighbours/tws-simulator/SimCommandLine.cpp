#include "neighbours/tws-simulator/SimCommandLine.h"

#include <cstdlib>

namespace {

bool ParseNumber(const std::string& text, int low, int high, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < low || number > high) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

}  // namespace

bool CSimCommandLine::Parse(const std::vector<std::string>& args, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name != "--port" && name != "--server-version" && name != "--legacy-version" && name != "--script") {
            error = "unknown argument " + name;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (name == "--port" && !ParseNumber(value, 0, 65535, port)) {
            error = "--port takes 0 to 65535";
            return false;
        }
        if (name == "--server-version" && !ParseNumber(value, 100, 176, serverVersion)) {
            error = "--server-version takes 100 to 176";
            return false;
        }
        if (name == "--legacy-version" && !ParseNumber(value, 1, kDefaultLegacyVersion, legacyVersion)) {
            error = "--legacy-version takes 1 to 76";
            return false;
        }
        if (name == "--script") {
            scriptPath = value;
        }
    }
    if (port < 0) {
        error = "--port is required";
        return false;
    }
    return true;
}

const char* CSimCommandLine::Usage()
{
    return "usage: tws-simulator --port N [--server-version V] [--legacy-version L] [--script FILE]\n"
           "  Plays TWS on 127.0.0.1:N until stopped (Ctrl+C); N 0 takes any free port, which\n"
           "  the line \"listening on\" names. V is the version answered to\n"
           "  framed clients (100 to 176, default 176); L the one legacy clients get (1 to 76,\n"
           "  default 76). FILE is a script\n"
           "  (see README.md); without one, any contract gets a random walk, contract details\n"
           "  and synthetic history. Every request received is printed.\n";
}
