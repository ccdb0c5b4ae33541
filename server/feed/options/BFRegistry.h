#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// A thin wrapper of one registry key: open, create, verify and delete keys under a root, and
// read and write values of the open key. Every operation keeps the Win32 result code of its
// last call, and the reads and writes the type and size of the value they touched.
class CBFRegistry {
public:
    // A string value is read into a buffer of this many bytes, the terminator included; a
    // longer one cannot be read.
    static constexpr DWORD kStringBufferSize = 200;

    explicit CBFRegistry(HKEY root);
    virtual ~CBFRegistry();

    CBFRegistry(const CBFRegistry&) = delete;
    CBFRegistry& operator=(const CBFRegistry&) = delete;

    // Whether the key opens with read and write access (or read access); it is closed again.
    BOOL VerifyKey(HKEY root, const char* subKey);
    BOOL VerifyKeyReadOnly(HKEY root, const char* subKey);
    // Makes the key the current one, closing the one opened before.
    BOOL OpenKey(HKEY root, const char* subKey);
    BOOL OpenKeyReadOnly(HKEY root, const char* subKey);
    void CloseKey();
    // Creates the key when it does not exist, then opens it.
    BOOL CreateKey(HKEY root, const char* subKey);
    // The key must have no sub-keys.
    BOOL DeleteKey(HKEY root, const char* subKey);

    BOOL SetDwordValue(const char* name, std::uint32_t value);
    // Returns the Win32 result code (ERROR_SUCCESS on success) and records nothing.
    LONG SetIntValue(const char* name, std::int32_t value);
    BOOL SetStringValue(const char* name, const std::string& text);
    BOOL SetExpandStringValue(const char* name, const std::string& text);
    BOOL SetBinaryValue(const char* name, const std::uint8_t* data, DWORD size);

    // Each read succeeds only for a value of its own type: REG_DWORD of 4 bytes; REG_SZ or
    // REG_EXPAND_SZ (not expanded) that fits kStringBufferSize; REG_BINARY that fits the
    // caller's `size` bytes (with a null buffer, only the size is returned). `out` is left
    // unchanged when the read fails.
    BOOL GetDwordValue(const char* name, std::uint32_t& out);
    BOOL GetStringValue(const char* name, std::string& out);
    BOOL GetBinaryValue(const char* name, std::uint8_t* buffer, DWORD& size);

    LONG GetLastErrorCode() const { return m_lastError; }
    DWORD GetLastType() const { return m_lastType; }
    DWORD GetLastSize() const { return m_lastSize; }
    HKEY GetCurrentKey() const { return m_key; }
    const std::string& GetCurrentKeyName() const { return m_keyName; }

private:
    BOOL Verify(HKEY root, const char* subKey, REGSAM access);
    BOOL Open(HKEY root, const char* subKey, REGSAM access);
    BOOL SetValue(const char* name, DWORD type, const void* data, DWORD size);
    LONG Query(const char* name, void* buffer, DWORD& size);
    BOOL Record(LONG result);
    void ClearValueInfo();

    LONG m_lastError = ERROR_SUCCESS;
    DWORD m_lastType = REG_NONE;
    DWORD m_lastSize = 0;
    HKEY m_key;
    bool m_ownsKey = false;  // the root handed in is a predefined key, never closed here
    std::string m_keyName;
};
