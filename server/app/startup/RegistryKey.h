#pragma once

#include <cstdint>
#include <string>

// One registry key under HKEY_CURRENT_USER, in the shape of CBFRegistry: open or create a
// key, read and write its values. The Windows build wraps CBFRegistry; tests keep values in
// memory.
class IRegistryKey {
public:
    virtual ~IRegistryKey() = default;

    // Opens the key with read and write access, closing the one opened before.
    virtual bool OpenKey(const std::string& subKey) = 0;
    // Creates the key when it does not exist, then opens it.
    virtual bool CreateKey(const std::string& subKey) = 0;
    virtual void CloseKey() = 0;
    // Each read succeeds only for a value of its own type; `out` is unchanged otherwise.
    virtual bool GetStringValue(const std::string& name, std::string& out) = 0;
    virtual bool GetDwordValue(const std::string& name, std::uint32_t& out) = 0;
    virtual bool SetStringValue(const std::string& name, const std::string& text) = 0;
    virtual bool SetDwordValue(const std::string& name, std::uint32_t value) = 0;
};
