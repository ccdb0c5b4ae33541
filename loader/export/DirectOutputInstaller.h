#pragma once

// Installs the platform's direct-output interface after asking the user: true when the
// installer reported success, false when the user declined or the installer is missing or failed.
class IDirectOutputInstaller {
public:
    virtual ~IDirectOutputInstaller() = default;
    virtual bool Install() = 0;
};
