#pragma once

#include "server/app/engine/CollectionEngine.h"
#include "server/app/engine/EngineFrame.h"
#include "server/app/engine/EngineSystem.h"
#include "server/app/engine/EngineTimers.h"
#include "server/app/engine/FeedControl.h"
#include "server/app/engine/FilterLibraries.h"
#include "server/app/engine/ServerChannels.h"
#include "server/app/engine/ServerThreads.h"
#include "server/symbols/document/tests/DocumentFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Fakes of everything the engine is given; each records what was asked of it.
struct FakeFeed : IFeedControl {
    bool startupResult = true;
    bool connectResult = true;
    // How many symbols one AdviseSymbols call takes (the rest waits).
    std::size_t adviseRoom = 1000;
    std::vector<std::string> calls;
    std::vector<std::string> advised;
    std::vector<std::string> unadvised;
    std::vector<CVendorData> channel;

    bool Startup() override;
    bool Connect() override;
    bool AdviseSymbols(CSymbolConfigArray& symbols, int& index) override;
    bool UnadviseSymbols(CSymbolConfigArray& symbols, int& index) override;
    bool Disconnect() override;
    void ReadFeedRecords(const std::function<void(const CVendorData*, int)>& handle) override;
};

struct FakeThreads : IServerThreads {
    bool startResult[3] = {true, true, true};
    bool running[3] = {false, false, false};
    // Posts refused before the first accepted one, per thread.
    int refusals[3] = {0, 0, 0};
    bool mutexFree = true;
    std::vector<std::string> calls;

    bool Start(EServerThread thread) override;
    bool Post(EServerThread thread, std::uint32_t wParam, std::uintptr_t lParam) override;
    bool IsRunning(EServerThread thread) override { return running[static_cast<int>(thread)]; }
    bool WaitForEnd(EServerThread thread, unsigned timeoutMs) override;
    bool LockGroupMutex(unsigned timeoutMs) override;
    void UnlockGroupMutex() override { calls.push_back("unlock"); }
    void CloseGroupMutex() override { calls.push_back("close mutex"); }
};

struct FakeChannels : IServerChannels {
    std::size_t quoteRoom = 1000000;
    std::vector<CTradeDataRecordDword> quotes;
    bool historyEmpty[3] = {true, true, true};
    std::vector<std::string> answers;
    int creations = 0;

    void Create() override { ++creations; }
    int WriteQuotes(const std::vector<CTradeDataRecordDword>& records) override;
    bool IsHistoryChannelEmpty(EServerThread thread) override { return historyEmpty[static_cast<int>(thread)]; }
    bool WriteAnswer(EServerThread thread, const CTickServerData& answer) override;
    bool WriteAnswer(EServerThread thread, const CHistServerData& answer) override;
};

struct FakeTimers : IEngineTimers {
    std::map<unsigned, unsigned> running;
    std::vector<std::string> calls;
    void Set(unsigned id, unsigned periodMs) override;
    void Kill(unsigned id) override;
    bool IsRunning(unsigned id) const { return running.count(id) != 0; }
    unsigned Period(unsigned id) const { return running.count(id) != 0 ? running.at(id) : 0; }
};

struct FakeSystem : IEngineSystem {
    unsigned slept = 0;
    std::string installPath = "-1";
    std::vector<std::string> traces;
    int pins = 0;
    std::function<void()> duringSleep;
    void Sleep(unsigned milliseconds) override;
    std::string InstallPath() override { return installPath; }
    bool SetCurrentFolder(const std::string&) override { return false; }
    void PinTraderProcesses() override { ++pins; }
    void Trace(const char*, const char* function, const std::string& text) override;
};

struct FakeFrame : IEngineFrame {
    CQuoriantRTDoc* document = nullptr;
    std::map<std::pair<int, int>, std::string> panes;
    std::vector<std::string> boxes;
    std::vector<std::string> calls;
    bool connectedShown = false;
    bool configurationEnabled = true;
    bool visible = true;
    // Runs while a box is up, as the box's message loop would dispatch timers.
    std::function<void()> duringBox;

    std::uintptr_t WindowValue() override { return 0x1234; }
    CQuoriantRTDoc* ActiveDocument() override { return document; }
    void SetPaneText(int bar, int pane, const std::string& text) override { panes[{bar, pane}] = text; }
    void SetPaneLook(int bar, int pane, const CStatusPanes::SLook& look) override { panes[{bar, pane}] = look.text; }
    void ShowConnected(bool connected, const std::string& tooltip) override;
    void EnableConfiguration(bool enable) override { configurationEnabled = enable; }
    void EnableAfterServersStart() override { calls.push_back("enable after start"); }
    void HideToTray() override { calls.push_back("hide"); }
    bool IsVisible() override { return visible; }
    void RefreshQuoteViews() override { calls.push_back("refresh"); }
    void PressCollectionButton(unsigned commandId) override { calls.push_back("press " + std::to_string(commandId)); }
    void MessageBox(const std::string& text) override;
};

struct FakeFilters : IFilterLibraries {
    std::vector<CDataDll> libraries;
    std::vector<CDataDll> Load() override { return libraries; }
};

// The engine over the document fixture and the fakes.
class EngineFixture : public DocumentFixture {
protected:
    void SetUp() override;

    // Builds the engine with the current options.
    void MakeEngine();
    // Servers started, feed opened and connected.
    void StartConnected();
    // Adds symbols to the document.
    void AddSymbols(std::initializer_list<const char*> names);
    // The request-answered record of a symbol: its contract without values.
    static CVendorData Answered(const CSymbolConfig& config);
    // A symbol whose reconnect rule takes the action after 60 minutes without data, between
    // 9:30 and 16:30.
    static CSymbolConfig RuledSymbol(const char* name, SReconnectInfo::Action action);
    static std::vector<std::string> Names(const CSymbolConfigArray& symbols);

    FakeFeed feed;
    FakeThreads threads;
    FakeChannels channels;
    FakeTimers timers;
    FakeSystem system;
    FakeFrame frame;
    FakeFilters filters;
    COptionValues options;
    std::unique_ptr<CCollectionEngine> engine;
};
