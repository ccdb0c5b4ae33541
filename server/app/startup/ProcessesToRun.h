#pragma once

#include "server/app/startup/RegistryKey.h"

#include <cstdint>
#include <memory>
#include <string>

// One of the user's programs that start with the server, bound to its registry key
// "...\TWS\Apps\<entry name>". Built, its values are read (each value that cannot be read
// keeps its default); destroyed, all four are written back, so every entry's values exist in
// the registry after the first start.
struct SProcessesToRun {
    static constexpr std::uint32_t kDefaultPause = 1000;

    SProcessesToRun(const std::string& entryName, std::unique_ptr<IRegistryKey> key);
    virtual ~SProcessesToRun();

    SProcessesToRun(const SProcessesToRun&) = delete;
    SProcessesToRun& operator=(const SProcessesToRun&) = delete;

    // "Software\Kestrane Software\Quoriant RT\3.2\TWS\Apps\<entry name>".
    static std::string KeyName(const std::string& entryName);

    std::string name;
    std::string path;
    std::uint32_t allowMultiplyInstances = 0;
    std::uint32_t waitForStart = 0;
    std::uint32_t pause = kDefaultPause;

private:
    std::unique_ptr<IRegistryKey> m_key;
};
