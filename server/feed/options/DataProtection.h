#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Protects short secrets for the current Windows user (the system's data-protection API):
// only the same user on the same machine can read them back. Never shows a prompt.
class CDataProtection {
public:
    static bool Protect(const std::string& text, std::vector<std::uint8_t>& blob);
    static bool Unprotect(const std::uint8_t* blob, std::size_t size, std::string& text);
};
