#pragma once

#include "framework/vcl/TMemoryStream.h"
#include "lookup/records/TIbContract.h"
#include "lookup/socket/TIbRequestWriter.h"
#include "lookup/socket/TIbSymbolCache.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TIbMessageReader;

// What the lookup thread decides, without the socket: the handshake and its client ids, the
// pending lookup set by the forms (kept until a connection serves it, so a TWS started after
// the user chose still gets it), the contract details request or the cache in its place, the
// shared lookup list and the cache stream that is written after 25 idle ticks or when the
// answers move on to another pair.
//
// The lookup list, the cache stream and the idle count are guarded by one lock, the one the
// forms take while they copy the list.
class TIbLookupEngine {
public:
    using Clock = TIbSymbolCache::Clock;
    static constexpr int kFirstConnectNum = 4;
    static constexpr int kClientIds = 20;
    static constexpr int kCacheIdleTicks = 25;
    // A lookup keeps at most this many contracts, and a pair with more is not cached: the
    // list and the cache grow with what TWS sends, which is outside input like any other.
    static constexpr std::size_t kMaxContracts = 20000;

    TIbLookupEngine(TIbSymbolCache cache, std::function<void(const std::string&)> showMessage);

    // --- the forms' side ---
    void SymbolLookup(const std::string& symbol, const std::string& secType);
    std::vector<TIbContract>& Lock();
    void UnLock();

    // --- the thread's side ---
    // The first bytes of a connection: the client version.
    std::string Greeting() const;
    // Reads the server's answer; returns what follows it (the client id from server version
    // 3). Raises Exception when the version cannot be read or is below 1.
    std::string Handshake(TIbMessageReader& reader);
    // 200 ms without a byte from TWS: writes the cache after enough of them and serves the
    // pending lookup. Returns the bytes to send (empty when TWS is not asked).
    std::string IdleTick(Clock::time_point now);
    // One message from TWS; the contract it carried, if any, is already in the lookup list.
    std::optional<TIbContract> OnMessage(TIbMessageReader& reader);
    // A new connection: a lookup asked of the one before that went before any contract of it
    // came is pending again, unless the user has chosen another meanwhile.
    void RequeueUnanswered();

    int ServerVersion() const { return FServerVersion; }
    int ConnectNum() const { return FConnectNum; }
    int RequestNum() const { return FRequestNum; }

private:
    std::string RequestContractDetails(const std::string& symbol, const std::string& secType,
                                       Clock::time_point now);
    void ProcessContract(const TIbContract& contract);
    void FlushCacheLocked();

    TIbSymbolCache FCache;
    std::function<void(const std::string&)> FShowMessage;
    TIbRequestWriter FWriter;
    int FConnectNum = kFirstConnectNum;
    int FServerVersion = 0;
    int FRequestNum = 0;

    std::mutex FLock;
    std::vector<TIbContract> FLookupList;
    std::string FSymbolLookup;
    std::string FSecTypeLookup;
    std::string FAskedSymbol;  // the lookup asked of TWS, until a contract of it comes
    std::string FAskedSecType;
    std::string FLastContractSymbol;
    std::string FLastContractSecType;
    TMemoryStream FSymbolCache;
    std::size_t FCachedCount = 0;
    bool FCacheOverflow = false;
    int FSymbolCacheTimer = 0;
};
