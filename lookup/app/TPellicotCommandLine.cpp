#include "lookup/app/TPellicotCommandLine.h"

#include "framework/vcl/NumberText.h"

std::optional<TPellicotCommandLine> TPellicotCommandLine::Parse(const std::vector<std::string>& args)
{
    if (args.size() < 4 || args[3].empty()) {
        return std::nullopt;
    }
    TPellicotCommandLine line;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (!TryStrToInt(args[0], x) || !TryStrToInt(args[1], y)) {
        return std::nullopt;
    }
    line.X = x;
    line.Y = y;
    line.MultiSelect = args[2] == "1";
    line.Symbol = args[3];
    // Host and port count only as a pair.
    if (args.size() > 5) {
        std::int32_t port = 0;
        if (!TryStrToInt(args[5], port) || port < 1 || port > 65535) {
            return std::nullopt;
        }
        line.Host = args[4];
        line.Port = static_cast<std::uint16_t>(port);
    }
    return line;
}
