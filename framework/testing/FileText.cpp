#include "framework/testing/FileText.h"

#include <fstream>
#include <sstream>

namespace gui_driver {

std::optional<std::string> ReadFileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace gui_driver
