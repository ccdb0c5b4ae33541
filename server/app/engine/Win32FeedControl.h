#pragma once

#include "server/app/engine/FeedControl.h"
#include "server/feed/feedthread/DataFeedClient.h"
#include "server/feed/records/VendorData.h"

#include <vector>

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
    void TakeAndHandle(std::vector<CVendorData>& records, const std::function<void(const CVendorData*, int)>& handle);

    CDataFeedClient& m_client;
    // Kept from read to read: growing an array copies every record in it.
    std::vector<CVendorData> m_records;
    bool m_reading = false;
};
