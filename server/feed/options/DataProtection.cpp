#include "server/feed/options/DataProtection.h"

#include <windows.h>
#include <wincrypt.h>

#include <limits>

namespace {

// Frees what the data-protection API returned, wiping it first when it held a secret.
void Release(DATA_BLOB& blob, bool wipe)
{
    if (blob.pbData == nullptr) {
        return;
    }
    if (wipe) {
        SecureZeroMemory(blob.pbData, blob.cbData);
    }
    LocalFree(blob.pbData);
    blob.pbData = nullptr;
}

}  // namespace

bool CDataProtection::Protect(const std::string& text, std::vector<std::uint8_t>& blob)
{
    if (text.size() > std::numeric_limits<DWORD>::max()) {
        return false;
    }
    DATA_BLOB in{static_cast<DWORD>(text.size()), reinterpret_cast<BYTE*>(const_cast<char*>(text.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return false;
    }
    blob.assign(out.pbData, out.pbData + out.cbData);
    Release(out, false);
    return true;
}

bool CDataProtection::Unprotect(const std::uint8_t* blob, std::size_t size, std::string& text)
{
    if (blob == nullptr || size == 0 || size > std::numeric_limits<DWORD>::max()) {
        return false;
    }
    DATA_BLOB in{static_cast<DWORD>(size), const_cast<BYTE*>(blob)};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
    Release(out, true);
    return true;
}
