#pragma once

#include "server/app/options/ProgramsStore.h"

#include <functional>

// The external programs' entries under HKEY_CURRENT_USER\<base key>\Apps. The key objects
// come from the program, which owns the registry wrapper they are made of.
class CWin32ProgramsStore : public IProgramsStore {
public:
    using KeyFactory = std::function<std::unique_ptr<IRegistryKey>()>;

    explicit CWin32ProgramsStore(KeyFactory newKey) : m_newKey(std::move(newKey)) {}

    std::vector<std::string> Names() override;
    std::unique_ptr<IRegistryKey> NewKey() override { return m_newKey(); }
    bool DeleteEntry(const std::string& name) override;

private:
    KeyFactory m_newKey;
};
