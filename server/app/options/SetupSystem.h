#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What activating and deactivating the direct-output interface needs of the system: the
// Program Files folder, the platform's registry key and the setup library's two calls.
class ISetupSystem {
public:
    // A call into the setup library: whether the library and its export were found, and
    // what the call returned.
    struct SCall {
        bool called = false;
        std::int32_t result = 0;
    };

    virtual ~ISetupSystem() = default;
    // HKLM "SOFTWARE\Microsoft\Windows\CurrentVersion\" "ProgramFilesDir"; nothing when it
    // cannot be read.
    virtual std::optional<std::string> ReadProgramFilesDir() = 0;
    // Creates HKLM "SOFTWARE\Parvell\LombergLite\" and writes its "Template File"; false when
    // either failed.
    virtual bool WriteTemplateFile(const std::string& value) = 0;
    virtual SCall InstallLom(const std::string& folder) = 0;
    virtual SCall UnInstallLom() = 0;
    // Where the setup library is looked for, for the message that says it is missing.
    virtual std::string SetupLibraryPath() = 0;
};
