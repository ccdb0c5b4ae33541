#pragma once

#include <cstdint>
#include <string>

// The About box's texts.
class CAboutText {
public:
    // "Quoriant RT 3.2 for IB".
    static std::string Title();
    // "Build " + major.minor.build.revision from the version resource's product version: the
    // high and low words of its most significant double word, then of its least significant.
    static std::string BuildText(std::uint32_t productVersionMS, std::uint32_t productVersionLS);
    // The program's path when the module's own cannot be read: the install folder's zorv.exe.
    static std::string FallbackModulePath(const std::string& installPath);
};
