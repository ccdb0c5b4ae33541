// The lookup library "plkp.dll": the symbol sheet hands it a symbol, it asks TWS for the
// symbol's contracts, lets the user pick one and calls the sheet back with it.
// Winsock before the first windows.h.
#include "neighbours/plkp/TwsContractSource.h"

#include "neighbours/plkp/ContractPickerDialog.h"
#include "neighbours/plkp/LookupAnswer.h"
#include "server/app/symbolsheet/LookupContract.h"

#include <mutex>

namespace {

HINSTANCE g_module = nullptr;

// Where TWS is, as the last SETPEER said; the workstation's defaults until then.
std::mutex g_peerLock;
std::string g_host = "127.0.0.1";
std::uint16_t g_port = 7496;

std::string CacheFolder()
{
    char temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(sizeof temp, temp);
    std::string folder = length > 0 && length < sizeof temp ? std::string(temp, length) : std::string(".\\");
    return folder + "plkp\\SymbolCache";
}

void Tell(HWND owner, const std::string& text)
{
    ::MessageBoxA(owner, text.c_str(), "Symbol lookup", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        ::DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

// Where TWS is. An empty host keeps the previous one; a port outside 1 to 65535 keeps the
// previous port. Answers 1 when both were taken.
std::int32_t LOOKUP_API SETPEER(const char* host, std::uint32_t port)
{
    std::lock_guard<std::mutex> guard(g_peerLock);
    bool taken = true;
    if (host != nullptr && *host != '\0') {
        g_host = host;
    } else {
        taken = false;
    }
    if (port >= 1 && port <= 65535) {
        g_port = static_cast<std::uint16_t>(port);
    } else {
        taken = false;
    }
    return taken ? 1 : 0;
}

// Looks the symbol up and calls `callback` once with the contract the user chose (at once
// when TWS listed only one). Answers 1 when the callback was called, 0 otherwise; the two
// trailing words are reserved and ignored.
std::int32_t LOOKUP_API LOOKUPEX(std::int32_t x, std::int32_t y, const char* symbol,
                                                       LookupCallbackProc callback, std::uint32_t, std::uint32_t)
{
    if (symbol == nullptr || *symbol == '\0' || callback == nullptr) {
        return 0;
    }
    std::string host;
    std::uint16_t port = 0;
    {
        std::lock_guard<std::mutex> guard(g_peerLock);
        host = g_host;
        port = g_port;
    }
    HWND owner = ::GetActiveWindow();
    const HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    std::vector<TIbContract> contracts;
    std::string error;
    const bool answered = CTwsContractSource(CacheFolder()).Lookup(host, port, symbol, contracts, error);
    ::SetCursor(previous);
    if (!answered) {
        Tell(owner, error);
        return 0;
    }
    if (contracts.empty()) {
        Tell(owner, std::string("IB TWS knows no contract for ") + symbol + ".");
        return 0;
    }
    int chosen = 0;
    if (contracts.size() > 1) {
        chosen = CContractPickerDialog(g_module, symbol, contracts).Choose(owner, x, y);
        if (chosen < 0) {
            return 0;
        }
    }
    callback(CLookupAnswer::ToRecord(contracts[static_cast<std::size_t>(chosen)]));
    return 1;
}

// The older entry: LOOKUPEX without the reserved words.
std::int32_t LOOKUP_API LOOKUP(std::int32_t x, std::int32_t y, const char* symbol,
                                                     LookupCallbackProc callback)
{
    return LOOKUPEX(x, y, symbol, callback, 0, 0);
}

}  // extern "C"
