#pragma once

#include <optional>
#include <string>

// Where the program runs from and where it is installed.

// The environment variable "QuoriantStartPath"; when it is not set, the current directory;
// when that cannot be read either, the folder of the running program.
std::string GetStartPath();

// The value "ZORVv3Path" of HKCU "Software\Kestrane Software\Quoriant RT\3.2\TWS"; when the
// key or the value is missing, GetStartPath().
std::string GetInstallPath();

// The choice of GetStartPath from what could be read ("." when nothing could).
std::string ChooseStartPath(const std::optional<std::string>& variable,
                            const std::optional<std::string>& currentDirectory,
                            const std::optional<std::string>& programFolder);

constexpr const char* kStartPathVariable = "QuoriantStartPath";
constexpr const char* kInstallPathKey = "Software\\Kestrane Software\\Quoriant RT\\3.2\\TWS";
constexpr const char* kInstallPathValue = "ZORVv3Path";
