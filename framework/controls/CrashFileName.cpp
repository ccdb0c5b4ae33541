#include "framework/controls/CrashFileName.h"

#include <cstdio>

namespace controls {

std::string CrashFileName::Default(const Time& time)
{
    char text[64];
    std::snprintf(text, sizeof text, "Exception %04d-%02d-%02d %02d-%02d-%02d %d.txt", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, time.milliseconds);
    return text;
}

std::string CrashFileName::Join(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') {
        return folder + name;
    }
    return folder + "\\" + name;
}

}  // namespace controls
