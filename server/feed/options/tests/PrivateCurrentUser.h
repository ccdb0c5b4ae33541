#pragma once

// For as long as it lives, this process sees HKEY_CURRENT_USER as a key of its own
// (RegOverridePredefKey), which it deletes at the end. Test programs run side by side in one
// Wine prefix, and the servers other tests start read the real options key as they start: a
// value written there, even for a moment, can change how one of them starts.

#include <windows.h>

#include <string>

class CPrivateCurrentUser {
public:
    explicit CPrivateCurrentUser(const std::string& owner)
        : m_rootName("Software\\ZorvTests\\" + owner + "-" + std::to_string(::GetCurrentProcessId()))
    {
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, m_rootName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &m_root, nullptr) != ERROR_SUCCESS) {
            m_root = nullptr;
            return;
        }
        if (::RegOverridePredefKey(HKEY_CURRENT_USER, m_root) != ERROR_SUCCESS) {
            ::RegCloseKey(m_root);
            m_root = nullptr;
        }
    }

    ~CPrivateCurrentUser()
    {
        if (m_root == nullptr) {
            return;
        }
        ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        ::RegCloseKey(m_root);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_rootName.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZorvTests");  // only when no other run is in it
    }

    CPrivateCurrentUser(const CPrivateCurrentUser&) = delete;
    CPrivateCurrentUser& operator=(const CPrivateCurrentUser&) = delete;

    // False when the redirection failed: nothing may then be written.
    bool IsActive() const { return m_root != nullptr; }

private:
    std::string m_rootName;
    HKEY m_root = nullptr;
};
