#pragma once

#include <optional>
#include <string>

// Full paths of the programs the server starts. A helper program is always started from the
// install folder by its full path, never looked for in the current folder (which a shortcut
// or another program may have set anywhere).
class CInstallFolder {
public:
    // The folder with its trailing backslash; empty when the install path could not be read
    // ("-1") or is not a full path.
    static std::string Folder(const std::string& installPath);
    // The file in the install folder; nothing when the folder is unusable.
    static std::optional<std::string> ProgramPath(const std::string& installPath, const std::string& fileName);
    // A path as the user configured it: a full path stays, a relative one is taken from the
    // install folder; nothing when it is relative and the folder is unusable.
    static std::optional<std::string> Resolve(const std::string& installPath, const std::string& path);
};
