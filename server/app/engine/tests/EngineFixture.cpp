#include "server/app/engine/tests/EngineFixture.h"

namespace {

const char* ThreadName(EServerThread thread)
{
    switch (thread) {
    case EServerThread::realTime: return "rt";
    case EServerThread::daily: return "daily";
    case EServerThread::tick: return "tick";
    }
    return "?";
}

}  // namespace

bool FakeFeed::Startup()
{
    calls.push_back("startup");
    return startupResult;
}

bool FakeFeed::Connect()
{
    calls.push_back("connect");
    return connectResult;
}

bool FakeFeed::AdviseSymbols(CSymbolConfigArray& symbols, int& index)
{
    calls.push_back("advise");
    const std::size_t taken = std::min(adviseRoom, symbols.size());
    for (std::size_t i = 0; i < taken; ++i) {
        advised.push_back(symbols[i].tsSymbol);
    }
    if (taken == symbols.size()) {
        index = 0;
        return true;
    }
    index = static_cast<int>(taken) - 1;
    return false;
}

bool FakeFeed::UnadviseSymbols(CSymbolConfigArray& symbols, int& index)
{
    calls.push_back("unadvise");
    for (const CSymbolConfig& symbol : symbols) {
        unadvised.push_back(symbol.tsSymbol);
    }
    index = 0;
    return true;
}

bool FakeFeed::Disconnect()
{
    calls.push_back("disconnect");
    return true;
}

void FakeFeed::ReadFeedRecords(const std::function<void(const CVendorData*, int)>& handle)
{
    calls.push_back("read");
    if (!channel.empty()) {
        const std::vector<CVendorData> records = std::move(channel);
        channel.clear();
        handle(records.data(), static_cast<int>(records.size()));
    }
}

bool FakeThreads::Start(EServerThread thread)
{
    calls.push_back(std::string("start ") + ThreadName(thread));
    const int t = static_cast<int>(thread);
    running[t] = startResult[t];
    return startResult[t];
}

bool FakeThreads::Post(EServerThread thread, std::uint32_t wParam, std::uintptr_t lParam)
{
    const int t = static_cast<int>(thread);
    if (!running[t] || refusals[t] > 0) {
        refusals[t] = refusals[t] > 0 ? refusals[t] - 1 : 0;
        return false;
    }
    calls.push_back(std::string("post ") + ThreadName(thread) + " " + std::to_string(wParam) + " " +
                    std::to_string(lParam));
    return true;
}

bool FakeThreads::WaitForEnd(EServerThread thread, unsigned timeoutMs)
{
    calls.push_back(std::string("wait ") + ThreadName(thread) + " " + std::to_string(timeoutMs));
    running[static_cast<int>(thread)] = false;
    return true;
}

bool FakeThreads::LockGroupMutex(unsigned timeoutMs)
{
    calls.push_back("lock " + std::to_string(timeoutMs));
    return mutexFree;
}

int FakeChannels::WriteQuotes(const std::vector<CTradeDataRecordDword>& records)
{
    const std::size_t taken = std::min(quoteRoom, records.size());
    quotes.insert(quotes.end(), records.begin(), records.begin() + static_cast<std::ptrdiff_t>(taken));
    return static_cast<int>(taken);
}

bool FakeChannels::WriteAnswer(EServerThread thread, const CTickServerData& answer)
{
    answers.push_back(std::string(ThreadName(thread)) + " tick " + std::to_string(answer.m_request.m_requestWord));
    historyEmpty[static_cast<int>(thread)] = false;
    return true;
}

bool FakeChannels::WriteAnswer(EServerThread thread, const CHistServerData& answer)
{
    answers.push_back(std::string(ThreadName(thread)) + " daily " + std::to_string(answer.m_request.m_requestWord));
    historyEmpty[static_cast<int>(thread)] = false;
    return true;
}

void FakeTimers::Set(unsigned id, unsigned periodMs)
{
    running[id] = periodMs;
    calls.push_back("set " + std::to_string(id) + " " + std::to_string(periodMs));
}

void FakeTimers::Kill(unsigned id)
{
    running.erase(id);
}

void FakeSystem::Sleep(unsigned milliseconds)
{
    slept += milliseconds;
    if (duringSleep) {
        duringSleep();
    }
}

void FakeSystem::Trace(const char*, const char* function, const std::string& text)
{
    traces.push_back(std::string(function) + ": " + text);
}

void FakeFrame::ShowConnected(bool connected, const std::string& tooltip)
{
    connectedShown = connected;
    calls.push_back("tray " + tooltip);
}

void FakeFrame::MessageBox(const std::string& text)
{
    boxes.push_back(text);
    if (duringBox) {
        duringBox();
    }
}

void EngineFixture::SetUp()
{
    DocumentFixture::SetUp();
    frame.document = doc.get();
    options.m_ruvSysTrace = 1;
    options.m_reconnectAction = 0;
    options.m_autoLoad = 0;
    options.m_autoConnect = 0;
    MakeEngine();
}

void EngineFixture::MakeEngine()
{
    engine = std::make_unique<CCollectionEngine>(
        CCollectionEngine::SServices{feed, threads, channels, timers, system, frame, filters}, options);
}

void EngineFixture::StartConnected()
{
    engine->OnTimer(10);
    engine->OnTimer(0);
    ASSERT_TRUE(engine->IsFeedOpened());
    engine->OnCopyData(CCollectionEngine::kCopyConnected, nullptr, 0);
    ASSERT_TRUE(engine->IsConnected());
}

void EngineFixture::AddSymbols(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        ASSERT_TRUE(doc->AddSymbol(Symbol(name, name)));
    }
}

std::vector<std::string> EngineFixture::Names(const CSymbolConfigArray& symbols)
{
    std::vector<std::string> names;
    for (const CSymbolConfig& symbol : symbols) {
        names.push_back(symbol.tsSymbol);
    }
    return names;
}

CVendorData EngineFixture::Answered(const CSymbolConfig& config)
{
    CVendorData record = Record(config, {});
    record.m_fields.clear();
    return record;
}

CSymbolConfig EngineFixture::RuledSymbol(const char* name, SReconnectInfo::Action action)
{
    CSymbolConfig config = Symbol(name, name);
    config.reconnect.enabled = 1;
    config.reconnect.minutes = 60;
    config.reconnect.action = action;
    config.reconnect.fromTime = COleDateTime(2020, 1, 1, 9, 30, 0);
    config.reconnect.toTime = COleDateTime(2020, 1, 1, 16, 30, 0);
    return config;
}
