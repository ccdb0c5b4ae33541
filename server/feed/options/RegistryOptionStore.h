#pragma once

#include "server/feed/options/OptionStore.h"

class CBFRegistry;

// The options as values of the open key of a registry wrapper: numbers as REG_DWORD, strings
// as REG_SZ, secrets as REG_BINARY protected for the current user. A string, plain or
// protected, must fit the wrapper's string buffer with its terminator.
class CRegistryOptionStore : public IOptionStore {
public:
    // A protected value is a few hundred bytes; anything far larger is not one of ours.
    static constexpr unsigned kMaxProtectedSize = 4096;

    explicit CRegistryOptionStore(CBFRegistry& registry) : m_registry(registry) {}

    bool ReadNumber(const char* name, std::uint32_t& value) override;
    bool ReadText(const char* name, std::string& text) override;
    bool ReadSecret(const char* name, std::string& text) override;

    bool WriteDword(const char* name, std::uint32_t value) override;
    bool WriteInt(const char* name, std::int32_t value) override;
    bool WriteText(const char* name, const std::string& text) override;
    bool WriteSecret(const char* name, const std::string& text) override;

private:
    CBFRegistry& m_registry;
};
