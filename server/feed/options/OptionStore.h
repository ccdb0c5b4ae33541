#pragma once

#include <cstdint>
#include <string>

// Where the option set keeps its values: one named value per option. The registry-backed
// store is the real one; tests use an in-memory one.
//
// A read returns false when the value is missing or cannot be taken as that kind of value
// (another stored type, too long, not decipherable); the caller then uses its default and
// `value`/`text` are left unchanged.
class IOptionStore {
public:
    virtual ~IOptionStore() = default;

    // A 4-byte number stored as such.
    virtual bool ReadNumber(const char* name, std::uint32_t& value) = 0;
    // A plain string.
    virtual bool ReadText(const char* name, std::string& text) = 0;
    // A string stored protected for the current user.
    virtual bool ReadSecret(const char* name, std::string& text) = 0;

    // Both store a 4-byte number; they differ only in the registry call behind them.
    virtual bool WriteDword(const char* name, std::uint32_t value) = 0;
    virtual bool WriteInt(const char* name, std::int32_t value) = 0;
    virtual bool WriteText(const char* name, const std::string& text) = 0;
    // Replaces any value of that name, plain or protected, by the protected form.
    virtual bool WriteSecret(const char* name, const std::string& text) = 0;
};
