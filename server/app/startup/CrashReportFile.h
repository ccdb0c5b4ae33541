#pragma once

#include <cstdint>
#include <string>

// The server's name for its crash report, given to the crash report as its file-name
// builder: "Exception " + the local date and time in the user's date format + " " + the
// milliseconds, every character a file name cannot hold made a blank, then ".txt".
class CCrashReportFile {
public:
    static std::string FileName(const std::string& localDateTimeText, std::uint32_t milliseconds);
};
