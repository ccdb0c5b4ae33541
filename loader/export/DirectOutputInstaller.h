#pragma once

// Installs the platform's direct-output interface after asking the user: true after the
// installer ran, false when the user declined or the installer is not there.
class IDirectOutputInstaller {
public:
    virtual ~IDirectOutputInstaller() = default;
    virtual bool Install() = 0;
};
