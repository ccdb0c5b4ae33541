#pragma once

#include <cstddef>
#include <string>

// A long path shortened for a menu or a caption the way Windows programs show it: the drive
// (or the UNC server and share) and, when room is left, the first folder stay in front, the
// file name and as many of the last folders as fit stay at the end, and "..." stands for the
// folders between: "C:\Users\...\samples\Sample.qvs". A path that fits is left whole; when not
// even the drive, "...\" and the file name fit, the file name alone is shown.
class CPathAbbreviation {
public:
    static std::string Abbreviate(const std::string& path, std::size_t maxLength);
};
