#pragma once

// Before anything that brings in windows.h, which would otherwise pull in the old socket header.
#include <winsock2.h>

#include "framework/vcl/TThread.h"
#include "lookup/socket/TIbLookupEngine.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The lookup thread: connects to TWS, performs the handshake, serves the forms' lookups and
// reads every message, through TIbLookupEngine; when the peer goes or a message cannot be read
// it starts again, and a socket in error ends it.
class TIBAPISocket : public TThread {
public:
    enum TConnectStatus : std::uint32_t { csSocketMade = 0, csConnected = 1, csNotConnected = 2 };
    // A peer that stops in the middle of a message is given up after this long.
    static constexpr int kReadTimeoutMs = 30000;

    TIBAPISocket(bool createSuspended, const std::string& cacheFolder);
    ~TIBAPISocket() override;

    void SetPeer(const std::string& ipAddress, std::uint16_t port);
    void SymbolLookup(const std::string& symbol, const std::string& secType) { FEngine.SymbolLookup(symbol, secType); }
    std::vector<TIbContract>& Lock(const char* /*tag*/) { return FEngine.Lock(); }
    void UnLock(const char* /*tag*/) { FEngine.UnLock(); }
    TConnectStatus ConnectStatus() const { return FConnectStatus; }

    // Tells the thread to stop, wakes it from a blocking read and waits for it, up to
    // `timeoutMs`; false when it had not ended by then. The destructor waits for it however
    // long it takes, so the thread never outlives what it works on.
    bool Stop(DWORD timeoutMs = INFINITE);

protected:
    void Execute() override;

private:
    void RunConnection();
    bool WaitBeforeRetry(int seconds);
    void SendBuffer(const std::string& bytes);
    void WriteLog(const std::string& text);
    void ShowMessage(const std::string& text) const;

    TIbLookupEngine FEngine;
    std::atomic<SOCKET> FSocket{INVALID_SOCKET};
    std::atomic<TConnectStatus> FConnectStatus{csNotConnected};
    std::uint8_t FDoReconnect = 0;
    std::string FIPAddress = "127.0.0.1";
    std::uint16_t FPort = 7496;
    std::string FLog;
};
