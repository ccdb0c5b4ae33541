#include "server/feed/options/BFRegistry.h"

#include <cstring>

CBFRegistry::CBFRegistry(HKEY root) : m_key(root) {}

CBFRegistry::~CBFRegistry()
{
    CloseKey();
}

BOOL CBFRegistry::VerifyKey(HKEY root, const char* subKey)
{
    return Verify(root, subKey, KEY_READ | KEY_WRITE);
}

BOOL CBFRegistry::VerifyKeyReadOnly(HKEY root, const char* subKey)
{
    return Verify(root, subKey, KEY_READ);
}

BOOL CBFRegistry::Verify(HKEY root, const char* subKey, REGSAM access)
{
    HKEY key = nullptr;
    if (!Record(RegOpenKeyExA(root, subKey, 0, access, &key))) {
        ClearValueInfo();
        return FALSE;
    }
    RegCloseKey(key);
    return TRUE;
}

BOOL CBFRegistry::OpenKey(HKEY root, const char* subKey)
{
    return Open(root, subKey, KEY_READ | KEY_WRITE);
}

BOOL CBFRegistry::OpenKeyReadOnly(HKEY root, const char* subKey)
{
    return Open(root, subKey, KEY_READ);
}

BOOL CBFRegistry::Open(HKEY root, const char* subKey, REGSAM access)
{
    CloseKey();
    m_keyName = subKey;
    HKEY key = nullptr;
    const BOOL opened = Record(RegOpenKeyExA(root, subKey, 0, access, &key));
    ClearValueInfo();
    if (opened) {
        m_key = key;
        m_ownsKey = true;
    }
    return opened;
}

void CBFRegistry::CloseKey()
{
    if (m_key != nullptr && m_ownsKey) {
        RegCloseKey(m_key);
    }
    m_key = nullptr;
    m_ownsKey = false;
}

BOOL CBFRegistry::CreateKey(HKEY root, const char* subKey)
{
    HKEY key = nullptr;
    const LONG result =
        RegCreateKeyExA(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (!Record(result)) {
        ClearValueInfo();
        return FALSE;
    }
    RegCloseKey(key);
    return OpenKey(root, subKey);
}

BOOL CBFRegistry::DeleteKey(HKEY root, const char* subKey)
{
    return Record(RegDeleteKeyA(root, subKey));
}

BOOL CBFRegistry::SetDwordValue(const char* name, std::uint32_t value)
{
    const DWORD data = value;
    return SetValue(name, REG_DWORD, &data, sizeof data);
}

LONG CBFRegistry::SetIntValue(const char* name, std::int32_t value)
{
    if (m_key == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    const DWORD data = static_cast<DWORD>(value);
    return RegSetValueExA(m_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
}

BOOL CBFRegistry::SetStringValue(const char* name, const std::string& text)
{
    return SetValue(name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

BOOL CBFRegistry::SetExpandStringValue(const char* name, const std::string& text)
{
    return SetValue(name, REG_EXPAND_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

BOOL CBFRegistry::SetBinaryValue(const char* name, const std::uint8_t* data, DWORD size)
{
    return SetValue(name, REG_BINARY, data, size);
}

BOOL CBFRegistry::SetValue(const char* name, DWORD type, const void* data, DWORD size)
{
    m_lastType = type;
    m_lastSize = size;
    if (m_key == nullptr) {
        return Record(ERROR_INVALID_HANDLE);
    }
    return Record(RegSetValueExA(m_key, name, 0, type, static_cast<const BYTE*>(data), size));
}

BOOL CBFRegistry::GetDwordValue(const char* name, std::uint32_t& out)
{
    std::uint8_t bytes[4] = {};
    DWORD size = sizeof bytes;
    if (!Record(Query(name, bytes, size))) {
        return FALSE;
    }
    // A string or binary value of four bytes or less would fit as well; it is not a number.
    if (m_lastType != REG_DWORD || size != sizeof bytes) {
        return Record(ERROR_DATATYPE_MISMATCH);
    }
    out = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
          (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return TRUE;
}

BOOL CBFRegistry::GetStringValue(const char* name, std::string& out)
{
    char buffer[kStringBufferSize];
    DWORD size = sizeof buffer;
    if (!Record(Query(name, buffer, size))) {
        return FALSE;
    }
    if (m_lastType != REG_SZ && m_lastType != REG_EXPAND_SZ) {
        return Record(ERROR_DATATYPE_MISMATCH);
    }
    // A stored string need not carry its terminator: take at most the bytes returned.
    out.assign(buffer, strnlen(buffer, size));
    return TRUE;
}

BOOL CBFRegistry::GetBinaryValue(const char* name, std::uint8_t* buffer, DWORD& size)
{
    if (!Record(Query(name, buffer, size))) {
        return FALSE;
    }
    if (m_lastType != REG_BINARY) {
        return Record(ERROR_DATATYPE_MISMATCH);
    }
    return TRUE;
}

LONG CBFRegistry::Query(const char* name, void* buffer, DWORD& size)
{
    ClearValueInfo();
    if (m_key == nullptr) {
        return ERROR_INVALID_HANDLE;
    }
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueExA(m_key, name, nullptr, &type, static_cast<BYTE*>(buffer), &size);
    if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
        m_lastType = type;
        m_lastSize = size;
    }
    return result;
}

BOOL CBFRegistry::Record(LONG result)
{
    m_lastError = result;
    return result == ERROR_SUCCESS ? TRUE : FALSE;
}

void CBFRegistry::ClearValueInfo()
{
    m_lastType = REG_NONE;
    m_lastSize = 0;
}
