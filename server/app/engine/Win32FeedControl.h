#pragma once

#include "server/app/engine/FeedControl.h"
#include "server/feed/feedthread/DataFeedClient.h"

// The engine's feed control over the frame's CDataFeedClient.
class CWin32FeedControl : public IFeedControl {
public:
    // The feed reports to `mainWindow`.
    CWin32FeedControl(CDataFeedClient& client, HWND mainWindow);

    bool Startup() override;
    bool Connect() override;
    bool AdviseSymbols(CSymbolConfigArray& symbols, int& index) override;
    bool UnadviseSymbols(CSymbolConfigArray& symbols, int& index) override;
    bool Disconnect() override;
    void ReadFeedRecords(const std::function<void(const CVendorData*, int)>& handle) override;

private:
    CDataFeedClient& m_client;
};
