#pragma once

#include "server/app/startup/RegistryKey.h"

#include <memory>
#include <string>
#include <vector>

// The external programs' registry key, "...\TWS\Apps": one subkey per program, named by it.
class IProgramsStore {
public:
    virtual ~IProgramsStore() = default;
    // The subkeys' names in the order the registry gives them; none when the key is missing.
    virtual std::vector<std::string> Names() = 0;
    // A key object for one program's entry (SProcessesToRun opens or creates it).
    virtual std::unique_ptr<IRegistryKey> NewKey() = 0;
    // Deletes the program's subkey; false when it is there and could not be deleted.
    virtual bool DeleteEntry(const std::string& name) = 0;
};
