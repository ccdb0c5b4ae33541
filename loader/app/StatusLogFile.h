#pragma once

#include "framework/afx/OleDateTime.h"

#include <string>
#include <vector>

// The status log as the file that goes to support: named after the moment it was written,
// each line ending in CR CR LF like the loader's other text files.
class CStatusLogFile {
public:
    static constexpr const char* kLineEnd = "\r\r\n";

    // folder + "Status log " + the time in `dateTimeFormat` + ".txt", with the characters no file
    // name may hold made blanks; a backslash goes between folder and name when it is missing.
    static std::string MakePath(std::string folder, const COleDateTime& now, const std::string& dateTimeFormat);
    static std::string MakeContents(const std::vector<std::string>& lines);
};
