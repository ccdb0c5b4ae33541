#pragma once

#include <string>

class IStartupSystem;

// The folders of the start-up: "QuoriantStartPath" first names the folder the server was
// started from (with a trailing backslash), then, when the install folder can be made the
// current folder, that folder (without one).
class CStartFolders {
public:
    static constexpr const char* kVariable = "QuoriantStartPath";
    static constexpr std::size_t kMaxFolderLength = 1000;

    // The program folder: the install path, or empty when it could not be read ("-1").
    static std::string Apply(IStartupSystem& system, const std::string& installPath);
};
