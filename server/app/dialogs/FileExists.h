#pragma once

#include <windows.h>

#include <string>

// Whether a file (not a folder) of that path exists, as "Browse..." asks before taking it.
inline bool FileExists(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
