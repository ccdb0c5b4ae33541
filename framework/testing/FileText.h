#pragma once

#include <optional>
#include <string>

namespace gui_driver {

// The whole contents of a file a program wrote; nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::string& path);

}  // namespace gui_driver
