#pragma once

// Registry tests run in the build's private Wine prefix, where other test programs may run at
// the same time and use the product's keys too. Each test therefore sees HKEY_CURRENT_USER as
// a key of its own process (RegOverridePredefKey), starts without the product's key tree and
// removes everything it made. A test may redirect HKEY_LOCAL_MACHINE the same way.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class IsolatedCurrentUserTest : public ::testing::Test {
protected:
    static constexpr char kProductTree[] = "Software\\Kestrane Software";

    void SetUp() override
    {
        m_rootName = "Software\\ZorvTests\\feed_options_tests-" + std::to_string(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_rootName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                  KEY_ALL_ACCESS, nullptr, &m_root, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_root), ERROR_SUCCESS);
        DeleteProductTree();
    }

    void TearDown() override
    {
        DeleteProductTree();
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        if (m_machine != nullptr) {
            RegCloseKey(m_machine);
        }
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (m_root != nullptr) {
            RegCloseKey(m_root);
            RegDeleteTreeA(HKEY_CURRENT_USER, m_rootName.c_str());
            RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\ZorvTests");  // only when no other run is in it
        }
    }

    // For a test that must show nothing reaches HKEY_LOCAL_MACHINE: from here on it is an
    // empty key of this test (see LocalMachineValueCount).
    void IsolateLocalMachine()
    {
        ASSERT_EQ(RegCreateKeyExA(m_root, "machine", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &m_machine, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine), ERROR_SUCCESS);
    }

    DWORD LocalMachineValueCount() const
    {
        DWORD count = 0;
        RegQueryInfoKeyA(m_machine, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                         nullptr, nullptr);
        return count;
    }

    static void DeleteProductTree() { RegDeleteTreeA(HKEY_CURRENT_USER, kProductTree); }

    static bool KeyExists(const std::string& subKey)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        return true;
    }

    struct RawValue {
        LONG result = ERROR_FILE_NOT_FOUND;
        DWORD type = REG_NONE;
        std::vector<std::uint8_t> bytes;

        bool Contains(const std::string& text) const
        {
            return !text.empty() &&
                   std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
        }
    };

    static RawValue ReadRaw(const std::string& subKey, const char* name)
    {
        RawValue raw;
        DWORD size = 0;
        raw.result = RegGetValueA(HKEY_CURRENT_USER, subKey.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &raw.type,
                                  nullptr, &size);
        if (raw.result == ERROR_SUCCESS) {
            raw.bytes.resize(size);
            raw.result = RegGetValueA(HKEY_CURRENT_USER, subKey.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &raw.type,
                                      raw.bytes.data(), &size);
            raw.bytes.resize(size);
        }
        return raw;
    }

    // Stores a value exactly as given, without the wrapper's conversions.
    static void WriteRaw(const std::string& subKey, const char* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
        RegCloseKey(key);
    }

private:
    std::string m_rootName;
    HKEY m_root = nullptr;
    HKEY m_machine = nullptr;
};
