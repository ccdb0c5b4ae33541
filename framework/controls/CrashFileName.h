#pragma once

#include <string>

namespace controls {

// Names of crash-report files. A program with its own date format passes its own name builder
// to the crash report; this one is the default, and its characters are all valid in file names.
class CrashFileName {
public:
    struct Time {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
    };

    // "Exception YYYY-MM-DD HH-MM-SS mmm.txt"
    static std::string Default(const Time& time);
    // The folder, a backslash unless it ends with one (or is empty), and the name.
    static std::string Join(const std::string& folder, const std::string& name);
};

}  // namespace controls
