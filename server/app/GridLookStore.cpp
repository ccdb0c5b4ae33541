#include "server/app/GridLookStore.h"

#include "server/feed/helpers/ProgramPaths.h"

#include <string>

static_assert(sizeof(LOGFONTA) == CGridLookStore::kFontSize, "LOGFONT is stored as 60 bytes");
static_assert(sizeof(COLORREF) == CGridLookStore::kColorSize, "a colour is stored as 4 bytes");

namespace {

std::string OptionsKey()
{
    return std::string(kInstallPathKey) + "\\Options";
}

bool ReadBinary(const char* name, void* out, DWORD size)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, OptionsKey().c_str(), 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    DWORD type = 0;
    DWORD got = size;
    const LONG read = ::RegQueryValueExA(key, name, nullptr, &type, static_cast<BYTE*>(out), &got);
    ::RegCloseKey(key);
    return read == ERROR_SUCCESS && type == REG_BINARY && got == size;
}

}  // namespace

bool CGridLookStore::ReadFont(LOGFONTA& font) const
{
    LOGFONTA read = {};
    if (!ReadBinary("gridFont", &read, kFontSize)) {
        return false;
    }
    read.lfFaceName[LF_FACESIZE - 1] = '\0';
    font = read;
    return true;
}

bool CGridLookStore::ReadTextColor(COLORREF& color) const
{
    return ReadBinary("textColor", &color, kColorSize);
}

bool CGridLookStore::Write(const LOGFONTA& font, COLORREF color) const
{
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, OptionsKey().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    const bool fontWritten = ::RegSetValueExA(key, "gridFont", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&font),
                                              kFontSize) == ERROR_SUCCESS;
    const bool colorWritten = ::RegSetValueExA(key, "textColor", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&color),
                                               kColorSize) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return fontWritten && colorWritten;
}
