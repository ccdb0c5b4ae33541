#include "lookup/socket/TIbLookupEngine.h"

#include "framework/vcl/Exception.h"
#include "lookup/socket/TIbMessageReader.h"

TIbLookupEngine::TIbLookupEngine(TIbSymbolCache cache, std::function<void(const std::string&)> showMessage)
    : FCache(std::move(cache)), FShowMessage(std::move(showMessage))
{
}

void TIbLookupEngine::SymbolLookup(const std::string& symbol, const std::string& secType)
{
    std::lock_guard<std::mutex> guard(FLock);
    FLookupList.clear();
    FSymbolLookup = symbol;
    FSecTypeLookup = secType;
    FAskedSymbol.clear();
    FAskedSecType.clear();
}

void TIbLookupEngine::RequeueUnanswered()
{
    std::lock_guard<std::mutex> guard(FLock);
    if (FSymbolLookup.empty() && !FAskedSymbol.empty()) {
        FSymbolLookup.swap(FAskedSymbol);
        FSecTypeLookup.swap(FAskedSecType);
    }
    FAskedSymbol.clear();
    FAskedSecType.clear();
}

std::vector<TIbContract>& TIbLookupEngine::Lock()
{
    FLock.lock();
    return FLookupList;
}

void TIbLookupEngine::UnLock() { FLock.unlock(); }

std::string TIbLookupEngine::Greeting() const
{
    TIbRequestWriter writer;
    writer.SendStr(TIbRequestWriter::kClientVersion);
    return writer.Take();
}

std::string TIbLookupEngine::Handshake(TIbMessageReader& reader)
{
    int version = 0;
    try {
        version = reader.ReadInt();
    } catch (const Exception&) {
        if (FShowMessage) {
            FShowMessage("Connection rejected by IB TWS");
        }
        throw;
    }
    if (version < 1) {
        throw Exception("Server version mismatch");
    }
    FServerVersion = version;
    reader.SetServerVersion(version);
    if (version >= 20) {
        reader.ReadStr();  // the connection time
    }
    if (version < 3) {
        return {};
    }
    TIbRequestWriter writer;
    writer.SendInt(FConnectNum % kClientIds);
    ++FConnectNum;
    return writer.Take();
}

std::string TIbLookupEngine::IdleTick(Clock::time_point now)
{
    std::string symbol;
    std::string secType;
    {
        std::lock_guard<std::mutex> guard(FLock);
        if (++FSymbolCacheTimer > kCacheIdleTicks) {
            FlushCacheLocked();
            FSymbolCacheTimer = 0;
        }
        symbol.swap(FSymbolLookup);
        secType.swap(FSecTypeLookup);
    }
    if (symbol.empty()) {
        return {};
    }
    if (secType.empty()) {
        ++FRequestNum;  // every type at once is not asked of TWS
        return {};
    }
    return RequestContractDetails(symbol, secType, now);
}

std::optional<TIbContract> TIbLookupEngine::OnMessage(TIbMessageReader& reader)
{
    TIbMessageReader::Message message = reader.ProcessMessage();
    if (message.Contract) {
        ProcessContract(*message.Contract);
    }
    return message.Contract;
}

std::string TIbLookupEngine::RequestContractDetails(const std::string& symbol, const std::string& secType,
                                                    Clock::time_point now)
{
    {
        std::lock_guard<std::mutex> guard(FLock);
        FSymbolCacheTimer = 0;
    }
    if (const auto cached = FCache.ReadFresh(symbol, secType, now)) {
        for (const TIbContract& contract : *cached) {
            ProcessContract(contract);
        }
        return {};
    }
    {
        std::lock_guard<std::mutex> guard(FLock);
        FAskedSymbol = symbol;
        FAskedSecType = secType;
    }
    FWriter.ContractDetailsRequest(symbol, secType, FServerVersion);
    return FWriter.Take();
}

void TIbLookupEngine::ProcessContract(const TIbContract& contract)
{
    std::lock_guard<std::mutex> guard(FLock);
    FAskedSymbol.clear();  // answered: a lost connection no longer owes it
    FAskedSecType.clear();
    if (FLookupList.size() < kMaxContracts) {
        FLookupList.push_back(contract);
    }
    if (!SameText(contract.Symbol, FLastContractSymbol) || !SameText(contract.SecType, FLastContractSecType)) {
        FlushCacheLocked();
        FLastContractSymbol = contract.Symbol;
        FLastContractSecType = contract.SecType;
    }
    if (FCachedCount < kMaxContracts) {
        contract.SaveToStream(FSymbolCache);
        ++FCachedCount;
    } else {
        FCacheOverflow = true;  // a cut-off list must not pass for the whole answer
    }
    FSymbolCacheTimer = 0;
}

void TIbLookupEngine::FlushCacheLocked()
{
    if (FSymbolCache.Size() > 0 && !FLastContractSymbol.empty() && !FLastContractSecType.empty() &&
        !FCacheOverflow) {
        FCache.Write(FLastContractSymbol, FLastContractSecType, FSymbolCache.Bytes());
    }
    FSymbolCache.Clear();
    FCachedCount = 0;
    FCacheOverflow = false;
}
